#pragma once
// A screen whose mode a later version brings: its title, a back arrow and an honest "Próximamente"
// panel saying in one line what the mode will be, with room for the buttons that lead on to the
// mode's other screens. A screen in the room gets the same face on the room's screen canvas.
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/content/MenuIcons.h"
#include "game/scenes/ui/MenuWidgets.h"

namespace game {

struct ComingSoonText {
    std::string_view name;  // the screen object's name (names::main)
    const char* title;      // across the top
    const char* about;      // one line: what the mode will be
    MenuIcon icon;
};

struct ComingSoonScreen {
    engine::GameObject* root = nullptr;  // the screen UIManager shows: under the canvas or canvas3D
    ui::MenuScreen face;                 // the visible part (the root itself on the canvas)
    engine::BackHandler* back = nullptr;
    engine::RectTransform* actions = nullptr;  // the row of buttons under the text
    int actionCount = 0;
};

/// Built hidden on a 2D canvas.
ComingSoonScreen BuildComingSoonScreen(engine::World& world, engine::Transform& canvas,
                                       const ComingSoonText& text);
/// Built hidden: the root under canvas3D and its face under faces, shown together (LinkedScreen).
ComingSoonScreen BuildComingSoonScreen3D(engine::World& world, engine::Transform& canvas3D,
                                         engine::Transform& faces, std::string_view faceName,
                                         const ComingSoonText& text);
/// A button in the screen's row leading on; the first one takes the default focus from the back arrow.
engine::Button& AddComingSoonAction(engine::World& world, ComingSoonScreen& screen, std::string_view name,
                                    const char* label);

}  // namespace game
