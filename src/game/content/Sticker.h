/*
 * Turns shape calls given in grid units into Painter calls in pixels, so one icon drawing serves
 * any picture size. Each outlined shape scales its position, size and gradient ends by the same k,
 * and paints the ink copy before the coloured one, since later paint covers earlier paint. Passing
 * outline as false leaves the ink out, for details that sit inside a bigger shape. Stroke and
 * Shine have no ink at all.
 */
#pragma once
// The interface's sticker look for icons drawn in code: shapes on a 100-unit grid scaled to the
// picture (k = size / 100), each with an ink outline drawn first and grown, and a lighter top.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/content/LookAssets.h"
#include "game/content/LookPalette.h"
#include "game/content/Painter.h"

namespace game {

// Holds the painter by reference, so the painter must outlive it. With size 128, k is 1.28 and
// P(50, 50) is pixel (64, 64).
struct Sticker {
    Painter& p;
    float k;

    [[nodiscard]] engine::Vec2 P(float x, float y) const { return {x * k, y * k}; }
    void Disc(float x, float y, float r, engine::Vec4 c, bool outline = true) {
        if (outline) p.Circle(P(x, y), r * k, Painter::Solid(palette::ink), 4.f * k);
        p.Circle(P(x, y), r * k,
                 Painter::Vertical(Shade(c, 1.18f), Shade(c, 0.88f), (y - r) * k, (y + r) * k));
    }
    void Poly(std::initializer_list<engine::Vec2> pts, engine::Vec4 c, bool outline = true) {
        std::vector<engine::Vec2> v;
        // Starting from reversed extremes lets the first point set both; they stay in grid units
        // until the gradient scales them.
        float y0 = 1e9f, y1 = -1e9f;
        for (engine::Vec2 q : pts) {
            v.push_back(P(q.x, q.y));
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        if (outline) p.Polygon(v, Painter::Solid(palette::ink), 4.f * k);
        p.Polygon(v, Painter::Vertical(Shade(c, 1.15f), Shade(c, 0.88f), y0 * k, y1 * k));
    }
    void Box(float x0, float y0, float x1, float y1, float r, engine::Vec4 c, bool outline = true) {
        if (outline) p.RoundRect(P(x0, y0), P(x1, y1), r * k, Painter::Solid(palette::ink), 4.f * k);
        p.RoundRect(P(x0, y0), P(x1, y1), r * k,
                    Painter::Vertical(Shade(c, 1.15f), Shade(c, 0.88f), y0 * k, y1 * k));
    }
    void Stroke(float x0, float y0, float x1, float y1, float w, engine::Vec4 c) {
        p.Line(P(x0, y0), P(x1, y1), w * k, c);
    }
    void Arc(float x, float y, float r, float a0, float a1, float w, engine::Vec4 c, bool outline = true) {
        // Four grid units more on each side of the band, matching the 4-unit growth of the other
        // outlines.
        if (outline) p.Arc(P(x, y), r * k, a0, a1, (w + 8.f) * k, palette::ink);
        p.Arc(P(x, y), r * k, a0, a1, w * k, c);
    }
    void Star(float x, float y, float r, engine::Vec4 c, bool outline = true) {
        const auto pts = Painter::StarPoints(P(x, y), r * k, r * k * 0.48f);
        if (outline) p.Polygon(pts, Painter::Solid(palette::ink), 4.f * k);
        p.Polygon(pts, Painter::Vertical(Shade(c, 1.15f), Shade(c, 0.85f), (y - r) * k, (y + r) * k));
    }
    /// A white highlight; alpha is its opacity.
    void Shine(float x, float y, float r, float alpha) {
        p.Ellipse(P(x, y), {r * k, r * 0.55f * k}, {1, 1, 1, alpha});
    }
};

}  // namespace game
