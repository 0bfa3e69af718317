#pragma once
// The collectable objects' looks, keyed by the ids of assets/objects.json: the recipe each look is
// generated from. What an author writes about an object (name, rareness...) is in that file, read by
// game/data/ObjectCatalogue.h; here is only how it looks. Icons are rendered from the look and cached.
#include <span>
#include <string>

#include "game/content/BallLook.h"
#include "game/content/MenuLook.h"
#include "game/content/WornPieces.h"

namespace game {

struct ItemLook {
    std::string id;                                  // an object's id in assets/objects.json
    ObjectCategory category = ObjectCategory::head;  // the same as that object's
    PieceLook piece;                                 // worn categories
    BallLook ball;                                   // `ball`
    BackgroundLook background;                       // `background`
    SkinColors skinColor = SkinColors::lightSkin;    // `skinColor`
};

/// Every look, in a fixed order (by category, then as written).
[[nodiscard]] std::span<const ItemLook> LookCatalogue();
[[nodiscard]] const ItemLook* FindLookItem(std::string_view id);

/// An outfit from catalogue ids (unknown ids are skipped with a log line; skin colours set the colour).
[[nodiscard]] Outfit OutfitFromIds(std::span<const std::string> ids);

/// The item's icon, size × size, rendered from its own look the first time and cached.
[[nodiscard]] const engine::Bitmap& ItemIcon(const ItemLook& item, int size = 128);
[[nodiscard]] std::shared_ptr<engine::Texture> ItemIconTexture(const ItemLook& item, int size = 128);

}  // namespace game
