#pragma once
// The season map's screens: "StoryModeUI" in the room with its face on the room's screen canvas (the
// scrolling landscape with a level button per level of the season, the stories and energy buttons,
// the level confirmation panel), and on the canvas the after-match and after-training screens. Then
// the StoryModeManager on "Manager", its fields set from them and its calls wired to the navigation.
//
//   StoryModeHud › Header;  LevelScroll › Viewport › LevelMap › Landscape, (one button per level);
//                StoriesBtn, EnergyBtn;  PlayConfirmationUI;  FigureTemplate (hidden)
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/scenes/ui/MenuWidgets.h"

namespace game {

class SeasonCatalogue;
class StoryModeManager;
class UIManager;

struct StoryModeScreen {
    engine::GameObject* root = nullptr;  // "StoryModeUI", under canvas3D
    ui::MenuScreen face;                 // "StoryModeHud", under the room's screen canvas
    engine::BackHandler* back = nullptr;
    engine::Button* storiesBtn = nullptr;
    engine::Button* energyBtn = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* levelMap = nullptr;
    engine::GameObject* confirmation = nullptr;
    engine::Button* confirmationClose = nullptr;
    engine::GameObject* figureTemplate = nullptr;
};

struct SeasonResultScreens {
    engine::GameObject* afterMatch = nullptr;
    engine::GameObject* afterTraining = nullptr;
    engine::GameObject* starTemplate = nullptr;
};

/// Built hidden; a button per level of season, in map order from the bottom.
StoryModeScreen BuildStoryModeScreen(engine::World& world, engine::Transform& canvas3D,
                                     engine::Transform& faces, const SeasonCatalogue& season);
/// Built hidden on the canvas.
SeasonResultScreens BuildSeasonResultScreens(engine::World& world, engine::Transform& canvas);

/// Adds the StoryModeManager to manager with the screens and the navigation's calls, and wires the
/// screen's back, stories and energy buttons.
StoryModeManager& AddSeasonMap(engine::GameObject& manager, UIManager& ui, const StoryModeScreen& screen,
                               const SeasonResultScreens& results);

}  // namespace game
