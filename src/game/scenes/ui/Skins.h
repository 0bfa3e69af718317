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

inline constexpr engine::Color panelLight = engine::Color::Rgba8(0x40, 0x59, 0xC9);
inline constexpr engine::Color storyMode = engine::Color::Rgba8(0xFF, 0x8A, 0x1F);
inline constexpr engine::Color worldCup = engine::Color::Rgba8(0x1F, 0xB5, 0xA8);
inline constexpr engine::Color events = engine::Color::Rgba8(0x7E, 0x4F, 0xD8);
inline constexpr engine::Color soon = engine::Color::Rgba8(0xFF, 0xC9, 0x28);

/// A mode tile of the main menu: a bold face of the mode's colour, its icon over its name.
[[nodiscard]] inline ButtonStyle Tile(engine::Color face) {
    return {face, 34.f, EdgeStyle{ink, {5.f, -5.f}}, 35.f, Lettering(engine::Color::White(), 3.f)};
}
/// A square button of the collection row (icon over its label).
[[nodiscard]] inline ButtonStyle SquareButton() {
    return {panelLight, 30.f, EdgeStyle{ink, {4.f, -4.f}}, 25.f, Lettering(engine::Color::White(), 2.5f)};
}
/// A round icon button (the top bar's, the back arrow).
[[nodiscard]] inline ButtonStyle RoundButton(float diameter) {
    return {panelLight, diameter * 0.5f, EdgeStyle{ink, {4.f, -4.f}}, 28.f,
            Lettering(engine::Color::White(), 2.5f)};
}
/// A wide answer on a screen's panel ("MÚSICA", "CRÉDITOS").
[[nodiscard]] inline ButtonStyle PanelButton() {
    return {panelLight, 30.f, EdgeStyle{ink, {4.f, -4.f}}, 44.f, Lettering(engine::Color::White(), 3.f)};
}
/// A balance at the top: a dark pill the currency's icon overlaps at its left end.
[[nodiscard]] inline PanelStyle Pill() { return {ink.WithAlpha(0.78f), 32.f, EdgeStyle{ink, {3.f, -3.f}}}; }
/// The body of a screen.
[[nodiscard]] inline PanelStyle ScreenPanel() {
    return {panel.WithAlpha(0.94f), 40.f, EdgeStyle{ink, {6.f, -6.f}}};
}
/// A screen's title across its top.
[[nodiscard]] constexpr TextStyle ScreenTitle() { return Lettering(engine::Color::White(), 6.f); }
/// Running text on a panel.
[[nodiscard]] constexpr TextStyle Body() {
    return {engine::Color::White(), engine::Color::Clear(), 0.f, ink.WithAlpha(0.5f), {0.f, -2.f}};
}
/// Small print (the version number).
[[nodiscard]] constexpr TextStyle Fine() { return {engine::Color::White().WithAlpha(0.75f)}; }
/// The full-screen fader.
inline constexpr engine::Color faderBlack = engine::Color::Rgba8(0x0B, 0x0D, 0x18);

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
