#pragma once
// The profile screen "ProfileExampleUI", shown over the current screen: a titled card with a back
// button, the profile figure in the saved look before the equipped background, and the list of what
// is equipped. The figure stands on its own stage away from the menu room, on the layer "UI", filmed by
// its own camera into a picture the card shows; stage and camera are on only while the screen is.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

class ProfileManager;

inline constexpr const char* kProfileScreenName = "ProfileExampleUI";

struct ProfileScreen {
    engine::Ref<engine::GameObject> root;     // "ProfileExampleUI", inactive
    engine::Ref<engine::Button> backButton;   // "ProfileBackBtn"
    engine::Ref<engine::GameObject> stage;    // "ProfileStage": the figure and its camera
    engine::Ref<engine::GameObject> figure;   // "ProfilePlayer"
    engine::Ref<engine::Transform> lookList;  // the rows of equipped objects
    engine::Ref<ProfileManager> profile;      // on "Manager"
};

ProfileScreen BuildProfileScreen(engine::World& world, engine::Transform& parent);

}  // namespace game
