/*
 * Draws the menu icons from simple shapes on a 100-unit square and hands them out as bitmaps or
 * textures kept by LookAssets. MenuIconTexture takes its pixels from MenuIconImage, which clears a
 * bitmap and lets DrawIcon paint on it through a Sticker that scales the units to the wanted size.
 * The names from ToName become part of the storage keys, so each icon needs its own.
 */
#include "game/content/MenuIcons.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/content/LookAssets.h"
#include "game/content/LookPalette.h"
#include "game/content/Painter.h"
#include "game/content/Sticker.h"

namespace game {

using engine::Vec2;
using engine::Vec4;
namespace p = palette;

// The names follow the order of the enum. A new icon without a name here still compiles but leaves
// a null pointer at the end of the array, which the key building below cannot take. Values outside
// the range give an empty string.
const char* ToName(MenuIcon icon) {
    static constexpr std::array<const char*, int(MenuIcon::kCount)> names{
        "inventory", "shop",   "wheel", "packs",   "profile",   "story",
        "worldCup",  "events", "back",  "credits", "comingSoon"};
    const int i = int(icon);
    return i >= 0 && i < int(MenuIcon::kCount) ? names[std::size_t(i)] : "";
}

namespace {

void DrawWheel(Sticker& s) {
    s.Disc(50, 54, 42, p::white);
    const std::array<Vec4, 4> colours{p::red, p::yellow, p::blue, p::green};
    // Eight wedges of 45 degrees use the four colours twice. They reach 37 units from the centre
    // on a disc of 42, which leaves a white rim of 5.
    for (int i = 0; i < 8; ++i) {
        std::vector<Vec2> wedge{s.P(50, 54)};
        for (int j = 0; j <= 6; ++j) {
            // Six steps of 7.5 degrees make up the 45, so wedge 1 runs from 45 to 90 and ends
            // exactly where wedge 2 begins, leaving no gap.
            const float a = (float(i) * 45.f + float(j) * 7.5f) * engine::math::kDeg2Rad;
            wedge.push_back(s.P(50 + std::cos(a) * 37.f, 54 + std::sin(a) * 37.f));
        }
        s.p.Polygon(wedge, colours[std::size_t(i % 4)]);
    }
    s.Disc(50, 54, 9, p::gold);
    // The pointer comes last because its tip at y = 22 reaches over the wheel, whose top edge is
    // at 12.
    s.Poly({{40, 2}, {60, 2}, {50, 22}}, p::red);
}

// Later shapes cover earlier ones, so the calls in each case run from back to front and their
// order is part of the picture.
void DrawIcon(MenuIcon icon, Painter& painter, float size) {
    Sticker s{painter, size / 100.f};
    switch (icon) {
        case MenuIcon::inventory:
            s.Poly({{32, 12},
                    {42, 12},
                    {50, 20},
                    {58, 12},
                    {68, 12},
                    {94, 32},
                    {82, 50},
                    {72, 43},
                    {72, 90},
                    {28, 90},
                    {28, 43},
                    {18, 50},
                    {6, 32}},
                   p::red);
            // This goes straight to the painter, so position and sizes have to be scaled here.
            painter.Digits("10", s.P(50, 58), 26.f * s.k, 5.f * s.k, p::white);
            break;
        case MenuIcon::shop:
            // The handle's ends at y = 36 disappear behind the bag, which starts at 34.
            s.Arc(50, 36, 17, 180, 360, 7, p::charcoal, false);
            s.Box(16, 34, 84, 92, 9, p::orange);
            s.Star(50, 62, 15, p::yellow, false);
            s.Shine(30, 44, 8, 0.5f);
            break;
        case MenuIcon::wheel:
            DrawWheel(s);
            break;
        case MenuIcon::packs:
            s.Box(42, 16, 90, 88, 8, p::sky);
            s.Box(12, 8, 62, 92, 8, p::purple);
            s.Box(12, 8, 62, 22, 4, Shade(p::purple, 1.35f), false);
            s.Star(37, 56, 17, p::yellow, false);
            break;
        case MenuIcon::profile:
            s.Box(16, 62, 84, 100, 24, p::blue);
            s.Disc(50, 38, 22, p::sand);
            s.Arc(50, 38, 19, 190, 350, 9, p::hairBlack, false);
            painter.Circle(s.P(42, 40), 3.f * s.k, p::ink);
            painter.Circle(s.P(58, 40), 3.f * s.k, p::ink);
            break;
        case MenuIcon::story:
            s.Poly({{6, 22}, {48, 30}, {48, 88}, {6, 80}}, p::offWhite);
            s.Poly({{52, 30}, {94, 22}, {94, 80}, {52, 88}}, p::offWhite);
            for (int i = 0; i < 3; ++i) {
                // Text lines sit at 44, 56 and 68 and tilt by 4 units towards the spine, following
                // the slant of each page.
                const float y = 44.f + 12.f * float(i);
                s.Stroke(14, y - 2, 40, y + 2, 3, p::grey);
                s.Stroke(60, y + 2, 86, y - 2, 3, p::grey);
            }
            s.Stroke(50, 30, 50, 88, 4, p::red);
            break;
        case MenuIcon::worldCup:
            s.Arc(26, 28, 12, 90, 270, 6, p::gold);
            s.Arc(74, 28, 12, -90, 90, 6, p::gold);
            s.Poly({{24, 10}, {76, 10}, {72, 42}, {58, 58}, {42, 58}, {28, 42}}, p::gold);
            s.Box(44, 56, 56, 74, 2, Shade(p::gold, 0.85f));
            s.Box(28, 74, 72, 92, 5, p::brown);
            s.Star(50, 30, 11, Shade(p::gold, 1.3f), false);
            s.Shine(36, 20, 7, 0.5f);
            break;
        case MenuIcon::events:
            s.Box(10, 16, 90, 92, 10, p::white);
            s.Box(10, 16, 90, 38, 10, p::red, false);
            // A second box without corner rounding squares off the lower edge of the red band,
            // leaving only the top corners round.
            s.Box(10, 30, 90, 38, 0, p::red, false);
            s.Stroke(30, 8, 30, 24, 7, p::charcoal);
            s.Stroke(70, 8, 70, 24, 7, p::charcoal);
            painter.Digits("7", s.P(50, 65), 34.f * s.k, 7.f * s.k, p::ink);
            break;
        case MenuIcon::back:
            s.Poly({{6, 50}, {44, 14}, {44, 35}, {92, 35}, {92, 65}, {44, 65}, {44, 86}}, p::white);
            break;
        case MenuIcon::credits:
            s.Poly({{30, 56}, {44, 62}, {36, 96}, {26, 86}, {16, 90}}, p::red);
            s.Poly({{70, 56}, {56, 62}, {64, 96}, {74, 86}, {84, 90}}, p::red);
            s.Star(50, 42, 36, p::yellow);
            break;
        case MenuIcon::comingSoon:
            s.Poly({{28, 16}, {72, 16}, {55, 50}, {72, 84}, {28, 84}, {45, 50}}, Mix(p::sky, p::white, 0.5f));
            s.Poly({{36, 24}, {64, 24}, {50, 46}}, p::sand, false);
            s.Poly({{50, 62}, {66, 80}, {34, 80}}, p::sand, false);
            // The bars overlap the glass by 2 units at each end, hiding its flat edges.
            s.Box(18, 6, 82, 18, 5, p::brown);
            s.Box(18, 82, 82, 94, 5, p::brown);
            break;
        case MenuIcon::kCount:
            break;
    }
}

}  // namespace

// The size is part of the key, so the same icon at 64 and 128 pixels is drawn and kept separately.
// The returned reference points to the stored bitmap, not to the local img.
const engine::Bitmap& MenuIconImage(MenuIcon icon, int size) {
    return LookAssets::Shared().Bitmap(
        std::string("MenuIconImage:") + ToName(icon) + ":" + std::to_string(size), [&] {
            engine::Bitmap img;
            img.Resize(size, size, {0, 0, 0, 0});
            Painter painter(img);
            DrawIcon(icon, painter, float(size));
            return img;
        });
}

// The prefix differs from the one used for bitmaps, and the same key also names the texture.
std::shared_ptr<engine::Texture> MenuIconTexture(MenuIcon icon, int size) {
    const std::string key = std::string("MenuIcon:") + ToName(icon) + ":" + std::to_string(size);
    return LookAssets::Shared().Texture(
        key, [&] { return engine::Texture::FromBitmap(key, MenuIconImage(icon, size)); });
}

}  // namespace game
