#pragma once
// The main menu's screen and its pieces: the top bar (profile, both balances, settings), the title,
// the tiles of the modes, the collection row and the big play button. Each builder makes its objects
// under the parent it is given and returns what the scene wires.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/BalanceBar.h"

namespace game {

struct TitleBlock {
    engine::RectTransform* root = nullptr;  // "TitleBlock", fading in
    engine::Text* title = nullptr;
};
/// "MANO A MANO" over an accent stripe, upper left, fading in.
TitleBlock BuildTitleBlock(engine::World& world, engine::Transform& parent);

struct PlayButton {
    engine::RectTransform* holder = nullptr;  // "PlayHolder", popping in
    engine::Button* button = nullptr;         // "PlayBtn", pulsing; the default focus
};
/// The "JUGAR" button, lower right.
PlayButton BuildPlayButton(engine::World& world, engine::Transform& parent);

struct TopBar {
    engine::RectTransform* root = nullptr;  // "TopBar"
    engine::Button* profile = nullptr;
    BalanceBar balances;
    engine::Button* settings = nullptr;
};
TopBar BuildTopBar(engine::World& world, engine::Transform& parent);

struct ModeTiles {
    engine::RectTransform* root = nullptr;  // "ModeTiles"
    engine::Button* storyMode = nullptr;    // "MODO HISTORIA"
    engine::Button* worldCup = nullptr;     // "MUNDIAL"
    engine::Button* events = nullptr;       // "EVENTOS"
};
ModeTiles BuildModeTiles(engine::World& world, engine::Transform& parent);

struct CollectionBar {
    engine::RectTransform* root = nullptr;  // "CollectionBar"
    engine::Button* inventory = nullptr;
    engine::Button* shop = nullptr;
    engine::Button* spin = nullptr;
    engine::Button* packs = nullptr;
};
CollectionBar BuildCollectionBar(engine::World& world, engine::Transform& parent);

struct MainMenuScreen {
    engine::RectTransform* root = nullptr;  // "MainMenu", filling the canvas
    TopBar topBar;
    TitleBlock titleBlock;
    ModeTiles modes;
    CollectionBar collection;
    PlayButton play;
};
/// The screen "MainMenu", shown.
MainMenuScreen BuildMainMenuScreen(engine::World& world, engine::Transform& canvas);

}  // namespace game
