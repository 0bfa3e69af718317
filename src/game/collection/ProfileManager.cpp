/*
 * Shows the equipped background on the profile screen and lets the inventory dress the figure. The
 * background needs no inventory, since the id can come from EquippedIdOf, but the figure is left
 * as it is without one.
 */
#include "game/collection/ProfileManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/Equipment.h"
#include "game/collection/InventoryManager.h"
#include "game/content/LookCatalogue.h"
#include "game/content/MenuLook.h"

namespace game {

void ProfileManager::DressCharacter() {
    if (!inventory) inventory = gameObject().GetComponent<InventoryManager>();
    InventoryManager* inv = inventory.get();
    if (backgroundImage) {
        BackgroundLook look;
        const std::string id = inv ? inv->CheckEquipationOn(ObjectCategory::background)
                                   : EquippedIdOf(ObjectCategory::background);
        if (id != "none") {
            // The saved id counts only if the inventory knows it, a look exists and that look is a
            // background. An id of another category, such as a hat, keeps the default look.
            const ItemLook* item = inv && inv->GetUnlockableByID(id) ? FindLookItem(id) : nullptr;
            if (item != nullptr && item->category == ObjectCategory::background)
                look = item->background;
            else
                (void)ResolveObject(ObjectCatalogue::Shared(), id, ObjectCategory::background,
                                    "Profile background");
        }
        backgroundImage->sprite = engine::UiTextures::SpriteFor(BackgroundTexture(look));
        backgroundImage->color = engine::Color::White();
    }
    if (inv && player) inv->EquipProfilePlayer(*player, headAnchor.get(), faceAnchor.get());
}

}  // namespace game
