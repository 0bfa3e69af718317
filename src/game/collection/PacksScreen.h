#pragma once
// The packs screen "PacksUI": a titled header with a back button, a row of the unopened packs as cards
// (each with its count of objects and an "ABRIR" button), and the opening overlay "OpenPackUI" where
// the chosen pack grows and glows before the reward screen takes over. Built hidden; PackManager goes
// on "Manager" with one card template per pack of assets/packs.json.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

class PackManager;

inline constexpr const char* kPacksScreenName = "PacksUI";

struct PacksScreen {
    engine::Ref<engine::GameObject> root;     // "PacksUI", inactive
    engine::Ref<engine::Button> backButton;   // "PacksBackBtn"
    engine::Ref<engine::Transform> holder;    // "PacksHolder": the cards
    engine::Ref<engine::GameObject> overlay;  // "OpenPackUI"
    engine::Ref<PackManager> packs;           // on manager
};

PacksScreen BuildPacksScreen(engine::World& world, engine::Transform& parent, engine::GameObject& manager);

}  // namespace game
