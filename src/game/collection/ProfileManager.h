#pragma once
// The profile screen's content: the equipped background behind the profile figure, and the figure in
// the saved look.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class InventoryManager;

class ProfileManager final : public engine::Component {
    MM_COMPONENT(ProfileManager)
public:
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> player;  // the profile figure
    engine::Ref<engine::Transform> headAnchor, faceAnchor;
    engine::Ref<InventoryManager> inventory;  // the one on this object when unset

    /// Shows the equipped background (the default one for "none" or a damaged id) and dresses the figure.
    void DressCharacter();
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
