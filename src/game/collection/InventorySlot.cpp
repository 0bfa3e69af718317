#include "game/collection/InventorySlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/CollectionStyle.h"
#include "game/collection/ItemIconCache.h"

namespace game {

namespace style = collectionstyle;

// Clears hasIcon before TryIcon, which would otherwise return at once and leave a reused cell
// without its new icon. The equipped mark is switched off too, so call SetEquipped after this.
void InventorySlot::Show(const UnlockableObject& object) {
    shown = &object;
    hasIcon = false;
    if (frame) frame->color = style::RarenessColor(object.rareness);
    if (nameText) nameText->text = object.displayName;
    if (rarenessText) {
        rarenessText->text = style::RarenessLabel(object.rareness);
    }
    if (icon) {
        icon->sprite = {};
        icon->color = style::RarenessColor(object.rareness).WithAlpha(0.35f);
    }
    if (standIn) standIn->SetActive(true);
    (void)TryIcon();
    SetEquipped(false);
}

bool InventorySlot::TryIcon() {
    if (hasIcon) return true;
    if (shown == nullptr || !icon) return false;
    auto texture = ReadyItemIcon(shown->id);
    // Nothing has changed at this point, so the call can be repeated until the icon is ready.
    if (!texture) return false;
    icon->sprite = engine::UiTextures::SpriteFor(texture);
    icon->color = engine::Color::White();
    if (standIn) standIn->SetActive(false);
    hasIcon = true;
    return true;
}

void InventorySlot::SetEquipped(bool isEquipped) {
    equipped = isEquipped;
    if (equippedMark && equippedMark->activeSelf() != isEquipped) equippedMark->SetActive(isEquipped);
}

}  // namespace game
