#pragma once
// The interface's looks, one skin per family of screens: the menu's (ink outlines, rounded faces)
// and the match display's (dark translucent panels, bold captions). A screen builder takes its
// styles from here; a new look belongs here, not in the builder.
#include "game/scenes/ui/Widgets.h"

namespace game::ui {

namespace menuSkin {

inline constexpr engine::Color ink = engine::Color::Rgba8(0x1E, 0x22, 0x33);
inline constexpr engine::Color panel = engine::Color::Rgba8(0x2B, 0x3A, 0x8C);
inline constexpr engine::Color accent = engine::Color::Rgba8(0xFF, 0xC9, 0x28);
inline constexpr engine::Color go = engine::Color::Rgba8(0x3D, 0xCB, 0x5C);

/// Letters with an ink outline of `outline` units and an ink drop shadow below it.
[[nodiscard]] constexpr TextStyle Lettering(engine::Color colour, float outline) {
    return {colour, ink, outline, ink.WithAlpha(0.55f), {0.f, -outline * 1.5f}};
}
/// The big call to action ("JUGAR").
[[nodiscard]] inline ButtonStyle PlayButton() {
    return {go, 48.f, EdgeStyle{ink, {5.f, -5.f}}, 92.f, Lettering(engine::Color::White(), 5.f)};
}
/// A dialog's answer ("OK").
[[nodiscard]] inline ButtonStyle DialogButton() { return {accent, 36.f, std::nullopt, 64.f, {ink}}; }
/// A dialog's box over a dimmed screen.
[[nodiscard]] inline PanelStyle DialogBox() { return {panel, 40.f, EdgeStyle{accent, {6.f, -6.f}}}; }
[[nodiscard]] constexpr engine::Color Dim() { return ink.WithAlpha(0.6f); }

}  // namespace menuSkin

namespace matchSkin {

inline constexpr engine::Color panel = engine::Color::Rgba8(12, 24, 48, 220);
inline constexpr engine::Color overlay = engine::Color::Rgba8(0, 0, 0, 170);
inline constexpr engine::Color accent = engine::Color::Rgba8(255, 200, 40);
inline constexpr engine::Color go = engine::Color::Rgba8(40, 170, 80);
inline constexpr engine::Color stop = engine::Color::Rgba8(200, 60, 50);
inline constexpr engine::Color neutral = engine::Color::Rgba8(60, 90, 160);

/// Captions over the pitch: a thin dark outline keeps them readable on grass.
[[nodiscard]] constexpr TextStyle Caption(engine::Color colour = engine::Color::White()) {
    return {colour, engine::Color::Rgba8(0, 0, 0, 200), 3.f};
}
/// A display button: light letters on a dark face, dark ones on a light face.
[[nodiscard]] constexpr ButtonStyle Button(engine::Color face, float fontSize = 56.f) {
    const float luma = 0.299f * face.r + 0.587f * face.g + 0.114f * face.b;
    return {
        face, 16.f, std::nullopt, fontSize, {luma < 0.45f ? engine::Color::White() : engine::Color::Black()}};
}

}  // namespace matchSkin

}  // namespace game::ui
