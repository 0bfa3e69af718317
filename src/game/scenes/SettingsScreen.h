#pragma once
// The settings screen "SettingsUI": the music and sound switches, each with its icon and state, the
// way to the credits and the version label.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/ui/MenuWidgets.h"

namespace game {

struct SettingsScreen {
    ui::MenuScreen screen;
    engine::Button* music = nullptr;  // "MusicBtn" › "Icon", "Text", "StateTxt"; the default focus
    engine::Button* sound = nullptr;  // "SoundBtn" › the same
    engine::Button* credits = nullptr;
    engine::Text* version = nullptr;  // "VersionTxt"
    engine::Sprite volumeOn, volumeOff;
};
/// Built hidden.
SettingsScreen BuildSettingsScreen(engine::World& world, engine::Transform& canvas);

}  // namespace game
