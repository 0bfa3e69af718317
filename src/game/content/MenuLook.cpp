/*
 * Draws menu background pictures from a style and three colours, and builds the 3D room that shows
 * one behind the menu's footballer. Building a room asks for a wall material, which asks for a
 * texture, which asks for a bitmap, which is painted in code. These stages go through the shared
 * LookAssets store under keys made from the look, so equal looks meet at the same entries. A new
 * parameter that changes the picture therefore has to enter the look's key as well, or a stale
 * picture would be reused.
 */
#include "game/content/MenuLook.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"
#include "game/content/LookShapes.h"
#include "game/content/Painter.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Colours enter the key after rounding to 8 bits per channel, so looks whose colours round alike
// share one key and one cached picture. A colour takes eight hex digits and a terminator, 9 of the
// buffer's 12 bytes. The picture size is not part of this key.
std::string BackgroundLook::Key() const {
    auto c = [](const Vec4& v) {
        const auto k = engine::ToColor32(v);
        char b[12];
        std::snprintf(b, sizeof b, "%02x%02x%02x%02x", k.r, k.g, k.b, k.a);
        return std::string(b);
    };
    return "Bg:" + std::to_string(int(style)) + ":" + c(top) + c(bottom) + c(accent);
}

engine::Bitmap DrawBackground(const BackgroundLook& l, int w, int h);

const engine::Bitmap& BackgroundImage(const BackgroundLook& l, int w, int h) {
    // The size is appended because one look can be asked for at several sizes; without it the
    // first size drawn would answer for the others.
    const std::string key = l.Key() + ":" + std::to_string(w) + "x" + std::to_string(h);
    return LookAssets::Shared().Bitmap(key, [&] { return DrawBackground(l, w, h); });
}

engine::Bitmap DrawBackground(const BackgroundLook& l, int w, int h) {
    engine::Bitmap img;
    img.Resize(w, h);
    Painter p(img);
    const float W = float(w), H = float(h);
    for (int y = 0; y < h; ++y) {
        // Sampling at the row's centre keeps the gradient symmetric: with 256 rows the first lies
        // 0.5/256 of the way to the bottom colour and the last 255.5/256.
        const engine::Color32 c = engine::ToColor32(Mix(l.top, l.bottom, (float(y) + 0.5f) / H));
        for (int x = 0; x < w; ++x) img.Set(x, y, c);
    }
    const Vec4 acc = l.accent;
    switch (l.style) {
        case BackgroundStyle::rays: {
            const Vec2 c(W * 0.5f, H * 0.62f);
            // Stepping by two leaves a gap after each wedge: eight wedges of 22.5 degrees,
            // starting at 0, 45, 90 and so on. Their radius of 1.5 widths carries the outer edges
            // past the corners: at 512 x 256 it is 768 pixels, while the farthest corner is about
            // 301 away.
            for (int i = 0; i < 16; i += 2) {
                const float a0 = float(i) / 16.f * 2.f * engine::math::kPi,
                            a1 = float(i + 1) / 16.f * 2.f * engine::math::kPi;
                const float r = W * 1.5f;
                const Vec2 tri[] = {c, c + Vec2(std::cos(a0), std::sin(a0)) * r,
                                    c + Vec2(std::cos(a1), std::sin(a1)) * r};
                p.Polygon(tri, acc);
            }
            p.Circle(c, H * 0.32f, Painter::Radial(Vec4(1, 1, 1, 0.22f), Vec4(1, 1, 1, 0), c, H * 0.32f));
            break;
        }
        case BackgroundStyle::dots:
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 18; ++x) {
                    // Dots grow down the picture, from 0.018 H in the top row to about 0.044 H in
                    // the bottom one (4.6 to 11.2 pixels at H = 256). Odd rows shift by half a
                    // column to stagger the grid.
                    const float r = H * 0.018f * (1.f + float(y) * 0.18f);
                    p.Circle({(float(x) + 0.5f * float(y % 2)) * W / 17.f, float(y) * H / 8.f}, r, acc);
                }
            break;
        case BackgroundStyle::stripes:
            // Bands lean left by 0.6 H on their way down, so the loop runs past i = 16 to fill the
            // lower right corner. At 512 x 256 the band i = 20 starts at x = 640 and reaches the
            // bottom between 486.4 and 518.4.
            for (int i = -8; i < 24; i += 2) {
                const float x = float(i) * W / 16.f;
                const Vec2 band[] = {
                    {x, 0}, {x + W / 16.f, 0}, {x + W / 16.f - H * 0.6f, H}, {x - H * 0.6f, H}};
                p.Polygon(band, acc);
            }
            break;
        case BackgroundStyle::confetti: {
            const Vec4 cols[] = {palette::yellow, palette::pink,   palette::sky,
                                 palette::lime,   palette::orange, palette::white};
            for (std::uint32_t i = 0; i < 140; ++i) {
                const Vec2 c(Hash01(i * 3u + 1u) * W, Hash01(i * 3u + 2u) * H);
                // Position, angle and size are hashed from the index alone, so a look redraws with
                // the same layout.
                const float a = Hash01(i * 7u) * 6.28f, s = H * (0.012f + 0.018f * Hash01(i * 11u));
                Vec4 col = cols[i % 6];
                // Of the accent, this style uses only the alpha: the default 0.12 gives pieces an
                // opacity of 0.592.
                col.a = 0.55f + 0.35f * acc.a;
                // d and e are perpendicular half-axes, e being 0.45 as long as d, so the four
                // corners below form a turned rectangle.
                const Vec2 d(std::cos(a) * s, std::sin(a) * s),
                    e(-std::sin(a) * s * 0.45f, std::cos(a) * s * 0.45f);
                const Vec2 q[] = {c - d - e, c + d - e, c + d + e, c - d + e};
                p.Polygon(q, col);
            }
            break;
        }
        case BackgroundStyle::stadium: {
            // Floodlight glows over a silhouette of stands and a pitch's edge.
            for (float x : {0.18f, 0.82f}) {
                const Vec2 c(W * x, H * 0.18f);
                p.Circle(c, H * 0.3f,
                         Painter::Radial(Vec4(1, 1, 0.85f, 0.35f), Vec4(1, 1, 0.85f, 0.f), c, H * 0.3f));
                p.RoundRect(c - Vec2(H * 0.07f, H * 0.03f), c + Vec2(H * 0.07f, H * 0.03f), 4.f,
                            Vec4(1, 1, 0.9f, 0.9f));
            }
            // The outline starts at the bottom left, follows the wavy roof and closes at the
            // bottom right. The first roof point repeats the second corner, as sin(0) is 0; the
            // polygon code tolerates such a zero-length edge.
            std::vector<Vec2> stand{{0, H}, {0, H * 0.55f}};
            for (int i = 0; i <= 16; ++i)
                stand.emplace_back(W * float(i) / 16.f, H * (0.55f + 0.06f * std::sin(float(i) * 0.8f)));
            stand.emplace_back(W, H);
            p.Polygon(stand, Shade(l.top, 0.55f));
            for (std::uint32_t i = 0; i < 240; ++i) {
                // The roof dips to 0.61 H at the lowest, so with hashes from 0 to 1 the crowd
                // dots, centred from 0.62 H with a radius of 0.01 H, stay on the stand and end
                // above the pitch at 0.86 H.
                const Vec2 c(Hash01(i * 5u + 3u) * W, H * (0.62f + 0.2f * Hash01(i * 5u + 4u)));
                p.Circle(c, H * 0.01f, Vec4(acc.r, acc.g, acc.b, 0.5f));
            }
            p.RoundRect({0, H * 0.86f}, {W, H}, 0.f,
                        Painter::Vertical(palette::grassLight, palette::grassDark, H * 0.86f, H));
            break;
        }
        case BackgroundStyle::waves:
            // Each wave is filled down to the bottom edge, so a translucent accent builds up in
            // steps: at alpha 0.12 the lowest area has five layers, about 0.47 in total.
            for (int k = 0; k < 5; ++k) {
                std::vector<Vec2> wave{{0, H}};
                for (int i = 0; i <= 32; ++i) {
                    const float x = W * float(i) / 32.f;
                    wave.emplace_back(
                        x, H * (0.35f + 0.13f * float(k)) + std::sin(float(i) * 0.5f + float(k)) * H * 0.04f);
                }
                wave.emplace_back(W, H);
                p.Polygon(wave, acc);
            }
            break;
    }
    return img;
}

std::shared_ptr<engine::Texture> BackgroundTexture(const BackgroundLook& look) {
    // The key carries no size, which holds as long as the picture is requested at the default size
    // here.
    return LookAssets::Shared().Texture(look.Key(), [&] {
        auto t = engine::Texture::FromBitmap(look.Key(), BackgroundImage(look));
        return t;
    });
}

engine::GameObject& BuildMenuRoom(engine::World& world, engine::Transform* parent, const BackgroundLook& look,
                                  bool withStage) {
    // A named local, so its scope lasts until the function returns.
    const engine::StartupProfile::Scope profile("room");
    LookAssets& assets = LookAssets::Shared();
    engine::GameObject& root = world.CreateGameObject("MenuRoom", parent);
    auto visual = [&](const char* name, std::shared_ptr<engine::Mesh> mesh,
                      std::shared_ptr<engine::Material> mat) {
        engine::GameObject& o = world.CreateGameObject(name, &root.transform());
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.sharedMaterial = std::move(mat);
        return &o;
    };
    // The backdrop: a wide curved wall behind the stage carrying the background picture, unlit so its
    // colours show as drawn.
    auto wall = assets.Mesh("MenuWall", [] {
        engine::MeshBuilder b;
        AddSurface(
            b,
            [](float u, float v) {
                // The wall spans 140 degrees. Its middle stands at z = 9 and its ends, at x of
                // about 8.5 either side, come forward to z of about 6.4; v runs down from y = 7.5
                // to -1.5.
                const float a = (-70.f + 140.f * u) * engine::math::kDeg2Rad;
                return Vec3(std::sin(a) * 9.f, 7.5f - 9.f * v, 6.f + (1.f - std::cos(a)) * -4.f + 3.f);
            },
            24, 2, true);
        return b.Build("MenuWall");
    });
    // The wall mesh is shared by all looks, while the material is keyed by look because it holds
    // the picture.
    visual("Backdrop", wall, assets.Material("MenuWall:" + look.Key(), [&] {
        auto m = std::make_shared<engine::Material>("MenuWall", engine::Shading::Unlit);
        m->texture = BackgroundTexture(look);
        m->usesFog = false;
        m->cull = engine::CullMode::None;
        return m;
    }));
    // The two variants need separate names, or whichever was built first would be returned for
    // both.
    auto stage = assets.Mesh(withStage ? "MenuStage" : "MenuFloor", [withStage] {
        engine::MeshBuilder b;
        // Without the stage the floor itself lies at y = 0, the height where the footballer
        // stands; with it the floor drops to -0.7.
        if (!withStage) {
            b.SetColor(Hex(0x3A48A8));
            b.SetTransform(Trs({0, 0, 3.f}));
            AddPlane(b, {30.f, 20.f}, 1);
            return b.Build("MenuFloor");
        }
        b.SetColor(Hex(0xF3F6FF));
        b.SetTransform(Trs({0, -0.12f, 0}));
        AddCylinder(b, 1.35f, 0.24f, 48);
        b.SetColor(palette::uiAccent);
        b.SetTransform(Trs({0, 0.0f, 0}, {}, {1.f, 0.25f, 1.f}));
        AddTorus(b, 1.36f, 0.07f, 48, 8);
        b.SetColor(Hex(0xDCE4FF));
        b.SetTransform(Trs({0, 0.002f, 0}, {}, {1.f, 0.05f, 1.f}));
        AddTorus(b, 0.9f, 0.05f, 48, 6);
        b.SetColor(Hex(0x4A5BC4));
        b.SetTransform(Trs({0, -0.45f, 0}));
        AddCylinder(b, 1.7f, 0.5f, 48);
        // Floor.
        b.SetColor(Hex(0x2F3C8F));
        b.SetTransform(Trs({0, -0.7f, 3.f}));
        AddPlane(b, {30.f, 20.f}, 1);
        // Props either side: a ball rack and a stack of cones, in the palette.
        b.SetColor(palette::orange);
        for (int i = 0; i < 3; ++i) {
            b.SetTransform(Trs({2.6f + 0.45f * float(i), -0.45f + 0.25f, 1.2f - 0.3f * float(i)}));
            AddCone(b, 0.2f, 0.5f, 16);
        }
        b.SetColor(palette::yellow);
        b.SetTransform(Trs({-2.8f, -0.2f, 1.4f}));
        AddRoundedBox(b, {0.9f, 1.f, 0.6f}, 0.12f, 2);
        b.SetColor(palette::white);
        for (int i = 0; i < 3; ++i) {
            b.SetTransform(Trs({-3.1f + 0.3f * float(i), 0.5f, 1.4f}));
            AddSphere(b, 0.16f, 14, 10);
        }
        return b.Build("MenuStage");
    });
    visual("Stage", stage, assets.Material(looknames::kKit));
    engine::GameObject& sun = world.CreateGameObject("MenuLight", &root.transform());
    sun.transform().SetEulerAngles({42.f, 160.f, 0.f});
    auto& l = sun.AddComponent<engine::Light>();
    l.intensity = 1.05f;
    l.shadowStrength = 0.45f;
    l.shadowDistance = 6.f;
    // The shadow area is pinned to the origin, where the footballer stands, rather than moving
    // with the camera.
    l.shadowFollowsCamera = false;
    l.shadowCentre = {0, 0, 0};
    return root;
}

}  // namespace game
