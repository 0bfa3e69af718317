#pragma once
// One cell of the inventory grid: the object's icon (a stand-in until it is drawn, or for good when the
// object has no look), its Spanish name, its rareness as the frame's colour and a label, and a mark
// while it is the equipped object of its category.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

class InventorySlot final : public engine::Component {
    MM_COMPONENT(InventorySlot)
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> frame;              // coloured by rareness
    engine::Ref<engine::Image> icon;               // "Mask" › "Icon"
    engine::Ref<engine::GameObject> standIn;       // shown while there is no icon
    engine::Ref<engine::Text> nameText;            // the display name
    engine::Ref<engine::Text> rarenessText;        // "Común", "Rara"…
    engine::Ref<engine::GameObject> equippedMark;  // badge and ring while equipped

    /// Shows the object (its name, rareness and, when drawn, its icon).
    void Show(const UnlockableObject& object);
    /// Puts the drawn icon in once it is ready; true when the cell shows it.
    bool TryIcon();
    void SetEquipped(bool isEquipped);

    [[nodiscard]] const UnlockableObject* Object() const { return shown; }
    [[nodiscard]] bool HasIcon() const { return hasIcon; }
    [[nodiscard]] bool IsEquipped() const { return equipped; }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    const UnlockableObject* shown = nullptr;  // catalogue objects live for the whole run
    bool hasIcon = false;
    bool equipped = false;
};

}  // namespace game
