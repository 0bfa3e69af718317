/*
 * Paints the season map's pictures in code: the landscape behind the levels, the level tokens, the
 * stars and the power-up icons. The public functions paint into a bitmap on first use, register it
 * as a texture and keep the sprite in a static, so later calls for the same picture return at
 * once. The landscape is built in layers, and the smoothed path is worked out before them because
 * the scenery keeps clear of it and the path strokes follow it.
 */
#include "game/scenes/SeasonMapArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/Painter.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr Vec4 MapRgb(int r, int g, int b, float a = 1.f) {
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, a};
}

engine::Sprite Register(const engine::Bitmap& bmp, std::string name) {
    auto texture = engine::Texture::FromBitmap(name, bmp);
    return engine::UiTextures::SpriteFor(texture, std::move(name));
}

/// The path through the levels as a smooth line (Catmull-Rom through the centres).
std::vector<Vec2> SmoothPath(std::span<const Vec2> pts) {
    // Each stretch gives 12 points from its first centre on (t = 0 yields p1 exactly); its end
    // comes from the next stretch, and the last centre is added after the loop. Three centres give
    // 2 x 12 + 1 = 25 points. Fewer than two come back as they are.
    std::vector<Vec2> out;
    if (pts.size() < 2) return {pts.begin(), pts.end()};
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // At either end of the path the missing neighbour is replaced by the end point itself.
        const Vec2 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        const Vec2 p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        for (int s = 0; s < 12; ++s) {
            const float t = float(s) / 12.f, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                                  (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3));
        }
    }
    out.push_back(pts.back());
    return out;
}

// Projects p on each segment, with t clamped so that the nearest point stays between the ends; a
// segment of length zero counts as its start point. A path of fewer than two points gives 1e9, so
// scenery may then stand anywhere.
float DistanceToPath(Vec2 p, const std::vector<Vec2>& path) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = path[i], b = path[i + 1], ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

void PaintMeadow(engine::Bitmap& bmp) {
    // Mown stripes across the whole map, darker towards the top (the later, harder levels).
    for (int y = 0; y < bmp.height; ++y) {
        const float depth = float(y) / float(std::max(1, bmp.height - 1));
        const bool isStripe = (y / 24) % 2 == 0;
        const Vec4 base = glm::mix(MapRgb(58, 122, 64), MapRgb(104, 178, 82), depth);
        const Vec4 c = isStripe ? base * Vec4(1.06f, 1.06f, 1.06f, 1.f) : base;
        const engine::Color32 c32 = engine::ToColor32(glm::clamp(c, Vec4(0.f), Vec4(1.f)));
        for (int x = 0; x < bmp.width; ++x) bmp.Set(x, y, c32);
    }
}

/// Its own small generator: the scenery is the same on every run and draws nothing from the game's.
struct SceneryDraws {
    std::uint32_t state = 1811u;
    float Range(float lo, float hi) {
        // The state wraps at 32 bits and its upper 24 bits become a fraction from 0 to just under
        // 1. The first draw from 1811 is about 0.938, so Range(0, 100) would give about 93.8.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
    }
};

void PaintScenery(Painter& p, const std::vector<Vec2>& path, Vec2 size) {
    SceneryDraws rng;
    // Ponds first, then flowers, then trees, each kept off the path.
    for (int i = 0; i < int(size.y / 420.f); ++i) {
        // Braces evaluate from left to right, so x is drawn before y on every compiler. The radii
        // are drawn before the distance test too: a rejected pond uses as many draws as a painted
        // one, and a changed path does not shift the others.
        const Vec2 c{rng.Range(20.f, size.x - 20.f), rng.Range(80.f, size.y - 80.f)};
        const Vec2 r{rng.Range(26.f, 46.f), rng.Range(16.f, 26.f)};
        if (DistanceToPath(c, path) < r.x + 40.f) continue;
        p.Ellipse(c, r + Vec2(4.f), MapRgb(206, 190, 128));
        p.Ellipse(c, r, MapRgb(64, 150, 214));
        p.Ellipse(c + Vec2(-r.x * 0.3f, -r.y * 0.3f), r * 0.35f, MapRgb(150, 210, 245, 0.8f));
    }
    const Vec4 petals[] = {MapRgb(255, 240, 120), MapRgb(255, 160, 190), MapRgb(255, 255, 255)};
    for (int i = 0; i < int(size.y / 8.f); ++i) {
        const Vec2 c{rng.Range(4.f, size.x - 4.f), rng.Range(4.f, size.y - 4.f)};
        if (DistanceToPath(c, path) < 30.f) continue;
        p.Circle(c, 2.2f, petals[i % 3]);
    }
    for (int i = 0; i < int(size.y / 34.f); ++i) {
        const Vec2 c{rng.Range(10.f, size.x - 10.f), rng.Range(30.f, size.y - 10.f)};
        const float r = rng.Range(10.f, 18.f);
        if (DistanceToPath(c, path) < r + 34.f) continue;
        p.Ellipse(c + Vec2(r * 0.35f, r * 0.8f), {r * 1.05f, r * 0.45f}, MapRgb(20, 50, 24, 0.35f));
        p.Circle(c, r + 2.f, MapRgb(24, 60, 32));
        p.Circle(c, r, MapRgb(46, 110, 52));
        p.Circle(c + Vec2(-r * 0.3f, -r * 0.35f), r * 0.5f, MapRgb(86, 160, 78));
    }
}

void PaintStadium(Painter& p, Vec2 size) {
    // The season's final stands at the top: a small stadium seen from above.
    const Vec2 c{size.x * 0.5f, 48.f};
    p.Ellipse(c, {150.f, 44.f}, MapRgb(60, 64, 80));
    p.Ellipse(c, {136.f, 36.f}, MapRgb(220, 70, 60));
    p.Ellipse(c, {110.f, 24.f}, MapRgb(70, 160, 70));
    p.Line(c - Vec2(0.f, 24.f), c + Vec2(0.f, 24.f), 1.5f, MapRgb(240, 240, 240));
    p.Ring(c, 8.f, 1.5f, MapRgb(240, 240, 240));
}

}  // namespace

// size and levelCentres share one unit, and both are divided by kLandscapeScale to get bitmap
// pixels. The meadow must come first because it overwrites every pixel; scenery, stadium and path
// then go on top in that order. Another size paints the picture anew.
engine::Sprite SeasonLandscape(Vec2 size, std::span<const Vec2> levelCentres) {
    static engine::Sprite made;
    static Vec2 madeFor{0.f};
    if (made.IsSet() && madeFor == size) return made;
    const Vec2 px = size / kLandscapeScale;
    engine::Bitmap bmp;
    bmp.Resize(int(px.x), int(px.y));
    std::vector<Vec2> centres;
    for (Vec2 c : levelCentres) centres.push_back(c / kLandscapeScale);
    const std::vector<Vec2> path = SmoothPath(centres);
    PaintMeadow(bmp);
    Painter p(bmp);
    PaintScenery(p, path, px);
    PaintStadium(p, px);
    // The wide brown stroke is finished along the whole path before the lighter one starts; in a
    // single loop each segment's border would cut across the light end of the one before.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        p.Line(path[i], path[i + 1], 22.f, MapRgb(150, 118, 70));
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        p.Line(path[i], path[i + 1], 17.f, MapRgb(226, 196, 136));
    // Dashes down the middle, the way a trodden path shows its ruts.
    for (std::size_t i = 0; i + 1 < path.size(); i += 2)
        p.Line(path[i], path[i + 1], 2.f, MapRgb(200, 166, 104));
    made = Register(bmp, "SeasonLandscape");
    madeFor = size;
    return made;
}

engine::Sprite MapTokenSprite(MapToken token) {
    static engine::Sprite sprites[3];
    // The token's number indexes both sprites and names, so a new MapToken needs a place in each.
    engine::Sprite& s = sprites[int(token)];
    if (s.IsSet()) return s;
    constexpr int n = 192;
    engine::Bitmap bmp;
    bmp.Resize(n, n);
    Painter p(bmp);
    const Vec2 c{n * 0.5f, n * 0.5f};
    const Vec4 face = token == MapToken::blue       ? MapRgb(52, 128, 236)
                      : token == MapToken::training ? MapRgb(150, 150, 158)
                                                    : MapRgb(132, 132, 140);
    const Vec4 rim = token == MapToken::blue ? MapRgb(255, 206, 48) : MapRgb(88, 88, 96);
    // The shadow reaches down to 96 + 8 + 84 = 188 and the dark disc only to 182, so 6 pixels of
    // it show below, still inside the bitmap's 192.
    p.Circle(c + Vec2(0.f, 8.f), 84.f, MapRgb(20, 24, 36, 0.45f));
    p.Circle(c, 86.f, MapRgb(30, 34, 51));
    p.Circle(c, 80.f, rim);
    p.Circle(c, 64.f, face);
    p.Circle(c + Vec2(-16.f, -20.f), 30.f, Vec4(1.f, 1.f, 1.f, 0.18f));
    if (token != MapToken::blue) {
        // A padlock on a locked level.
        p.Arc(c + Vec2(0.f, -6.f), 18.f, 180.f, 360.f, 7.f, MapRgb(60, 60, 70));
        p.RoundRect(c + Vec2(-24.f, -6.f), c + Vec2(24.f, 28.f), 6.f, MapRgb(60, 60, 70));
    }
    const char* names[] = {"map-token-locked", "map-token-blue", "map-token-training"};
    s = Register(bmp, names[int(token)]);
    return s;
}

engine::Sprite MapStarSprite(bool isFilled) {
    static engine::Sprite sprites[2];
    engine::Sprite& s = sprites[isFilled ? 1 : 0];
    if (s.IsSet()) return s;
    constexpr int n = 128;
    engine::Bitmap bmp;
    bmp.Resize(n, n);
    Painter p(bmp);
    // A five-pointed star with a tip up reaches 58 above its centre but only about 47 below it. A
    // centre at 69 instead of 64 evens the margins to about 11 and 12 pixels.
    const Vec2 c{n * 0.5f, n * 0.54f};
    p.Star(c, 58.f, 26.f, MapRgb(30, 34, 51), 5, 4.f);
    p.Star(c, 54.f, 24.f, isFilled ? MapRgb(255, 201, 40) : MapRgb(90, 96, 120));
    if (isFilled) p.Star(c + Vec2(-6.f, -6.f), 22.f, 10.f, MapRgb(255, 240, 160));
    s = Register(bmp, isFilled ? "map-star" : "map-star-slot");
    return s;
}

engine::Sprite MapStarsBadge(int stars) {
    static engine::Sprite sprites[3];
    // Counts out of range are pulled in: 0 gives the badge for 1, and 5 the badge for 3. With k =
    // 2 the first two stars are gold and the third is a grey slot.
    const int k = std::clamp(stars, 1, 3);
    engine::Sprite& s = sprites[k - 1];
    if (s.IsSet()) return s;
    engine::Bitmap bmp;
    bmp.Resize(192, 72);
    Painter p(bmp);
    p.RoundRect({2.f, 6.f}, {190.f, 70.f}, 30.f, MapRgb(30, 34, 51, 0.85f));
    for (int i = 0; i < 3; ++i) {
        const Vec2 c{36.f + 60.f * float(i), 38.f};
        p.Star(c, 26.f, 11.f, i < k ? MapRgb(255, 201, 40) : MapRgb(90, 96, 120));
    }
    s = Register(bmp, "map-stars-" + std::to_string(k));
    return s;
}

engine::Sprite PowerUpPicture(PowerUp powerUp) {
    static engine::Sprite sprites[allPowerUps.size()];
    const auto k = std::size_t(powerUp);
    // Tested before anything is indexed; these cases return a default sprite. faces needs an entry
    // for every number that passes.
    if (k >= allPowerUps.size() || powerUp == PowerUp::none) return {};
    engine::Sprite& s = sprites[k];
    if (s.IsSet()) return s;
    constexpr int n = 192;
    engine::Bitmap bmp;
    bmp.Resize(n, n);
    Painter p(bmp);
    const Vec2 c{n * 0.5f, n * 0.5f};
    const Vec4 ink = MapRgb(30, 34, 51), white = MapRgb(255, 255, 255);
    const Vec4 faces[] = {MapRgb(0, 0, 0),      MapRgb(255, 170, 30), MapRgb(90, 190, 250),
                          MapRgb(170, 90, 230), MapRgb(200, 90, 60),  MapRgb(60, 190, 110)};
    p.Circle(c, 88.f, ink);
    p.Circle(c, 80.f, faces[k]);
    switch (powerUp) {
        case PowerUp::hyperSpeed: {
            const Vec2 bolt[] = {{108, 28}, {62, 104}, {92, 104}, {78, 166}, {132, 82}, {100, 82}, {118, 28}};
            p.Polygon(bolt, white, 0.f);
            break;
        }
        case PowerUp::freezeRival:
            for (int i = 0; i < 3; ++i) {
                const float a = float(i) * 3.14159265f / 3.f;
                const Vec2 d{std::cos(a) * 56.f, std::sin(a) * 56.f};
                p.Line(c - d, c + d, 12.f, white);
            }
            p.Circle(c, 14.f, white);
            break;
        case PowerUp::ballTeleport:
            // Both arcs sweep 280 degrees; 480 runs past 360 to end at 120, so their gaps face
            // different sides.
            p.Arc(c, 50.f, 200.f, 480.f, 12.f, white);
            p.Arc(c, 26.f, 20.f, 300.f, 10.f, white);
            p.Circle(c, 10.f, white);
            break;
        case PowerUp::wallBlock:
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    // The middle row shifts left by 17, half the pitch of 34. Its first brick
                    // would start at 29 and is cut at 40, so it spans 40 to 59.
                    const float x0 = 46.f + float(col) * 34.f + (row % 2 ? -17.f : 0.f);
                    const float y0 = 56.f + float(row) * 28.f;
                    p.RoundRect({std::max(40.f, x0), y0}, {std::min(152.f, x0 + 30.f), y0 + 24.f}, 4.f,
                                white);
                }
            break;
        case PowerUp::giantGoal:
            p.Line({44, 140}, {44, 60}, 12.f, white);
            p.Line({44, 60}, {148, 60}, 12.f, white);
            p.Line({148, 60}, {148, 140}, 12.f, white);
            for (int i = 0; i < 4; ++i)
                p.Line({58.f + 26.f * float(i), 70.f}, {58.f + 26.f * float(i), 136.f}, 3.f, white);
            break;
        case PowerUp::none:
            break;
    }
    s = Register(bmp, std::string("powerup-") + std::string(ToName(powerUp)));
    return s;
}

}  // namespace game
