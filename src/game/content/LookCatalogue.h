#pragma once
// The collectable objects' looks: every entry has the identifier, category, Spanish display name and
// rareness the collection uses, and the parameters its look is generated from. Icons are rendered
// from the item itself and cached.
#include <span>
#include <string>

#include "game/content/BallLook.h"
#include "game/content/MenuLook.h"
#include "game/content/WornPieces.h"

namespace game {

struct CatalogueItem {
    std::string id;
    ObjectCategory category = ObjectCategory::head;
    std::string displayName;
    Rareness rareness = Rareness::common;
    PieceLook piece;                               // worn categories
    BallLook ball;                                 // `ball`
    BackgroundLook background;                     // `background`
    SkinColors skinColor = SkinColors::lightSkin;  // `skinColor`
};

/// Every entry, in a fixed order (by category, then as authored). Identifiers are ASCII without "/" or "*".
[[nodiscard]] std::span<const CatalogueItem> LookCatalogue();
[[nodiscard]] const CatalogueItem* FindLookItem(std::string_view id);

/// An outfit from catalogue ids (unknown ids are skipped with a log line; skin colours set the colour).
[[nodiscard]] Outfit OutfitFromIds(std::span<const std::string> ids);

/// The item's icon, size × size, rendered from its own look the first time and cached.
[[nodiscard]] const engine::Bitmap& ItemIcon(const CatalogueItem& item, int size = 128);
[[nodiscard]] std::shared_ptr<engine::Texture> ItemIconTexture(const CatalogueItem& item, int size = 128);

}  // namespace game
