#pragma once
// The profile screen's own behaviour: while it is shown, its stage is on, the figure is dressed and the
// list of equipped objects is written again.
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

    /// Rebuilds the rows: one per equipped object (icon, name, category).
    void RefreshLook();

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
