#pragma once
// Anti-aliased 2D drawing into an Bitmap, for icons, interface skins and textures made in code.
// Every shape is a signed distance (pixels, negative inside) composited "over" the picture, so edges
// are smooth at any size. Coordinates are pixels, origin at the top-left, y down.
#include <functional>
#include <span>

#include "engine/render/Texture.h"

namespace game {

using engine::Vec2;
using engine::Vec4;

class Painter {
public:
    explicit Painter(engine::Bitmap& target) : img(target) {}

    /// Colour of a point; lets fills be gradients.
    using Paint = std::function<Vec4(Vec2)>;
    [[nodiscard]] static Paint Solid(const Vec4& c) {
        return [c](Vec2) { return c; };
    }
    /// Vertical gradient from top colour at y0 to bottom colour at y1.
    [[nodiscard]] static Paint Vertical(const Vec4& top, const Vec4& bottom, float y0, float y1);
    [[nodiscard]] static Paint Radial(const Vec4& inner, const Vec4& outer, Vec2 centre, float radius);

    /// Fills where sdf < 0 within the box [min, max]; grow widens the shape (outlines, shadows).
    void Fill(Vec2 min, Vec2 max, const std::function<float(Vec2)>& sdf, const Paint& paint,
              float grow = 0.f);

    void Clear(const Vec4& c);
    void Circle(Vec2 c, float r, const Vec4& colour) { Circle(c, r, Solid(colour)); }
    void Circle(Vec2 c, float r, const Paint& paint, float grow = 0.f);
    void Ellipse(Vec2 c, Vec2 radii, const Vec4& colour);
    void Ring(Vec2 c, float r, float width, const Vec4& colour);
    void RoundRect(Vec2 min, Vec2 max, float radius, const Vec4& colour) {
        RoundRect(min, max, radius, Solid(colour));
    }
    void RoundRect(Vec2 min, Vec2 max, float radius, const Paint& paint, float grow = 0.f);
    /// A stroke with round caps.
    void Line(Vec2 a, Vec2 b, float width, const Vec4& colour);
    /// Any simple polygon (either winding).
    void Polygon(std::span<const Vec2> points, const Vec4& colour, float grow = 0.f) {
        Polygon(points, Solid(colour), grow);
    }
    void Polygon(std::span<const Vec2> points, const Paint& paint, float grow = 0.f);
    /// Five-pointed (or n-pointed) star, point up.
    void Star(Vec2 c, float outer, float inner, const Vec4& colour, int points = 5, float grow = 0.f);
    /// An arc stroke from angle a0 to a1 (degrees, 0 = right, clockwise on screen since y is down).
    void Arc(Vec2 c, float r, float a0, float a1, float width, const Vec4& colour);
    /// Digits and a few letters as rounded strokes (shirt numbers, badges); height in pixels.
    void Digits(std::string_view text, Vec2 centre, float height, float stroke, const Vec4& colour);

    /// Points of an n-pointed star, for reuse in outlines.
    [[nodiscard]] static std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points = 5);

    [[nodiscard]] engine::Bitmap& image() { return img; }

private:
    static void Blend(std::uint8_t* px, const Vec4& colour, float cover);
    engine::Bitmap& img;
};

// Signed distances (negative inside).
namespace sdf {
[[nodiscard]] float Circle(Vec2 p, Vec2 c, float r);
[[nodiscard]] float RoundRect(Vec2 p, Vec2 min, Vec2 max, float r);
[[nodiscard]] float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
[[nodiscard]] float Polygon(Vec2 p, std::span<const Vec2> v);
}  // namespace sdf

}  // namespace game
