/*
 * Turns outfit descriptions into Outfit values and gives the figure settings for the match's two
 * sides. The paths all meet in OutfitFromIds; LookOutfitFigure passes the result to
 * DressFootballer.
 */
#include "game/scenes/MatchLook.h"

#include <span>

#include "engine/core/Log.h"
#include "game/content/LookCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/names/Tags.h"

namespace game {

FootballerParams MatchFigureParams(bool isRival) {
    FootballerParams p;
    p.tag = isRival ? names::tags::ai : names::tags::player;
    p.rootHeight = 1.5f;
    p.footPosition = {0.f, 0.4f, 0.5f};
    p.runSpeed = 6.f;
    p.skinMaterial = isRival ? "aiSkinMat" : "playerSkinMat";
    // who is who from the match camera
    p.ringColor = isRival ? engine::Vec4(0.95f, 0.25f, 0.2f, 1.f) : engine::Vec4(0.2f, 0.7f, 1.f, 1.f);
    return p;
}

Outfit DefaultPlayerOutfit() {
    const std::vector<std::string> ids{"shirt-blue-hoops", "short-navy", "boots-white-flash",
                                       "hair-short-black", "light"};
    return OutfitFromIds(ids);
}

Outfit DefaultRivalOutfit() {
    const std::vector<std::string> ids{"shirt-red-stripes", "short-black-striped", "boots-black",
                                       "hair-spiky-blond", "brown"};
    return OutfitFromIds(ids);
}

// Empty and "none" ids are dropped before the lookup. The given skin is set last, so it replaces
// one that an id may have brought.
Outfit OutfitFromParts(const std::string& face, const std::string& head, const std::string& chest,
                       const std::string& legs, const std::string& foot, SkinColors skin) {
    std::vector<std::string> ids;
    // Loops over pointers, so a string is copied only when it is kept.
    for (const std::string* id : {&face, &head, &chest, &legs, &foot})
        if (!id->empty() && *id != "none") ids.push_back(*id);
    Outfit o = OutfitFromIds(ids);
    o.skinColor = skin;
    return o;
}

// A non-empty items list wins outright: the separate gear fields are read only when it is empty.
Outfit OutfitFromFit(const RivalCustomizationScriptable& fit) {
    if (!fit.items.empty()) {
        Outfit o = OutfitFromIds(fit.items);
        // Here a skin among the items wins and fit.skinColor just fills the gap, the reverse of
        // OutfitFromParts.
        if (!o.skinColor) o.skinColor = fit.skinColor;
        return o;
    }
    return OutfitFromParts(fit.faceGear, fit.headGear, fit.chestGear, fit.legsGear, fit.footGear,
                           fit.skinColor);
}

void LookOutfitFigure::DressAs(const RivalCustomizationScriptable& fit) {
    DressFootballer(gameObject(), OutfitFromFit(fit));
}

}  // namespace game
