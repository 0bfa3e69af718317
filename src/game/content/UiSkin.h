#pragma once
// The interface's skin: the rounded display font, nine-slice pictures for panels, buttons and badges,
// and the icons (both currencies, energy, stars, lock, the five power-ups, play, pause, settings,
// sound on and off), all drawn in code into pictures with the game's palette.
#include <memory>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace game {

enum class UiIcon : int {
    normicoin,
    brunzicoin,
    energy,
    star,
    starEmpty,
    lock,
    hyperSpeed,
    freezeRival,
    ballTeleport,
    wallBlock,
    giantGoal,
    play,
    pause,
    settings,
    soundOn,
    soundOff,
    kCount
};
[[nodiscard]] const char* ToName(UiIcon icon);

/// The icon as a size × size picture (transparent background), cached.
[[nodiscard]] const engine::Bitmap& UiIconImage(UiIcon icon, int size = 128);
[[nodiscard]] std::shared_ptr<engine::Texture> UiIconTexture(UiIcon icon, int size = 128);

enum class UiPanelStyle : int {
    panel,
    panelLight,
    buttonGreen,
    buttonBlue,
    buttonRed,
    buttonYellow,
    badge,
    tab,
    kCount
};

/// A stretchable picture: keep `borderTexels` of each edge when drawing with UiBatch::DrawNineSlice.
struct UiNineSlice {
    std::shared_ptr<engine::Texture> texture;
    float borderTexels = 24.f;
};
[[nodiscard]] UiNineSlice UiPanel(UiPanelStyle style);
[[nodiscard]] const engine::Bitmap& UiPanelImage(UiPanelStyle style);

/// The display font (Comfortaa Bold when installed, else the fallback), loaded once.
[[nodiscard]] std::shared_ptr<engine::Font> UiDisplayFont();

/// Text colours that go with the panels.
struct UiTextColors {
    engine::Vec4 onPanel{1, 1, 1, 1};
    engine::Vec4 onLight{0.12f, 0.14f, 0.3f, 1};
    engine::Vec4 highlight{1.f, 0.79f, 0.16f, 1};
    engine::Vec4 shadow{0.08f, 0.09f, 0.25f, 0.6f};
};
[[nodiscard]] inline UiTextColors UiColors() { return {}; }

}  // namespace game
