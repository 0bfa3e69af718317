#pragma once
// The credits screen "CreditsUI": the team, and every open-source library and font the game ships
// with its licence, rolling slowly in a scroll view.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/scenes/ui/MenuWidgets.h"

namespace game {

/// The credits' lines, one paragraph per entry, as the screen shows them.
[[nodiscard]] std::string CreditsText();

struct CreditsScreen {
    ui::MenuScreen screen;
    engine::ScrollRect* scroll = nullptr;  // "CreditsScroll", its CreditsRoll rolling it
    engine::Text* text = nullptr;          // "CreditsTxt"
};
/// Built hidden.
CreditsScreen BuildCreditsScreen(engine::World& world, engine::Transform& canvas);

}  // namespace game
