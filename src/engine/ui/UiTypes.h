#pragma once
// Small value types shared by the interface toolkit: colours, text anchors, sprites, rectangles.
#include <cstdint>
#include <string>

#include "engine/core/MathUtil.h"

namespace engine {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.f)
        : r(red), g(green), b(blue), a(alpha) {}
    [[nodiscard]] static constexpr Color White() { return {1, 1, 1, 1}; }
    [[nodiscard]] static constexpr Color Black() { return {0, 0, 0, 1}; }
    [[nodiscard]] static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0-255 components.
    [[nodiscard]] static constexpr Color Rgba8(int r8, int g8, int b8, int a8 = 255) {
        return {float(r8) / 255.f, float(g8) / 255.f, float(b8) / 255.f, float(a8) / 255.f};
    }
    [[nodiscard]] constexpr Color operator*(const Color& o) const {
        return {r * o.r, g * o.g, b * o.b, a * o.a};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle: x, y of its lower-left corner, width and height.
struct UiRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    [[nodiscard]] Vec2 min() const { return {x, y}; }
    [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] Vec2 size() const { return {width, height}; }
    [[nodiscard]] bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    /// Overlap with positive area (touching edges do not overlap).
    [[nodiscard]] bool Overlaps(const UiRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    [[nodiscard]] static UiRect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    bool operator==(const UiRect&) const = default;
};

/// Where text or children sit inside a rectangle.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// 0 left, 0.5 centre, 1 right.
[[nodiscard]] inline float AnchorX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
/// 1 upper, 0.5 middle, 0 lower (y up).
[[nodiscard]] inline float AnchorY(TextAnchor a) { return 1.f - float(int(a) / 3) * 0.5f; }

using TextureId = uint32_t;  // 0: plain white
using FontId = uint32_t;     // 0: the default font

/// A picture: a region of a texture, with an optional nine-slice border (in texture pixels).
struct Sprite {
    TextureId texture = 0;
    Vec4 uvRect{0.f, 0.f, 1.f, 1.f};  // u, v, width, height in [0, 1]
    Vec2 pixelSize{0.f};              // the region's size in texture pixels
    Vec4 border{0.f};                 // left, bottom, right, top in texture pixels
    std::string name;
    [[nodiscard]] bool IsSet() const { return texture != 0 || !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
