/*
 * Swaps the material on the player's body: a skin item's style selects it, while null or an id
 * without a skin look restores baseMat or, failing that, resets the figure's own.
 */
#include "game/collection/SkinManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/Footballer.h"
#include "game/content/LookCatalogue.h"

namespace game {

void SkinManager::ChangeSkin(const UnlockableObject* skinObj) {
    auto* figure = player ? player->GetComponent<FootballerFigure>() : nullptr;
    if (figure == nullptr || !figure->body) return;
    const ItemLook* look = skinObj ? FindLookItem(skinObj->id) : nullptr;
    if (skinObj != nullptr && (look == nullptr || look->category != ObjectCategory::skin))
        engine::Log::Info("No skin look for '", skinObj->id, "'; the body keeps its own material");
    // An item of another category has a look but no body style, so it falls through to the
    // restore.
    if (look != nullptr && look->category == ObjectCategory::skin) {
        figure->body->SetMaterial(BodySkinMaterial(BodySkinStyle(look->piece.style)));
        return;
    }
    if (baseMat)
        figure->body->SetMaterial(baseMat);
    else
        figure->ResetBodyMaterial();
}

}  // namespace game
