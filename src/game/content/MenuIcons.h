#pragma once
// The main menu's icons beside those of the interface skin: the buttons of the collection and the
// shop, the mode tiles and the screens' back arrow, drawn in code in the skin's sticker look.
#include <memory>

#include "engine/render/Texture.h"

namespace game {

enum class MenuIcon : int {
    inventory,   // a shirt
    shop,        // a shopping bag
    wheel,       // the fortune wheel
    packs,       // a sealed pack of cards
    profile,     // a footballer's head and shoulders
    story,       // an open book
    worldCup,    // a trophy
    events,      // a calendar page
    back,        // an arrow pointing left
    credits,     // a star on a ribbon
    comingSoon,  // an hourglass
    kCount
};
[[nodiscard]] const char* ToName(MenuIcon icon);

/// The icon as a size × size picture (transparent background), cached.
[[nodiscard]] const engine::Bitmap& MenuIconImage(MenuIcon icon, int size = 128);
[[nodiscard]] std::shared_ptr<engine::Texture> MenuIconTexture(MenuIcon icon, int size = 128);

}  // namespace game
