/*
 * Turns an outfit or the player's equipped items into a FigureLook and draws it on four images.
 * LookOf and PlayerLook only gather ids; both ways of dressing end in Dress, which hands each id
 * to Show to be resolved to an icon. The look last applied is kept in worn, so dressing a figure
 * again in the same look costs only a comparison.
 */
#include "game/story/MapFigure.h"

#include "engine/core/GameObject.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/InventoryManager.h"
#include "game/content/LookCatalogue.h"
#include "game/data/ObjectCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"

namespace game {

namespace {

constexpr int kFigureIconSize = 128;  // the inventory's: the icons are shared

std::string_view SkinObjectId(SkinColors skin) {
    switch (skin) {
        case SkinColors::brownSkin:
            return "brown";
        case SkinColors::darkSkin:
            return "dark";
        default:
            return "light";
    }
}

void Show(engine::Image* img, std::string_view id) {
    if (!img) return;
    const ItemLook* look = id.empty() || id == "none" ? nullptr : FindLookItem(id);
    // An empty, "none" or unknown id hides the image, so a piece from the previous look does not
    // stay visible.
    img->gameObject().SetActive(look != nullptr);
    if (!look) return;
    const auto texture = ItemIconTexture(*look, kFigureIconSize);
    if (!texture) return;
    img->sprite = engine::UiTextures::SpriteFor(texture, std::string(id));
}

}  // namespace

void MapFigure::Dress(const FigureLook& look) {
    // A new figure's worn already equals a default look, so equality alone would skip its first
    // dressing. The skin sprite being set shows that the images have been filled.
    if (look == worn && skinImg && skinImg->sprite.IsSet()) return;
    worn = look;
    Show(skinImg.get(), SkinObjectId(look.skin));
    Show(headImg.get(), look.head);
    Show(faceImg.get(), look.face);
    // A missing shirt is drawn as "shirt-white", whereas a missing head or face piece is hidden.
    // Only the drawing changes: worn, and so Look, keeps the id as given.
    Show(chestImg.get(), look.chest.empty() || look.chest == "none" ? "shirt-white" : look.chest);
}

void MapFigure::DressAsPlayer(const InventoryManager& inventory) { Dress(PlayerLook(inventory)); }

void MapFigure::DressAs(const RivalCustomizationScriptable& fit) { Dress(LookOf(fit)); }

FigureLook LookOf(const RivalCustomizationScriptable& fit) {
    FigureLook l;
    l.skin = fit.skinColor;
    // The single gear fields count only when the item list is empty; otherwise the head, face and
    // shirt come from the list alone.
    if (fit.items.empty()) {
        l.head = fit.headGear;
        l.face = fit.faceGear;
        l.chest = fit.chestGear;
        return l;
    }
    const ObjectCatalogue& objects = ObjectCatalogue::Shared();
    for (const std::string& id : fit.items) {
        const UnlockableObject* o = objects.Find(id);
        if (!o) continue;
        switch (o->category) {
            case ObjectCategory::head:
                // The first piece of a category wins: with two head items in the list, the second
                // is ignored.
                if (l.head.empty()) l.head = id;
                break;
            case ObjectCategory::face:
                if (l.face.empty()) l.face = id;
                break;
            case ObjectCategory::chest:
                if (l.chest.empty()) l.chest = id;
                break;
            case ObjectCategory::skinColor:
                l.skin = id == "brown"  ? SkinColors::brownSkin
                         : id == "dark" ? SkinColors::darkSkin
                                        : SkinColors::lightSkin;
                break;
            default:
                break;
        }
    }
    return l;
}

FigureLook PlayerLook(const InventoryManager& inventory) {
    FigureLook l;
    // Any id other than "brown" or "dark", the empty one included, gives light skin.
    const std::string skin = inventory.CheckEquipationOn(ObjectCategory::skinColor);
    l.skin = skin == "brown"  ? SkinColors::brownSkin
             : skin == "dark" ? SkinColors::darkSkin
                              : SkinColors::lightSkin;
    l.head = inventory.CheckEquipationOn(ObjectCategory::head);
    l.face = inventory.CheckEquipationOn(ObjectCategory::face);
    l.chest = inventory.CheckEquipationOn(ObjectCategory::chest);
    return l;
}

}  // namespace game
