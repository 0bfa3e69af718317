/*
 * Paints three families of pictures into bitmaps and hands them out as textures. Each texture
 * function joins a family prefix and the name into a key and passes it, with a size and a draw
 * function, to Made, which asks the shared LookAssets cache and supplies the factory that paints.
 * The draw functions choose by name and end in a fallback, so an unknown name still yields a
 * picture. Within a picture the order of calls is the layering: later shapes cover earlier ones.
 */
#include "game/content/StoryPictures.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/content/LookAssets.h"
#include "game/content/LookPalette.h"
#include "game/content/Painter.h"

namespace game {

namespace {

namespace p = palette;

// These lists feed the name functions and the log check; the pictures are chosen in DrawBackground
// and LookOf. A name added here without a branch there gets the fallback picture and no log line.
constexpr std::array<std::string_view, 4> kBackgrounds{"barrio", "vestuario", "estadio", "podio"};
constexpr std::array<std::string_view, 6> kCharacters{"leo",     "abuela", "entrenadora",
                                                      "vikingo", "rival",  "mister"};
// The shapes below sit mostly at fixed pixel positions for these sizes, so changing a size crops
// or pads a picture rather than scaling it.
constexpr int kBgW = 1024, kBgH = 512, kCharW = 256, kCharH = 384, kBadge = 256;

template <std::size_t N>
bool Known(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// A comic panel: sky, a setting and heavy ink, with halftone dots so it reads as printed.
void DrawBackground(Painter& pt, std::string_view name) {
    const float w = float(kBgW), h = float(kBgH);
    if (name == "vestuario") {
        // A distance of -1 everywhere counts as inside, so the whole rectangle takes the gradient.
        pt.Fill(
            {0, 0}, {w, h}, [](Vec2) { return -1.f; }, Painter::Vertical(Hex(0x8FB8DE), Hex(0x5C7FA8), 0, h));
        for (int i = 0; i < 7; ++i) {  // lockers
            const float x = 40.f + float(i) * 140.f;
            pt.RoundRect({x - 4, 96}, {x + 124, 404}, 10, p::ink);
            pt.RoundRect({x, 100}, {x + 120, 400}, 8, i % 2 ? Hex(0xE8383D) : Hex(0x2B6FD8));
            pt.Line({x + 96, 230}, {x + 96, 270}, 8, p::ink);
        }
        pt.RoundRect({0, 400}, {w, h}, 0, Hex(0xC9A66B));
        pt.RoundRect({60, 360}, {w - 60, 400}, 10, Hex(0x8A5A2B));  // bench
    } else if (name == "estadio" || name == "podio") {
        pt.Fill(
            {0, 0}, {w, h}, [](Vec2) { return -1.f; },
            Painter::Vertical(Hex(0x1E2A6E), Hex(0x4A64C9), 0, h * 0.6f));
        // Spaced 27 apart with radius 16, the heads overlap into a row. The remainder is a
        // repeatable jitter of 0 to 22: i = 1 gives 37 % 23 = 14, so y = 204. The lowest edge is
        // 212 + 16 = 228, just above the ink strip.
        for (int i = 0; i < 40; ++i)  // the crowd
            pt.Circle({float(i) * 27.f + 8.f, 190.f + float((i * 37) % 23)}, 16,
                      i % 3 == 0 ? p::red : (i % 3 == 1 ? p::yellow : p::white));
        pt.RoundRect({0, 230}, {w, 250}, 0, p::ink);
        pt.Fill(
            {0, 250}, {w, h}, [](Vec2) { return -1.f; },
            Painter::Vertical(Hex(0x3DCB5C), Hex(0x1F8A3A), 250, h));
        for (int i = 0; i < 4; ++i)
            pt.Circle({120.f + float(i) * 260.f, 60.f}, 26, Hex(0xFFF3B0));  // floodlights
        if (name == "podio") {
            pt.RoundRect({380, 340}, {644, h}, 6, p::ink);
            pt.RoundRect({386, 346}, {638, h}, 4, Hex(0xFFD23F));
            pt.Star({512, 420}, 44, 18, p::white);
        } else {
            pt.RoundRect({440, 300}, {584, 380}, 4, p::white);  // a goal
            pt.RoundRect({448, 308}, {576, 380}, 2, Hex(0x2A9446));
        }
    } else {  // "barrio" and stand-ins
        pt.Fill(
            {0, 0}, {w, h}, [](Vec2) { return -1.f; }, Painter::Vertical(Hex(0xFFC46B), Hex(0xFF8A5C), 0, h));
        pt.Circle({820, 110}, 60, Hex(0xFFF0A8));
        for (int i = 0; i < 8; ++i) {  // houses
            const float x = float(i) * 130.f, top = 170.f + float((i * 53) % 70);
            pt.RoundRect({x - 4, top - 4}, {x + 124, 420}, 6, p::ink);
            pt.RoundRect({x, top}, {x + 120, 420}, 4, i % 2 ? Hex(0xE8C39E) : Hex(0xD98C6A));
            pt.RoundRect({x + 30, top + 40}, {x + 60, top + 80}, 3, Hex(0x5C7FA8));
        }
        pt.RoundRect({0, 420}, {w, h}, 0, Hex(0x9AA0B0));
        pt.Circle({300, 440}, 22, p::white);  // the ball against the wall
        pt.Ring({300, 440}, 22, 5, p::ink);
    }
    // Rows lie 24 apart and every other one starts 12 further right: y = 8 starts at x = 8, y = 32
    // at 20, y = 56 at 8 again. They come after the scene so the dots tint all of it.
    for (float y = 8.f; y < h; y += 24.f)  // halftone
        for (float x = std::fmod(y, 48.f) < 24.f ? 8.f : 20.f; x < w; x += 24.f)
            pt.Circle({x, y}, 2.2f, Vec4(0.f, 0.f, 0.f, 0.07f));
    pt.RoundRect({0, 0}, {w, 10}, 0, p::ink);
    pt.RoundRect({0, h - 10}, {w, h}, 0, p::ink);
}

// LookOf fills this by position, so the order of the fields matters: "mister" passes true, false,
// false, true and so gets a beard and a cap.
struct CharacterLook {
    Vec4 skin, shirt, hair;
    bool beard = false, helmet = false, bun = false, cap = false;
};

CharacterLook LookOf(std::string_view name) {
    if (name == "abuela") return {Hex(0xF2C7A5), Hex(0x7E4FD8), Hex(0xDADDE5), false, false, true};
    if (name == "entrenadora") return {Hex(0x8D5A3B), Hex(0x1FB5A8), Hex(0x1E2233), false, false, true};
    if (name == "vikingo") return {Hex(0xF2C7A5), Hex(0x33384A), Hex(0xE07B2B), true, true};
    if (name == "mister") return {Hex(0xC99070), Hex(0x2B3A8C), Hex(0x555555), true, false, false, true};
    if (name == "rival") return {Hex(0xC99070), Hex(0xE8383D), Hex(0x1E2233)};
    return {Hex(0xF2C7A5), Hex(0xFF8A1F), Hex(0x5A3520)};  // leo
}

// A portrait in the sticker look: ink outline, shirt, head, hair, eyes.
void DrawCharacter(Painter& pt, std::string_view name) {
    const CharacterLook c = LookOf(name);
    // Each ink shape reaches 8 pixels beyond the coloured one over it, except at the bottom edge,
    // where the shirt runs out of the picture.
    pt.RoundRect({46, 220}, {210, 384}, 60, p::ink);
    pt.RoundRect({54, 228}, {202, 384}, 54, c.shirt);
    pt.Circle({128, 150}, 78, p::ink);
    pt.Circle({128, 150}, 70, c.skin);
    // A helmet takes the place of the hair, and with it of the bun and cap; the beard is separate
    // and goes with either.
    if (c.helmet) {
        pt.Fill(
            {40, 60}, {216, 150},
            [](Vec2 q) {
                // Cuts the circle to a dome: the distance inside is never below -80, so adding 100
                // under y = 140 puts those pixels outside. The hair is cut the same way at y =
                // 112, and the beard from above at 176.
                return sdf::Circle(q, {128, 150}, 80) + (q.y > 140 ? 100.f : 0.f);
            },
            Painter::Solid(Hex(0x9AA0B0)));
        pt.Line({62, 90}, {40, 40}, 14, Hex(0xF4F1E8));
        pt.Line({194, 90}, {216, 40}, 14, Hex(0xF4F1E8));
    } else {
        pt.Fill(
            {50, 70}, {206, 130},
            [](Vec2 q) {
                return sdf::Circle(q, {128, 150}, 72) + (q.y > 112 ? 100.f : 0.f);
            },
            Painter::Solid(c.hair));
        if (c.bun) pt.Circle({128, 72}, 26, c.hair);
        if (c.cap) pt.RoundRect({60, 76}, {196, 110}, 14, p::red);
    }
    if (c.beard)
        pt.Fill(
            {60, 160}, {196, 232},
            [](Vec2 q) {
                return sdf::Circle(q, {128, 160}, 70) + (q.y < 176 ? 100.f : 0.f);
            },
            Painter::Solid(c.hair));
    // Eyes and mouth come after the beard, since the mouth at y = 188 lies inside the beard's
    // area.
    pt.Circle({104, 150}, 9, p::ink);
    pt.Circle({152, 150}, 9, p::ink);
    pt.Line({110, 188}, {146, 188}, 6, p::ink);
}

Vec4 BadgeColour(std::string_view powerUp) {
    if (powerUp == "hyperSpeed") return Hex(0xFFD23F);
    if (powerUp == "freezeRival") return Hex(0x6FD3FF);
    if (powerUp == "ballTeleport") return Hex(0xB36BFF);
    if (powerUp == "wallBlock") return Hex(0xD98C6A);
    if (powerUp == "giantGoal") return Hex(0x3DCB5C);
    return p::grey;
}

void DrawBadge(Painter& pt, std::string_view powerUp) {
    const Vec2 c{128, 128};
    pt.Circle(c, 120, p::ink);
    pt.Circle(c, 110,
              Painter::Radial(Shade(BadgeColour(powerUp), 1.2f), Shade(BadgeColour(powerUp), 0.8f), c, 110));
    if (powerUp == "hyperSpeed") {
        const std::array<Vec2, 6> bolt{Vec2{140, 30}, {80, 140},  {122, 140},
                                       {104, 226},    {176, 106}, {134, 106}};
        pt.Polygon(bolt, p::ink, 6.f);
        pt.Polygon(bolt, p::white);
    } else if (powerUp == "freezeRival") {
        for (int i = 0; i < 3; ++i) {
            // Three lines through the centre at 0, 60 and 120 degrees make six arms.
            const float a = float(i) * 3.14159f / 3.f;
            const Vec2 d{std::cos(a) * 80.f, std::sin(a) * 80.f};
            pt.Line(c - d, c + d, 16, p::white);
        }
    } else if (powerUp == "ballTeleport") {
        pt.Ring(c, 70, 12, p::white);
        pt.Circle(c, 34, p::white);
    } else if (powerUp == "wallBlock") {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // The middle row shifts by 26, half the column step of 52, so its joints fall
                // between those of its neighbours.
                const float x = 52.f + float(col) * 52.f + (row % 2 ? 26.f : 0.f),
                            y = 70.f + float(row) * 42.f;
                pt.RoundRect({x, y}, {x + 46, y + 36}, 5, p::white);
            }
    } else {
        // giantGoal and any name without a branch land here. Both rectangles end at y = 170, so
        // the inner one, in the badge colour, leaves white posts and a crossbar 14 pixels thick
        // and no bottom bar.
        pt.RoundRect({58, 70}, {198, 170}, 6, p::white);
        pt.RoundRect({72, 84}, {184, 170}, 4, BadgeColour(powerUp));
        pt.Circle({128, 196}, 20, p::white);
    }
}

std::shared_ptr<engine::Texture> Made(const std::string& key, int w, int h,
                                      void (*draw)(Painter&, std::string_view), std::string_view name) {
    // The factory borrows key, name and sizes by reference, so the cache has to run it before Made
    // returns, not store it for later.
    return LookAssets::Shared().Texture(key, [&] {
        engine::Bitmap img;
        img.Resize(w, h);
        Painter painter(img);
        draw(painter, name);
        return engine::Texture::FromBitmap(key, img);
    });
}

}  // namespace

std::span<const std::string_view> StoryBackgroundNames() { return kBackgrounds; }
std::span<const std::string_view> StoryCharacterNames() { return kCharacters; }

std::shared_ptr<engine::Texture> StoryBackgroundTexture(std::string_view name) {
    if (!Known(kBackgrounds, name))
        engine::Log::Info("Story pictures: no background '", name, "'; a stand-in");
    return Made("StoryBackground:" + std::string(name), kBgW, kBgH, DrawBackground, name);
}

std::shared_ptr<engine::Texture> StoryCharacterTexture(std::string_view name) {
    if (!Known(kCharacters, name)) engine::Log::Info("Story pictures: no character '", name, "'; a stand-in");
    return Made("StoryCharacter:" + std::string(name), kCharW, kCharH, DrawCharacter, name);
}

// No name check and no log here: an unknown power-up gets a grey badge with the goal drawing.
std::shared_ptr<engine::Texture> PowerUpBadgeTexture(std::string_view powerUpName) {
    return Made("PowerUpBadge:" + std::string(powerUpName), kBadge, kBadge, DrawBadge, powerUpName);
}

}  // namespace game
