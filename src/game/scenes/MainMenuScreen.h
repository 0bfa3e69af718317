#pragma once
// The main menu's screen and its pieces: the title block and the play button. Each builder makes
// its objects under the parent it is given and returns what the scene wires.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

struct TitleBlock {
    engine::RectTransform* root = nullptr;  // "TitleBlock", fading in
    engine::Text* title = nullptr;
};
/// "MANO A MANO" over an accent stripe, upper left, fading in.
TitleBlock BuildTitleBlock(engine::World& world, engine::Transform& parent);

struct PlayButton {
    engine::RectTransform* holder = nullptr;  // "PlayHolder", popping in
    engine::Button* button = nullptr;         // "PlayBtn", pulsing
};
/// The "JUGAR" button, lower left.
PlayButton BuildPlayButton(engine::World& world, engine::Transform& parent);

struct MainMenuScreen {
    engine::RectTransform* root = nullptr;  // "MainMenu", filling the canvas
    TitleBlock titleBlock;
    PlayButton play;
};
/// The screen "MainMenu" with the title block and the play button.
MainMenuScreen BuildMainMenuScreen(engine::World& world, engine::Transform& canvas);

}  // namespace game
