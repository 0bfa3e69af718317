/*
 * Draws the icons and panel skins in code and serves them through the shared LookAssets cache at
 * two levels. The image functions cache a bitmap, painted by DrawIcon or MakePanel; the texture
 * functions cache a texture made from that same bitmap under another key prefix. So an icon's
 * bitmap and texture of one size come from a single painting. The texture factory calls back into
 * the cache for the bitmap, so the cache must allow a request while it is serving another.
 */
#include "game/content/UiSkin.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/core/StartupProfile.h"
#include "game/content/LookAssets.h"
#include "game/content/LookPalette.h"
#include "game/content/Painter.h"
#include "game/content/Sticker.h"

namespace game {

using engine::Vec2;
using engine::Vec4;
namespace p = palette;

// The table follows the enum's order, and the names go into the cache keys, so a repeated name
// would make two icons share one picture. An entry left out puts a null pointer at the end, which
// string building cannot take. A value outside the icons, kCount included, gives an empty string.
const char* ToName(UiIcon icon) {
    static constexpr std::array<const char*, int(UiIcon::kCount)> names{
        "normicoin",  "brunzicoin",  "energy",       "star",      "starEmpty", "lock",
        "hyperSpeed", "freezeRival", "ballTeleport", "wallBlock", "giantGoal", "play",
        "pause",      "settings",    "soundOn",      "soundOff"};
    const int i = int(icon);
    return i >= 0 && i < int(UiIcon::kCount) ? names[std::size_t(i)] : "";
}

namespace {

// Icons are drawn on a 100-unit grid in the interface's sticker look.
using Icon = Sticker;

void DrawIcon(UiIcon icon, Painter& painter, float size) {
    Icon I{painter, size / 100.f};
    switch (icon) {
        case UiIcon::normicoin:
            I.Disc(50, 50, 40, p::gold);
            painter.Ring(I.P(50, 50), 30 * I.k, 4 * I.k, Shade(p::gold, 0.75f));
            I.Star(50, 51, 18, Shade(p::gold, 1.2f), false);
            I.Shine(36, 30, 10, 0.55f);
            break;
        case UiIcon::brunzicoin:
            I.Disc(50, 50, 40, p::purple);
            I.Poly({{50, 24}, {72, 42}, {50, 78}, {28, 42}}, p::sky, false);
            I.Poly({{50, 24}, {60, 42}, {50, 78}, {40, 42}}, Shade(p::sky, 1.25f), false);
            I.Stroke(28, 42, 72, 42, 3, Shade(p::sky, 0.7f));
            I.Shine(36, 30, 10, 0.55f);
            break;
        case UiIcon::energy:
            I.Poly({{58, 6}, {22, 56}, {46, 56}, {38, 94}, {78, 40}, {54, 40}}, p::yellow);
            break;
        case UiIcon::star:
            I.Star(50, 54, 44, p::yellow);
            break;
        case UiIcon::starEmpty:
            I.Star(50, 54, 44, Shade(p::uiPanel, 0.8f));
            I.Star(50, 54, 28, Shade(p::uiPanel, 0.6f), false);
            break;
        case UiIcon::lock:
            // The shackle goes first so the body, whose top is at y = 40, covers its open ends at
            // y = 42. Widths 16 and 9 leave 3.5 units of ink on each side.
            painter.Arc(I.P(50, 42), 20 * I.k, 180, 360, 16 * I.k, p::ink);
            painter.Arc(I.P(50, 42), 20 * I.k, 180, 360, 9 * I.k, p::grey);
            I.Box(22, 40, 78, 90, 10, p::gold);
            I.Disc(50, 60, 7, p::ink, false);
            I.Box(47, 60, 53, 76, 3, p::ink, false);
            break;
        case UiIcon::hyperSpeed:
            for (int i = 0; i < 3; ++i)
                I.Stroke(8, 34 + 16.f * float(i), 34, 34 + 16.f * float(i), 7, Vec4(1, 1, 1, 0.9f));
            I.Poly({{62, 6}, {30, 54}, {52, 54}, {44, 94}, {82, 40}, {60, 40}}, p::orange);
            break;
        case UiIcon::freezeRival:
            I.Disc(50, 50, 42, p::sky);
            for (int i = 0; i < 3; ++i) {
                const float a = float(i) * 60.f * engine::math::kDeg2Rad;
                const float dx = std::cos(a) * 30.f, dy = std::sin(a) * 30.f;
                I.Stroke(50 - dx, 50 - dy, 50 + dx, 50 + dy, 7, p::white);
                // Barbs start at 0.62 of each arm, 18.6 units from the centre, and spread 0.9
                // radians to either side of it. The sign s mirrors them for the opposite end, so
                // both pairs point outwards.
                for (float s : {-1.f, 1.f}) {
                    const float ex = 50 + s * dx * 0.62f, ey = 50 + s * dy * 0.62f;
                    const float b = a + s * 0.0f;
                    const float ox = std::cos(b + 0.9f) * 9.f, oy = std::sin(b + 0.9f) * 9.f;
                    const float px = std::cos(b - 0.9f) * 9.f, py = std::sin(b - 0.9f) * 9.f;
                    I.Stroke(ex, ey, ex + s * ox, ey + s * oy, 5, p::white);
                    I.Stroke(ex, ey, ex + s * px, ey + s * py, 5, p::white);
                }
            }
            break;
        case UiIcon::ballTeleport:
            // Two arcs of 130 degrees leave gaps of 50, where the two arrowheads sit.
            painter.Arc(I.P(50, 50), 40 * I.k, 200, 330, 8 * I.k, p::purple);
            painter.Arc(I.P(50, 50), 40 * I.k, 20, 150, 8 * I.k, p::purple);
            I.Poly({{86, 40}, {96, 62}, {74, 56}}, p::purple, false);
            I.Poly({{14, 60}, {4, 38}, {26, 44}}, p::purple, false);
            I.Disc(50, 50, 24, p::white);
            for (int i = 0; i < 5; ++i) {
                // Starts at -90 degrees, the top, as y grows downwards: the first spot is at (50,
                // 36), the rest 72 degrees apart.
                const float a = (-90.f + 72.f * float(i)) * engine::math::kDeg2Rad;
                painter.Circle(I.P(50 + std::cos(a) * 14.f, 50 + std::sin(a) * 14.f), 5 * I.k, p::ink);
            }
            painter.Circle(I.P(50, 50), 6 * I.k, p::ink);
            break;
        case UiIcon::wallBlock:
            for (int row = 0; row < 4; ++row)
                for (int c = 0; c < 3; ++c) {
                    const float off = row % 2 == 0 ? 0.f : 13.f;
                    const float x0 = 10 + off + 27.f * float(c) - (row % 2 ? 13.f : 0.f);
                    I.Box(std::max(8.f, x0), 14 + 19.f * float(row), std::min(92.f, x0 + 26.f),
                          31 + 19.f * float(row), 3, p::red);
                }
            break;
        case UiIcon::giantGoal:
            I.Box(14, 30, 86, 86, 4, p::white);
            I.Box(22, 38, 78, 86, 2, Shade(p::uiPanel, 0.9f), false);
            for (int i = 0; i < 4; ++i)
                I.Stroke(28 + 14.f * float(i), 40, 28 + 14.f * float(i), 84, 2, Vec4(1, 1, 1, 0.5f));
            for (int i = 0; i < 3; ++i)
                I.Stroke(24, 50 + 12.f * float(i), 76, 50 + 12.f * float(i), 2, Vec4(1, 1, 1, 0.5f));
            // Drawn last, so the arrow and its ink lie over the crossbar.
            I.Poly({{50, 2}, {66, 22}, {56, 22}, {56, 30}, {44, 30}, {44, 22}, {34, 22}}, p::lime);
            break;
        case UiIcon::play:
            I.Poly({{30, 16}, {84, 50}, {30, 84}}, p::uiGo);
            break;
        case UiIcon::pause:
            I.Box(22, 16, 42, 84, 7, p::white);
            I.Box(58, 16, 78, 84, 7, p::white);
            break;
        case UiIcon::settings: {
            std::vector<Vec2> gear;
            for (int i = 0; i < 48; ++i) {
                const float a = float(i) / 48.f * 2.f * engine::math::kPi;
                // Six points, 7.5 degrees apart, make one tooth: three at radius 42, then three at
                // 32. 48 / 6 gives eight teeth.
                const float tooth = std::fmod(float(i), 6.f) < 3.f ? 42.f : 32.f;
                gear.emplace_back(50 + std::cos(a) * tooth, 50 + std::sin(a) * tooth);
            }
            std::vector<Vec2> scaled;
            for (Vec2 q : gear) scaled.push_back(I.P(q.x, q.y));
            // Poly takes only a written-out list, so the computed outline goes to the painter
            // directly, ink first. The gradient ends 8 and 92 are 50 minus and plus the outer
            // radius 42.
            painter.Polygon(scaled, Painter::Solid(p::ink), 4 * I.k);
            painter.Polygon(
                scaled, Painter::Vertical(Shade(p::grey, 1.2f), Shade(p::grey, 0.85f), 8 * I.k, 92 * I.k));
            I.Disc(50, 50, 14, p::uiPanel);
            break;
        }
        case UiIcon::soundOn:
        case UiIcon::soundOff:
            I.Poly({{10, 38}, {28, 38}, {50, 18}, {50, 82}, {28, 62}, {10, 62}}, p::white);
            if (icon == UiIcon::soundOn) {
                painter.Arc(I.P(52, 50), 18 * I.k, -50, 50, 7 * I.k, p::white);
                painter.Arc(I.P(52, 50), 32 * I.k, -50, 50, 7 * I.k, p::white);
            } else {
                // Both ink strokes come before both red ones; done in pairs, the second stroke's
                // ink would cut across the first red stroke.
                I.Stroke(62, 34, 90, 66, 12, p::ink);
                I.Stroke(90, 34, 62, 66, 12, p::ink);
                I.Stroke(62, 34, 90, 66, 7, p::uiStop);
                I.Stroke(90, 34, 62, 66, 7, p::uiStop);
            }
            break;
        case UiIcon::kCount:
            break;
    }
}

}  // namespace

const engine::Bitmap& UiIconImage(UiIcon icon, int size) {
    const engine::StartupProfile::Scope profile("icons");
    // The size is part of the key, so each size is painted anew rather than scaled. The profile
    // scope above opens on cached requests too.
    return LookAssets::Shared().Bitmap(
        std::string("UiIconImage:") + ToName(icon) + ":" + std::to_string(size), [&] {
            engine::Bitmap img;
            img.Resize(size, size, {0, 0, 0, 0});
            Painter painter(img);
            DrawIcon(icon, painter, float(size));
            return img;
        });
}

std::shared_ptr<engine::Texture> UiIconTexture(UiIcon icon, int size) {
    const std::string key = std::string("UiIcon:") + ToName(icon) + ":" + std::to_string(size);
    return LookAssets::Shared().Texture(
        key, [&] { return engine::Texture::FromBitmap(key, UiIconImage(icon, size)); });
}

namespace {

// Paints a 64-pixel square for nine-slice drawing. With 24 texels kept on each edge only the
// middle 16 stretch, so the gloss, ending at y = 22, and the lip, below the face, keep their
// height.
engine::Bitmap MakePanel(UiPanelStyle style) {
    const int n = 64;
    engine::Bitmap img;
    img.Resize(n, n, {0, 0, 0, 0});
    Painter pt(img);
    Vec4 face = p::uiPanel;
    float radius = 20.f;
    // Buttons, badge and tab stay raised; the two panel styles turn it off for a thinner lip and a
    // fainter gloss.
    bool raised = true;
    switch (style) {
        case UiPanelStyle::panel:
            raised = false;
            break;
        case UiPanelStyle::panelLight:
            face = Hex(0xF2F5FF), raised = false;
            break;
        case UiPanelStyle::buttonGreen:
            face = p::uiGo;
            break;
        case UiPanelStyle::buttonBlue:
            face = p::uiPanelLight;
            break;
        case UiPanelStyle::buttonRed:
            face = p::uiStop;
            break;
        case UiPanelStyle::buttonYellow:
            face = p::uiAccent;
            break;
        case UiPanelStyle::badge:
            face = p::red, radius = 30.f;
            break;
        case UiPanelStyle::tab:
            face = Shade(p::uiPanel, 1.25f), radius = 14.f;
            break;
        case UiPanelStyle::kCount:
            break;
    }
    // A raised face ends at y = 54 and shows 6 pixels of lip; a flat one ends at 58 and shows 2.
    const float depth = raised ? 6.f : 2.f;
    // Outline, the darker lip under the face (a pressed-in edge for buttons), the face, a gloss.
    pt.RoundRect({1, 1}, {63, 63}, radius, p::ink);
    // Three pixels in from the ink's edge with a radius 3 smaller, so the rim keeps an even width
    // round the corners.
    pt.RoundRect({4, 4}, {60, 60}, radius - 3.f, Shade(face, 0.7f));
    pt.RoundRect({4, 4}, {60, 60 - depth}, radius - 3.f,
                 Painter::Vertical(Shade(face, 1.12f), Shade(face, 0.95f), 4, 60 - depth));
    pt.RoundRect({9, 7}, {55, 22}, 9.f, Vec4(1, 1, 1, raised ? 0.28f : 0.12f));
    return img;
}

}  // namespace

const engine::Bitmap& UiPanelImage(UiPanelStyle style) {
    const engine::StartupProfile::Scope profile("icons");
    return LookAssets::Shared().Bitmap("UiPanelImage:" + std::to_string(int(style)),
                                       [&] { return MakePanel(style); });
}

UiNineSlice UiPanel(UiPanelStyle style) {
    UiNineSlice s;
    const std::string key = "UiPanel:" + std::to_string(int(style));
    s.texture = LookAssets::Shared().Texture(key, [&] {
        auto t = engine::Texture::FromBitmap(key, UiPanelImage(style));
        // Set inside the factory, so the cached texture carries it before any caller gets hold of
        // it.
        t->hasMipmaps = false;
        return t;
    });
    s.borderTexels = 24.f;
    return s;
}

// The first call loads the font, and the language makes other threads wait for that. Whatever the
// load gives is kept, so a null result would not be tried again. Callers share ownership of the
// one font.
std::shared_ptr<engine::Font> UiDisplayFont() {
    // Kept to the end of the process: its atlas must not be released during static destruction.
    static auto* font = new std::shared_ptr<engine::Font>(engine::Font::LoadDisplayFont());
    return *font;
}

}  // namespace game
