/*
 * Paints antialiased shapes into an RGBA bitmap on the CPU. A shape is described by a signed
 * distance in pixels, negative inside and positive outside; the distance at a pixel's centre
 * becomes a coverage from 0 to 1, a paint function supplies the colour there, and Blend lays it
 * over what the bitmap holds. Simple shapes go through Fill, while Polygon has its own scan that
 * avoids measuring most distances. Stars, arcs and digits are built from polygons and lines.
 * Shapes are blended at once, so the order of calls decides what lies on top.
 */
#include "game/content/Painter.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace sdf {

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// The radius is cut to half the shorter side, which turns an oversized one into a pill shape. For
// a box from (0, 0) to (10, 4) with r = 1, the centre gives q = (-4, -1) and a distance of -2, and
// the point (12, 2) gives q = (3, -1) and a distance of 2.
float RoundRect(Vec2 p, Vec2 min, Vec2 max, float r) {
    const Vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
    r = std::min(r, std::min(h.x, h.y));
    const Vec2 q = glm::abs(p - c) - h + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Clamping t to the segment makes the ends round. Equal end points would divide by zero, so t is 0
// then and the shape becomes a dot.
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float t = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
    return glm::length(pa - ba * t) - halfWidth;
}

// Works for either winding and for concave outlines. The list closes itself, j trailing i from the
// last point, so the first need not be repeated. Fewer than three points count as far outside.
float Polygon(Vec2 p, std::span<const Vec2> v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float len2 = glm::dot(e, e);
        const Vec2 b = w - e * (len2 > 0.f ? std::clamp(glm::dot(w, e) / len2, 0.f, 1.f) : 0.f);
        // Squared distances are compared, leaving a single square root for the end.
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that a ray from p crosses, giving the even-odd rule; the
        // uneven comparisons (>= and <) count a vertex shared by two edges once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace sdf

// Alpha is blended along with the colour. An empty or reversed range gives the top colour
// throughout. Arguments are captured by value, so the paint may outlive the caller's variables.
Painter::Paint Painter::Vertical(const Vec4& top, const Vec4& bottom, float y0, float y1) {
    return [=](Vec2 p) {
        const float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        return top + (bottom - top) * t;
    };
}

// Beyond the radius the outer colour continues; a radius of zero gives the outer colour
// throughout.
Painter::Paint Painter::Radial(const Vec4& inner, const Vec4& outer, Vec2 centre, float radius) {
    return [=](Vec2 p) {
        const float t = radius > 0.f ? std::clamp(glm::length(p - centre) / radius, 0.f, 1.f) : 1.f;
        return inner + (outer - inner) * t;
    };
}

// Source-over blending on straight alpha, meaning that stored colours are not multiplied by their
// alpha. Nearly full coverage snaps to opaque, which also lets later strokes on that pixel take
// the shorter path.
void Painter::Blend(std::uint8_t* px, const Vec4& c, float cover) {
    const float a = std::clamp(c.a * cover, 0.f, 1.f);
    if (a >= 0.998f) {
        for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(std::clamp(c[k], 0.f, 1.f) * 255.f + 0.5f);
        px[3] = 255;
        return;
    }
    // For example, white at a = 0.5 over a channel of 100 gives 127.5 + 50 + 0.5, stored as 178.
    if (px[3] == 255) {  // over an opaque picture: a plain mix
        for (int k = 0; k < 3; ++k)
            px[k] = std::uint8_t(std::clamp(c[k], 0.f, 1.f) * a * 255.f + float(px[k]) * (1.f - a) + 0.5f);
        return;
    }
    const float da = float(px[3]) * (1.f / 255.f);
    // Dividing by the combined alpha keeps edges from darkening over empty pixels: with da = 0 and
    // a = 0.25 the colour comes out as the source's own and the alpha as 64. The test below
    // prevents a division by zero.
    const float oa = a + da * (1.f - a);
    if (oa <= 0.f) return;
    const float inv = 1.f / oa;
    for (int k = 0; k < 3; ++k) {
        const float src = std::clamp(c[k], 0.f, 1.f), dst = float(px[k]) * (1.f / 255.f);
        px[k] = std::uint8_t((src * a + dst * da * (1.f - a)) * inv * 255.f + 0.5f);
    }
    px[3] = std::uint8_t(oa * 255.f + 0.5f);
}

void Painter::Clear(const Vec4& c) { img.Resize(img.width, img.height, engine::ToColor32(c)); }

// min and max must enclose the shape before growing. The extra pixel on each side makes room for
// the soft edge, and clamping to the bitmap means a shape wholly outside runs no loop. Subtracting
// grow from the distance moves the outline outward by that many pixels.
void Painter::Fill(Vec2 min, Vec2 max, const std::function<float(Vec2)>& dist, const Paint& paint,
                   float grow) {
    const int x0 = std::max(0, int(std::floor(min.x - grow - 1.f)));
    const int y0 = std::max(0, int(std::floor(min.y - grow - 1.f)));
    const int x1 = std::min(img.width - 1, int(std::ceil(max.x + grow + 1.f)));
    const int y1 = std::min(img.height - 1, int(std::ceil(max.y + grow + 1.f)));
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = img.rgba.data() + std::size_t(y) * std::size_t(img.width) * 4u;
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            const float d = dist(p) - grow;
            // The edge fades over one pixel: distance -0.5 is full cover, 0 is half and 0.5 is
            // none.
            const float cover = std::clamp(0.5f - d, 0.f, 1.f);
            if (cover <= 0.f) continue;
            Blend(row + std::size_t(x) * 4u, paint(p), cover);
        }
    }
}

void Painter::Circle(Vec2 c, float r, const Paint& paint, float grow) {
    Fill(
        c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return sdf::Circle(p, c, r); }, paint, grow);
}

// Measures in a space where the ellipse is a unit circle, then scales by the shorter radius. This
// is an approximation: with radii 20 and 10, a point 2 pixels beyond the long end reads as 1. Both
// radii must be above zero, as they are divisors.
void Painter::Ellipse(Vec2 c, Vec2 radii, const Vec4& colour) {
    const float k = std::min(radii.x, radii.y);
    Fill(
        c - radii, c + radii,
        [=](Vec2 p) {
            const Vec2 q = (p - c) / radii;
            return (glm::length(q) - 1.f) * k;
        },
        Solid(colour));
}

// r runs to the middle of the band: r = 10 with width 4 covers 8 to 12.
void Painter::Ring(Vec2 c, float r, float width, const Vec4& colour) {
    Fill(
        c - Vec2(r + width), c + Vec2(r + width),
        [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - width * 0.5f; }, Solid(colour));
}

void Painter::RoundRect(Vec2 min, Vec2 max, float radius, const Paint& paint, float grow) {
    Fill(
        min, max, [=](Vec2 p) { return sdf::RoundRect(p, min, max, radius); }, paint, grow);
}

void Painter::Line(Vec2 a, Vec2 b, float width, const Vec4& colour) {
    const float h = width * 0.5f;
    Fill(
        glm::min(a, b) - Vec2(h), glm::max(a, b) + Vec2(h), [=](Vec2 p) { return sdf::Segment(p, a, b, h); },
        Solid(colour));
}

namespace {

// Crossings of a horizontal line with the polygon's edges, sorted (even-odd spans between pairs).
void Crossings(std::span<const Vec2> v, float y, std::vector<float>& out) {
    out.clear();
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 a = v[j], b = v[i];
        // An edge includes its lower y and excludes its higher one, so a line through a vertex is
        // counted consistently and crossings come in pairs. Horizontal edges fail both tests,
        // which also keeps the division from a zero height.
        if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
            out.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(out.begin(), out.end());
}

}  // namespace

void Painter::Polygon(std::span<const Vec2> points, const Paint& paint, float grow) {
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& q : points) lo = glm::min(lo, q), hi = glm::max(hi, q);
    // Only pixels near an edge need the exact distance: the others are wholly in or out, known from
    // the row's spans. "Near" is within reach of a crossing on any row that close.
    const int reach = int(std::ceil(grow + 2.f));
    const int y0 = std::max(0, int(std::floor(lo.y - grow - 1.f))),
              y1 = std::min(img.height - 1, int(std::ceil(hi.y + grow + 1.f)));
    const int x0 = std::max(0, int(std::floor(lo.x - grow - 1.f))),
              x1 = std::min(img.width - 1, int(std::ceil(hi.x + grow + 1.f)));
    // Must come before the allocation: a polygon outside the picture can make the row count
    // negative, which would turn into a huge unsigned size.
    if (y0 > y1 || x0 > x1) return;
    // Crossings are also kept for reach rows above and below the painted range, so index 0 stands
    // for row y0 - reach. With grow = 0, reach is 2.
    std::vector<std::vector<float>> rows(std::size_t(y1 - y0 + 1 + 2 * reach));
    for (int y = y0 - reach; y <= y1 + reach; ++y)
        Crossings(points, float(y) + 0.5f, rows[std::size_t(y - y0 + reach)]);
    std::vector<std::pair<float, float>> near;
    for (int y = y0; y <= y1; ++y) {
        near.clear();
        // Neighbouring rows' crossings are widened by reach on both sides, which marks the pixels
        // whose distance has to be measured.
        for (int k = -reach; k <= reach; ++k)
            for (float c : rows[std::size_t(y + k - y0 + reach)])
                near.emplace_back(c - float(reach), c + float(reach));
        // Horizontal-ish edges between rows have no crossing nearby: a row whose neighbours differ in
        // crossings count as near over their whole span.
        std::sort(near.begin(), near.end());
        const std::vector<float>& here = rows[std::size_t(y - y0 + reach)];
        std::uint8_t* row = img.rgba.data() + std::size_t(y) * std::size_t(img.width) * 4u;
        // Both indices only move forward along the row. That works because the near intervals have
        // equal width, so sorting by their start also sorts their ends.
        std::size_t ni = 0, ci = 0;
        bool inside = false;
        for (int x = x0; x <= x1; ++x) {
            // Passing a crossing toggles inside, so this state must be updated even for pixels
            // that end up measured exactly.
            const float px = float(x) + 0.5f;
            while (ci < here.size() && here[ci] <= px) inside = !inside, ++ci;
            while (ni < near.size() && near[ni].second < px) ++ni;
            bool isNear = false;
            for (std::size_t k = ni; k < near.size() && near[k].first <= px; ++k)
                if (near[k].second >= px) {
                    isNear = true;
                    break;
                }
            float cover;
            if (isNear) {
                const float d = sdf::Polygon({px, float(y) + 0.5f}, points) - grow;
                cover = std::clamp(0.5f - d, 0.f, 1.f);
            } else {
                cover = inside ? 1.f : 0.f;
            }
            if (cover <= 0.f) continue;
            const Vec4 c = paint({px, float(y) + 0.5f});
            Blend(row + std::size_t(x) * 4u, c, cover);
        }
    }
}

// Starts straight up, as y points down, and alternates outer and inner corners: five points give
// ten corners, 36 degrees apart.
std::vector<Vec2> Painter::StarPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -engine::math::kPi / 2.f + float(i) * engine::math::kPi / float(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    return v;
}

void Painter::Star(Vec2 c, float outer, float inner, const Vec4& colour, int points, float grow) {
    const auto v = StarPoints(c, outer, inner, points);
    Polygon(v, colour, grow);
}

// Angles are in degrees and grow clockwise on screen. One line is drawn per 6 degrees, at least
// two in total, so 90 degrees takes 15; the round caps close the joints.
void Painter::Arc(Vec2 c, float r, float a0, float a1, float width, const Vec4& colour) {
    const int steps = std::max(2, int(std::abs(a1 - a0) / 6.f));
    Vec2 prev;
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * float(i) / float(steps)) * engine::math::kDeg2Rad;
        const Vec2 q(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
        if (i > 0) Line(prev, q, width, colour);
        prev = q;
    }
}

namespace {

// Strokes of each glyph in a 0..1 box (x right, y down), drawn as round-capped segments.
struct Stroke {
    float x0, y0, x1, y1;
};
// The arrays are static so that the returned span stays valid after the call. An unknown character
// yields no strokes.
std::span<const Stroke> GlyphStrokes(char ch) {
    static const Stroke d0[] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}};
    static const Stroke d1[] = {{0.5f, 0, 0.5f, 1}, {0.5f, 0, 0.2f, 0.25f}};
    static const Stroke d2[] = {
        {0, 0, 1, 0}, {1, 0, 1, 0.5f}, {1, 0.5f, 0, 0.5f}, {0, 0.5f, 0, 1}, {0, 1, 1, 1}};
    static const Stroke d3[] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {0.2f, 0.5f, 1, 0.5f}, {0, 1, 1, 1}};
    static const Stroke d4[] = {{0, 0, 0, 0.55f}, {0, 0.55f, 1, 0.55f}, {0.8f, 0, 0.8f, 1}};
    static const Stroke d5[] = {
        {1, 0, 0, 0}, {0, 0, 0, 0.5f}, {0, 0.5f, 1, 0.5f}, {1, 0.5f, 1, 1}, {1, 1, 0, 1}};
    static const Stroke d6[] = {
        {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 0.5f, 0, 0.5f}};
    static const Stroke d7[] = {{0, 0, 1, 0}, {1, 0, 0.4f, 1}};
    static const Stroke d8[] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}, {0, 0.5f, 1, 0.5f}};
    static const Stroke d9[] = {
        {1, 0.5f, 0, 0.5f}, {0, 0.5f, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}};
    static const Stroke plus[] = {{0.5f, 0.15f, 0.5f, 0.85f}, {0.15f, 0.5f, 0.85f, 0.5f}};
    static const Stroke x[] = {{0.1f, 0.1f, 0.9f, 0.9f}, {0.9f, 0.1f, 0.1f, 0.9f}};
    switch (ch) {
        case '0':
            return d0;
        case '1':
            return d1;
        case '2':
            return d2;
        case '3':
            return d3;
        case '4':
            return d4;
        case '5':
            return d5;
        case '6':
            return d6;
        case '7':
            return d7;
        case '8':
            return d8;
        case '9':
            return d9;
        case '+':
            return plus;
        case 'x':
            return x;
        default:
            return {};
    }
}

}  // namespace

// The text is centred on both axes. At height 100 a digit is 55 wide and the gap 28, so two digits
// take 138 and start 69 left of the centre. Strokes reach half their width beyond that box.
void Painter::Digits(std::string_view text, Vec2 centre, float height, float stroke, const Vec4& colour) {
    const float w = height * 0.55f, gap = height * 0.28f;
    // The size test keeps an empty text from wrapping the unsigned subtraction.
    const float total = float(text.size()) * w + float(text.size() > 0 ? text.size() - 1 : 0) * gap;
    float x = centre.x - total * 0.5f;
    const float y = centre.y - height * 0.5f;
    for (char ch : text) {
        for (const Stroke& s : GlyphStrokes(ch))
            Line({x + s.x0 * w, y + s.y0 * height}, {x + s.x1 * w, y + s.y1 * height}, stroke, colour);
        // The position advances even when a character has no strokes, so an unknown one leaves a
        // blank of normal width.
        x += w + gap;
    }
}

}  // namespace game
