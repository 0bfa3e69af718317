/*
 * Maps an unlockable's id or a SkinColors value to one of three colours and writes it as "_Color"
 * on a material. The player and AI setters write to the material they hold, so everything drawn
 * with it changes together, and they do nothing while that pointer is null, which is why Awake
 * fills it first. ChangeCharacterColor clones the AI material instead and recolours one figure.
 */
#include "game/collection/SkinColorManager.h"

#include "game/collection/DressableCharacter.h"
#include "game/content/Footballer.h"
#include "game/content/LookAssets.h"

namespace game {

namespace {
// Bytes scale linearly to 0..1, so a red of 150 becomes about 0.588.
engine::Vec4 ToVec(engine::Color32 c) {
    return {float(c.r) / 255.f, float(c.g) / 255.f, float(c.b) / 255.f, float(c.a) / 255.f};
}
}  // namespace

void SkinColorManager::Awake() {
    if (!playerSkinMat) playerSkinMat = LookAssets::Shared().Material(looknames::kPlayerSkin);
    if (!aiSkinMat) aiSkinMat = LookAssets::Shared().Material(looknames::kAiSkin);
}

engine::Color32 SkinColorManager::ColorOf(SkinColors color) const {
    switch (color) {
        case SkinColors::darkSkin:
            return darkSkin;
        case SkinColors::brownSkin:
            return brownSkin;
        // Light leaves the switch for the final return, which also catches a value outside the
        // enum.
        case SkinColors::lightSkin:
            break;
    }
    return lightSkin;
}

engine::Color32 SkinColorManager::ColorOf(const UnlockableObject* uo) const {
    if (uo != nullptr && uo->id == "brown") return brownSkin;
    if (uo != nullptr && uo->id == "dark") return darkSkin;
    return lightSkin;
}

void SkinColorManager::ChangePlayerColor(const UnlockableObject* uo) {
    if (playerSkinMat) playerSkinMat->SetColor("_Color", ToVec(ColorOf(uo)));
}

void SkinColorManager::ChangeAIColor(SkinColors color) {
    if (aiSkinMat) aiSkinMat->SetColor("_Color", ToVec(ColorOf(color)));
}

void SkinColorManager::ChangeAIColor(const UnlockableObject* uo) {
    if (aiSkinMat) aiSkinMat->SetColor("_Color", ToVec(ColorOf(uo)));
}

void SkinColorManager::ChangeCharacterColor(DressableCharacter& character, const UnlockableObject* uo) {
    auto* figure = character.gameObject().GetComponent<FootballerFigure>();
    if (figure == nullptr || !figure->body) return;
    // Works before Awake too, by taking the shared AI material directly.
    const auto& base = aiSkinMat ? aiSkinMat : LookAssets::Shared().Material(looknames::kAiSkin);
    auto own = base->Clone();
    own->SetColor("_Color", ToVec(ColorOf(uo)));
    // A whole-body skin stays on; the colour shows once it comes off.
    const bool showsSkin = figure->body->sharedMaterial == figure->skinMaterial;
    // The comparison above needs the old skinMaterial, so this assignment has to follow it.
    figure->skinMaterial = own;
    if (showsSkin) figure->body->SetMaterial(own);
}

}  // namespace game
