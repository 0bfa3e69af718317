#pragma once
// The game's palette: a few saturated, friendly colours every generated asset draws from, so the pitch,
// the kits and the interface agree. Colours are display values 0..1 (no gamma step in the shaders).
#include "engine/core/MathUtil.h"
#include "engine/render/Mesh.h"
#include "game/collection/ObjectTypes.h"

namespace game {

[[nodiscard]] constexpr engine::Vec4 Rgb(int r, int g, int b, int a = 255) {
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
}
[[nodiscard]] constexpr engine::Vec4 Hex(unsigned rgb) {
    return Rgb(int((rgb >> 16) & 255u), int((rgb >> 8) & 255u), int(rgb & 255u));
}
/// Same hue, brightness scaled (k < 1 darker), alpha kept.
[[nodiscard]] inline engine::Vec4 Shade(const engine::Vec4& c, float k) {
    return {engine::math::Clamp01(c.r * k), engine::math::Clamp01(c.g * k), engine::math::Clamp01(c.b * k),
            c.a};
}
[[nodiscard]] inline engine::Vec4 Mix(const engine::Vec4& a, const engine::Vec4& b, float t) {
    return a + (b - a) * t;
}

namespace palette {
inline constexpr engine::Vec4 white = Hex(0xFFFFFF);
inline constexpr engine::Vec4 offWhite = Hex(0xF4F1E8);
inline constexpr engine::Vec4 ink = Hex(0x1E2233);  // outlines, pupils, text shadow
inline constexpr engine::Vec4 charcoal = Hex(0x33384A);
inline constexpr engine::Vec4 grey = Hex(0x9AA0B0);
inline constexpr engine::Vec4 red = Hex(0xE8383D);
inline constexpr engine::Vec4 orange = Hex(0xFF8A1F);
inline constexpr engine::Vec4 yellow = Hex(0xFFD23F);
inline constexpr engine::Vec4 gold = Hex(0xF5B82E);
inline constexpr engine::Vec4 lime = Hex(0x8BD346);
inline constexpr engine::Vec4 green = Hex(0x2FB35A);
inline constexpr engine::Vec4 teal = Hex(0x1FB5A8);
inline constexpr engine::Vec4 sky = Hex(0x4FC3F7);
inline constexpr engine::Vec4 blue = Hex(0x2D6CDF);
inline constexpr engine::Vec4 navy = Hex(0x1D2F6F);
inline constexpr engine::Vec4 purple = Hex(0x7E4FD8);
inline constexpr engine::Vec4 pink = Hex(0xFF5FA2);
inline constexpr engine::Vec4 brown = Hex(0x7A4A2A);
inline constexpr engine::Vec4 sand = Hex(0xE9C98F);
inline constexpr engine::Vec4 black = Hex(0x23232B);

inline constexpr engine::Vec4 grassLight = Hex(0x5DBB4E);
inline constexpr engine::Vec4 grassDark = Hex(0x4DA845);
inline constexpr engine::Vec4 pitchLine = Hex(0xF7FFF4);
inline constexpr engine::Vec4 skyTop = Hex(0x3FA2F0);
inline constexpr engine::Vec4 skyBottom = Hex(0xBDE6FF);

inline constexpr engine::Vec4 uiPanel = Hex(0x2B3A8C);
inline constexpr engine::Vec4 uiPanelLight = Hex(0x4059C9);
inline constexpr engine::Vec4 uiAccent = Hex(0xFFC928);
inline constexpr engine::Vec4 uiGo = Hex(0x3DCB5C);
inline constexpr engine::Vec4 uiStop = Hex(0xF0464B);

// Hair colours.
inline constexpr engine::Vec4 hairBlack = Hex(0x2A2024);
inline constexpr engine::Vec4 hairBrown = Hex(0x6B3F22);
inline constexpr engine::Vec4 hairBlond = Hex(0xF2C45A);
inline constexpr engine::Vec4 hairGinger = Hex(0xD9652B);
}  // namespace palette

/// The three skin colours, 8-bit RGBA: light 212,204,191,255; brown 150,113,93,255; dark 90,64,32,255.
[[nodiscard]] constexpr engine::Color32 SkinColorRgba(SkinColors c) {
    switch (c) {
        case SkinColors::brownSkin:
            return {150, 113, 93, 255};
        case SkinColors::darkSkin:
            return {90, 64, 32, 255};
        case SkinColors::lightSkin:
            break;
    }
    return {212, 204, 191, 255};
}
[[nodiscard]] constexpr engine::Vec4 SkinColorValue(SkinColors c) {
    const engine::Color32 k = SkinColorRgba(c);
    return Rgb(k.r, k.g, k.b, k.a);
}
/// By the skin-colour objects' ids "light", "brown", "dark"; anything else is light.
[[nodiscard]] SkinColors SkinColorById(std::string_view id);

}  // namespace game
