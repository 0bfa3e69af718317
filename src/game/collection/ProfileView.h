#pragma once
// The profile screen's own behaviour: while it is shown, its stage is on; the navigation dresses the
// figure and writes the list of equipped objects again as it opens the screen (Refresh).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ProfileManager;

class ProfileView final : public engine::Component {
    MM_COMPONENT(ProfileView)
public:
    engine::Ref<ProfileManager> profile;
    engine::Ref<engine::GameObject> stage;
    engine::Ref<engine::Transform> lookList;    // rows are made under it
    engine::Ref<engine::GameObject> emptyText;  // shown when nothing is equipped

    /// Dresses the figure in the saved look and rebuilds the rows.
    void Refresh();
    /// Rebuilds the rows: one per equipped object (icon, name, category).
    void RefreshLook();

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
