/*
 * Builds the stadium's look in code: textures are painted pixel by pixel, meshes are assembled
 * from PitchParams, and both end up on renderers hung under one root object. Meshes, textures and
 * materials go through the shared LookAssets store by string key, so the warm-up functions and the
 * builders must ask with the same keys and values to meet on one asset. In the shared coordinates
 * x runs along the pitch from goal to goal, z across it and y up, with the centre spot at the
 * origin. Goals are modelled about their own goal line and moved into place by a parent object.
 * Several offsets, such as board gaps, step sizes and line insets, are repeated between makers and
 * have to change together.
 */
#include "game/content/PitchVisuals.h"

#include <cmath>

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

using engine::GameObject;
using engine::MeshBuilder;
using engine::Quat;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// The renderer takes over both pointers, but the mesh and material behind them stay shared with
// other users of the same key, so editing them through one object changes them all. The position
// is local to the parent.
GameObject& Visual(engine::World& w, const char* name, Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                   std::shared_ptr<engine::Material> material, const Vec3& pos = Vec3(0)) {
    GameObject& o = w.CreateGameObject(name, parent);
    o.transform().SetLocalPosition(pos);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.sharedMaterial = std::move(material);
    return o;
}

// Spells the parameters into the cache key so that pitches of different shape get separate assets.
// Lengths are rounded to two decimals: 10.001 and 10.004 both print as 10.00 and share one asset.
std::string Key(const char* what, const PitchParams& p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s:%.2f:%.2f:%.2f:%.2f:%.2f:%d:%d:%u", what, p.halfLength, p.halfWidth,
                  p.goalWidth, p.goalHeight, p.goalDepth, p.mowingStripes, p.crowdRows, p.crowdSeed);
    return buf;
}

// Colour and rim are not part of the key, so one key has to go with one pair of values. The
// callers here keep to that: "GoalPaint" is white with rim 0.3 in both the warm-up and the goal
// builder.
std::shared_ptr<engine::Material> Lit(const char* key, const Vec4& colour, float rim = 0.f) {
    return LookAssets::Shared().Material(key, [&] {
        auto m = std::make_shared<engine::Material>(key);
        m->SetColor(colour);
        m->rimStrength = rim;
        return m;
    });
}

// [SECTION] grass and lines

std::shared_ptr<engine::Texture> GrassTexture(int stripes) {
    // The stripe count is in the key because it is baked into the pixels.
    return LookAssets::Shared().Texture("Grass:" + std::to_string(stripes), [stripes] {
        const int w = 512, h = 128;
        engine::Bitmap img;
        img.Resize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples at the pixel's centre, which keeps u strictly between 0 and 1 and off
                // the exact picture edges.
                const float u = (float(x) + 0.5f) / float(w);
                // Odd stripes are dark. With 8 stripes each is 64 pixels wide: x = 70 gives u of
                // about 0.138, times 8 is 1.10, which floors to 1, so that column is dark.
                const bool dark = int(std::floor(u * float(stripes))) % 2 == 1;
                Vec4 c = dark ? palette::grassDark : palette::grassLight;
                // Blades: a fine speckle; slightly lighter towards each stripe's middle (mowing sheen).
                const float n = Hash01(std::uint32_t(x * 7919 + y * 104729)) - 0.5f;
                // The fraction within the stripe runs from 0 to 1, so the sine is 0 at both edges
                // of a stripe and 1 in its middle.
                const float sheen = std::sin(std::fmod(u * float(stripes), 1.f) * engine::math::kPi);
                // With Hash01 between 0 and 1 the speckle adds at most 0.03 either way and the
                // sheen up to 0.03, so brightness stays between 0.94 and 1.03 and the stripes
                // remain clearly apart.
                c = Shade(c, 0.97f + 0.06f * n + 0.03f * sheen);
                img.Set(x, y, engine::ToColor32(c));
            }
        auto t = engine::Texture::FromBitmap("Grass", img);
        // GrassMesh uses u below 0 and above 1 for the ground beyond the goal lines, so the
        // stripes must wrap there instead of smearing the edge pixel.
        t->wrap = engine::TextureWrap::Repeat;
        return t;
    });
}

// Lays a flat quad centred on the line from a to c; the y of these 2D points is world z. n is half
// the width, at right angles to the line: from (0, 0) to (10, 0) with width 0.2 it is (0, 0.1), so
// the strip covers z from -0.1 to 0.1. The ends must differ, since a zero-length direction can't
// be normalised.
void AddStrip(MeshBuilder& b, Vec2 a, Vec2 c, float width, float y) {
    const Vec2 d = glm::normalize(c - a), n(-d.y * width * 0.5f, d.x * width * 0.5f);
    const Vec3 up(0, 1, 0);
    const auto i0 = b.AddVertex({a.x + n.x, y, a.y + n.y}, up, {0, 0});
    const auto i1 = b.AddVertex({c.x + n.x, y, c.y + n.y}, up, {1, 0});
    const auto i2 = b.AddVertex({c.x - n.x, y, c.y - n.y}, up, {1, 1});
    const auto i3 = b.AddVertex({a.x - n.x, y, a.y - n.y}, up, {0, 1});
    b.AddTriangleFacingNormals(i0, i1, i2);
    b.AddTriangleFacingNormals(i0, i2, i3);
}

// Approximates an arc by seg flat quads between two radii. Angles are degrees from +x towards +z;
// 0 to 90 in 10 segments makes steps of 9 degrees. A width of twice the radius brings the inner
// radius to 0 and gives a filled disc, which is how the spots are drawn.
void AddArc(MeshBuilder& b, Vec2 c, float r, float a0, float a1, float width, float y, int seg = 48) {
    for (int i = 0; i < seg; ++i) {
        const float t0 = (a0 + (a1 - a0) * float(i) / float(seg)) * engine::math::kDeg2Rad;
        const float t1 = (a0 + (a1 - a0) * float(i + 1) / float(seg)) * engine::math::kDeg2Rad;
        const Vec3 up(0, 1, 0);
        const float ri = r - width * 0.5f, ro = r + width * 0.5f;
        const auto p0 = b.AddVertex({c.x + std::cos(t0) * ri, y, c.y + std::sin(t0) * ri}, up, {0, 0});
        const auto p1 = b.AddVertex({c.x + std::cos(t0) * ro, y, c.y + std::sin(t0) * ro}, up, {0, 0});
        const auto p2 = b.AddVertex({c.x + std::cos(t1) * ro, y, c.y + std::sin(t1) * ro}, up, {0, 0});
        const auto p3 = b.AddVertex({c.x + std::cos(t1) * ri, y, c.y + std::sin(t1) * ri}, up, {0, 0});
        b.AddTriangleFacingNormals(p0, p1, p2);
        b.AddTriangleFacingNormals(p0, p2, p3);
    }
}

std::shared_ptr<engine::Mesh> LinesMesh(const PitchParams& p) {
    MeshBuilder b;
    b.SetColor(palette::pitchLine);
    // Lines float 0.01 above the grass at 0 and the goal ground at 0.004. At equal heights the
    // surfaces would flicker through one another.
    const float y = 0.01f, w = p.lineWidth;
    const float L = p.halfLength, W = p.halfWidth - 0.8f;
    // Touch lines, goal lines, halfway line.
    AddStrip(b, {-L - w * 0.5f, -W}, {L + w * 0.5f, -W}, w, y);
    // Touch lines run half a line width past the goal lines' centres, to their outer edges, so the
    // four corners of the field are filled squarely.
    AddStrip(b, {-L - w * 0.5f, W}, {L + w * 0.5f, W}, w, y);
    AddStrip(b, {-L, -W}, {-L, W}, w, y);
    AddStrip(b, {L, -W}, {L, W}, w, y);
    AddStrip(b, {0, -W}, {0, W}, w, y);
    AddArc(b, {0, 0}, p.centreRadius, 0, 360, w, y, 64);
    AddArc(b, {0, 0}, 0.18f, 0, 360, 0.36f, y, 16);
    for (float s : {-1.f, 1.f}) {
        // s mirrors one description onto both ends. With L = 20 and a penalty depth of 6, the
        // front of the box lies at x = 14 on the right and -14 on the left.
        const float gx = s * L, bx = s * (L - p.penaltyDepth), hw = p.penaltyWidth * 0.5f;
        AddStrip(b, {bx, -hw}, {bx, hw}, w, y);
        // The side lines go on to the far edge of the front line, half a width past its centre,
        // which closes the corner of the box without a notch.
        AddStrip(b, {gx, -hw}, {bx - s * w * 0.5f, -hw}, w, y);
        AddStrip(b, {gx, hw}, {bx - s * w * 0.5f, hw}, w, y);
        // The smaller box takes its depth from the penalty area, 40 percent of it, and its width
        // from the goal, 2 units beyond each post.
        const float sx = s * (L - p.penaltyDepth * 0.4f), shw = p.goalWidth * 0.5f + 2.f;
        AddStrip(b, {sx, -shw}, {sx, shw}, w, y);
        AddStrip(b, {gx, -shw}, {sx - s * w * 0.5f, -shw}, w, y);
        AddStrip(b, {gx, shw}, {sx - s * w * 0.5f, shw}, w, y);
        const Vec2 spot(s * (L - p.penaltyDepth * 0.7f), 0);
        AddArc(b, spot, 0.14f, 0, 360, 0.28f, y, 12);
        // The arc outside the box, centred on the spot.
        const float dx = p.penaltyDepth * 0.3f, r = dx + 1.6f;
        // Half the angle over which the circle shows in front of the box. The spot sits at 70
        // percent of the depth, so the front line is dx = 0.3 of it away; a depth of 6 gives dx =
        // 1.8, r = 3.4 and a half angle of about 58 degrees. The left arc then runs from -58 to 58
        // and the right one from 122 to 238, both bulging towards midfield.
        const float half = std::acos(dx / r) * engine::math::kRad2Deg;
        AddArc(b, spot, r, s < 0 ? -half : 180.f - half, s < 0 ? half : 180.f + half, w, y, 24);
        // Corner arcs are quarter circles chosen to lie inside the field. At the corner with
        // negative x and z, 0 to 90 degrees covers the quarter towards +x and +z; the other three
        // are its mirror images.
        for (float zs : {-1.f, 1.f})
            AddArc(b, {gx, zs * W}, 0.8f, s < 0 ? (zs < 0 ? 0.f : -90.f) : (zs < 0 ? 90.f : 180.f),
                   s < 0 ? (zs < 0 ? 90.f : 0.f) : (zs < 0 ? 180.f : 270.f), w, y, 10);
    }
    return b.Build("PitchLines");
}

// [SECTION] goals

std::shared_ptr<engine::Texture> NetTexture() {
    return LookAssets::Shared().Texture("Net", [] {
        const int n = 64;
        engine::Bitmap img;
        // The holes are white with zero alpha, not black, so filtering between a strand and a hole
        // fades the alpha without a dark fringe.
        img.Resize(n, n, {255, 255, 255, 0});
        Painter p(img);
        // Diamond mesh reads as a net even at a distance.
        for (int k = -1; k <= 1; ++k) {
            // The same two diagonals are drawn one tile to the left and right as well. Those
            // copies put their stroke ends on the tile's corners, so the strands join when the
            // texture repeats.
            p.Line({float(k) * 64.f, 0}, {float(k) * 64.f + 64.f, 64.f}, 3.f, {1, 1, 1, 0.95f});
            p.Line({float(k) * 64.f + 64.f, 0}, {float(k) * 64.f, 64.f}, 3.f, {1, 1, 1, 0.95f});
        }
        auto t = engine::Texture::FromBitmap("Net", img);
        t->wrap = engine::TextureWrap::Repeat;
        return t;
    });
}

std::shared_ptr<engine::Material> NetMaterial() {
    return LookAssets::Shared().Material("Net", [] {
        auto m = std::make_shared<engine::Material>("Net", engine::Shading::Unlit);
        m->texture = NetTexture();
        m->blend = engine::BlendMode::AlphaBlend;
        // Panels are a single layer of triangles seen from inside and outside the goal, so neither
        // side may be culled.
        m->cull = engine::CullMode::None;
        // Clear texels between the strands would otherwise fill the depth buffer and hide things
        // drawn later behind the net.
        m->writesDepth = false;
        m->castsShadows = false;
        m->receivesShadows = false;
        m->textureScale = {1.f, 1.f};
        m->SetColor({0.96f, 0.98f, 1.f, 0.9f});
        return m;
    });
}

/// A net panel spanning corners a→b (along u) and a→d (along v), cells about `cell` wide.
void NetPanel(MeshBuilder& b, Vec3 a, Vec3 bb, Vec3 d, float cell, float sag) {
    // How often the net texture repeats along each side: a panel 2.8 long with cells of 0.28 gets
    // 10 repeats. Cell size thus stays the same on panels of different size.
    const float lu = glm::length(bb - a) / cell, lv = glm::length(d - a) / cell;
    // The grid exists to let the panel bend; it is independent of the number of net cells. The
    // edges from a must not be parallel, or the normal below would have no direction.
    const int nu = 6, nv = 4;
    const Vec3 normal = glm::normalize(glm::cross(d - a, bb - a));
    // The builder may already hold earlier panels, so indices start from its current vertex count.
    const std::uint32_t base = std::uint32_t(b.VertexCount());
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            const float u = float(i) / float(nu), v = float(j) / float(nv);
            Vec3 pos = a + (bb - a) * u + (d - a) * v;
            // The bulge is 0 along all four edges and reaches sag in the middle, so a sagging
            // panel still meets the bars it hangs from.
            pos += normal * (sag * std::sin(u * engine::math::kPi) * std::sin(v * engine::math::kPi));
            b.AddVertex(pos, normal, {u * lu, v * lv});
        }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // A row holds nu + 1 = 7 vertices. For j = 1 and i = 2, k is base + 9, and the cell's
            // corners are 9, 10, 17 and 16 past base.
            const std::uint32_t k = base + std::uint32_t(j * (nu + 1) + i);
            b.AddTriangle(k, k + 1, k + std::uint32_t(nu + 2));
            b.AddTriangle(k, k + std::uint32_t(nu + 2), k + std::uint32_t(nu + 1));
        }
}

void Bar(MeshBuilder& b, Vec3 from, Vec3 to, float r) {
    const Vec3 pts[] = {from, to};
    const float rad[] = {r};
    AddTube(b, pts, rad, 12);
}

}  // namespace

namespace {

// One goal's cached meshes; side is -1 or +1.
std::shared_ptr<engine::Mesh> GoalFrameMesh(const PitchParams& p, float s) {
    // Modelled with the goal line at x = 0 and the net side at s * d, so the parent object decides
    // where the goal stands.
    const float hw = p.goalWidth * 0.5f, h = p.goalHeight, d = p.goalDepth;
    // Key knows nothing of the side, and the two frames extend in opposite directions, so the L or
    // R suffix keeps them apart in the cache.
    return LookAssets::Shared().Mesh(Key("GoalFrame", p) + (s < 0 ? "L" : "R"), [&] {
        MeshBuilder b;
        b.SetColor(palette::white);
        const float r = 0.1f;
        for (float z : {-hw, hw}) Bar(b, {0, 0, z}, {0, h, z}, r);
        Bar(b, {0, h, -hw}, {0, h, hw}, r);
        b.SetColor(Hex(0xD8DEE8));
        const float br = 0.045f;
        for (float z : {-hw, hw}) {
            // The rear uprights reach 80 percent of the goal's height, and the bars from the posts
            // slope down to them. A goal 2.5 high is 2.0 high at the back; GoalNetMesh uses the
            // same factor for its roof and back panel.
            Bar(b, {s * d, 0.02f, z}, {s * d, h * 0.8f, z}, br);
            Bar(b, {0, h, z}, {s * d, h * 0.8f, z}, br);
            Bar(b, {0, 0.02f, z}, {s * d, 0.02f, z}, br);
        }
        Bar(b, {s * d, h * 0.8f, -hw}, {s * d, h * 0.8f, hw}, br);
        Bar(b, {s * d, 0.02f, -hw}, {s * d, 0.02f, hw}, br);
        return b.Build("GoalFrame");
    });
}

std::shared_ptr<engine::Mesh> GoalNetMesh(const PitchParams& p, float s) {
    const float hw = p.goalWidth * 0.5f, h = p.goalHeight, d = p.goalDepth;
    return LookAssets::Shared().Mesh(Key("GoalNet", p) + (s < 0 ? "L" : "R"), [&] {
        MeshBuilder b;
        const float cell = 0.28f, top = h * 0.8f;
        NetPanel(b, {s * d, 0, -hw}, {s * d, 0, hw}, {s * d, top, -hw}, cell, 0.f);
        NetPanel(b, {0, h, -hw}, {0, h, hw}, {s * d, top, -hw}, cell, -0.08f);
        for (float z : {-hw, hw}) {
            // Side panels: a quad from the post back, and the sloping top triangle closed by a sliver.
            NetPanel(b, {0, 0, z}, {s * d, 0, z}, {0, h, z}, cell, 0.f);
        }
        return b.Build("GoalNet");
    });
}

std::shared_ptr<engine::Mesh> GoalMouthMesh(const PitchParams& p, float s) {
    const float d = p.goalDepth;
    // The goal's own ground behind the line, a shade darker (worn by keepers).
    return LookAssets::Shared().Mesh(Key("GoalMouth", p) + (s < 0 ? "L" : "R"), [&] {
        MeshBuilder b;
        b.SetColor(Shade(palette::grassDark, 0.9f));
        // Centred half the goal's depth behind the line, and raised just enough to cover the grass
        // while staying under the lines.
        b.SetTransform(Trs({s * d * 0.5f, 0.004f, 0}));
        AddPlane(b, {d, p.goalWidth}, 1);
        return b.Build("GoalMouth");
    });
}

// Requests what BuildGoalVisuals uses for both sides and drops the results, leaving the copies in
// the cache. A key or value changed in one of the two functions must change in the other.
void WarmUpGoalLook(const PitchParams& p) {
    for (float s : {-1.f, 1.f}) {
        (void)GoalFrameMesh(p, s);
        (void)GoalNetMesh(p, s);
        (void)GoalMouthMesh(p, s);
    }
    (void)Lit("GoalPaint", palette::white, 0.3f);
    (void)Lit("GoalGround", palette::white);
    (void)NetMaterial();
}

}  // namespace

// Only the sign of side counts, and 0 is taken as right. goalRoot has to sit on the goal line,
// because the meshes grow from there away from the pitch.
GameObject& BuildGoalVisuals(engine::World& world, Transform* goalRoot, float side, const PitchParams& p) {
    const float s = side < 0.f ? -1.f : 1.f;
    GameObject& root = world.CreateGameObject(s < 0 ? "LeftGoalVisual" : "RightGoalVisual", goalRoot);
    Visual(world, "Frame", &root.transform(), GoalFrameMesh(p, s), Lit("GoalPaint", palette::white, 0.3f));
    Visual(world, "Net", &root.transform(), GoalNetMesh(p, s), NetMaterial());
    Visual(world, "Ground", &root.transform(), GoalMouthMesh(p, s), Lit("GoalGround", palette::white));
    return root;
}

namespace {

// [SECTION] boards, stands and crowd

std::shared_ptr<engine::Texture> BoardTexture() {
    return LookAssets::Shared().Texture("Boards", [] {
        const int w = 1024, h = 64;
        engine::Bitmap img;
        img.Resize(w, h, engine::ToColor32(palette::navy));
        Painter p(img);
        const Vec4 panels[] = {palette::red,    palette::navy,   palette::yellow, palette::teal,
                               palette::purple, palette::orange, palette::blue,   palette::green};
        // Eight panels of 128 pixels fill the 1024-pixel strip exactly; adding one means changing
        // the width too.
        for (int i = 0; i < 8; ++i) {
            const float x0 = float(i) * 128.f, cx = x0 + 64.f;
            const Vec4 bg = panels[i];
            p.RoundRect({x0, 0}, {x0 + 128.f, 64.f}, 0.f,
                        Painter::Vertical(Shade(bg, 1.1f), Shade(bg, 0.85f), 0, 64));
            // Panel 2 is the yellow one, where white shapes would hardly show.
            const Vec4 ink = (i == 2) ? palette::navy : palette::white;
            // Four motifs serve eight panels, so panels 0 and 4 both get the star and bar, on
            // different colours.
            switch (i % 4) {
                case 0:
                    p.Star({cx - 36.f, 32.f}, 18.f, 8.f, ink);
                    p.RoundRect({cx - 12.f, 24.f}, {cx + 50.f, 40.f}, 8.f, ink);
                    break;
                case 1:
                    p.Circle({cx - 34.f, 32.f}, 17.f, ink);
                    // Painting the background colour over the first disc leaves a ring 6 pixels
                    // wide. The order of the two calls matters.
                    p.Circle({cx - 34.f, 32.f}, 11.f, bg);
                    p.Line({cx - 8.f, 32.f}, {cx + 50.f, 32.f}, 12.f, ink);
                    break;
                case 2:
                    for (int k = 0; k < 3; ++k) {
                        const float x = cx - 40.f + float(k) * 30.f;
                        // Six corners make a chevron pointing right, notched on the left. They
                        // start at cx - 40 and step by 30, so the last tip is at cx + 48, within
                        // the panel's half width of 64.
                        const Vec2 chev[] = {{x, 16.f},        {x + 14.f, 16.f}, {x + 28.f, 32.f},
                                             {x + 14.f, 48.f}, {x, 48.f},        {x + 14.f, 32.f}};
                        p.Polygon(chev, ink);
                    }
                    break;
                default:
                    p.Digits("1+1", {cx, 32.f}, 34.f, 9.f, ink);
                    break;
            }
            p.RoundRect({x0 + 126.f, 0}, {x0 + 128.f, 64.f}, 0.f, Shade(bg, 0.6f));
        }
        auto t = engine::Texture::FromBitmap("Boards", img);
        t->wrap = engine::TextureWrap::Repeat;
        return t;
    });
}

/// A board from a to b (on the ground), its face towards `facing`; u repeats every 8 units.
void Board(MeshBuilder& b, Vec3 a, Vec3 c, float height, float thick, Vec3 facing) {
    const Vec3 along = glm::normalize(c - a);
    const float len = glm::length(c - a);
    const Vec3 n = glm::normalize(facing);
    const Vec3 up(0, 1, 0);
    // A board 20 long spans 2.5 repeats. As the texture holds 8 panels, each advert is 1 unit wide
    // whatever the board's length.
    const float u1 = len / 8.f;
    // Corners go round the face in order, with uv0 at p0 and uv1 at the opposite corner p2.
    // Vertices are not shared between faces, so each keeps its own flat normal.
    auto quad = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 nrm, Vec2 uv0, Vec2 uv1) {
        const auto i0 = b.AddVertex(p0, nrm, {uv0.x, uv0.y});
        const auto i1 = b.AddVertex(p1, nrm, {uv1.x, uv0.y});
        const auto i2 = b.AddVertex(p2, nrm, {uv1.x, uv1.y});
        const auto i3 = b.AddVertex(p3, nrm, {uv0.x, uv1.y});
        b.AddTriangleFacingNormals(i0, i1, i2);
        b.AddTriangleFacingNormals(i0, i2, i3);
    };
    // The line from a to c is the middle of the board, with half the thickness on either side.
    const Vec3 f = n * (thick * 0.5f);
    // Front (the advert), back and top (plain: the uv points at a dark strip of the texture).
    quad(a + f + up * height, c + f + up * height, c + f, a + f, n, {0, 0.02f}, {u1, 0.98f});
    quad(c - f + up * height, a - f + up * height, a - f, c - f, -n, {0.99f, 0.5f}, {0.995f, 0.5f});
    quad(a - f + up * height, c - f + up * height, c + f + up * height, a + f + up * height, up,
         {0.99f, 0.5f}, {0.995f, 0.5f});
    (void)along;
}

std::shared_ptr<engine::Mesh> BoardsMesh(const PitchParams& p) {
    MeshBuilder b;
    b.SetColor(palette::white);
    const float L = p.halfLength, W = p.halfWidth, h = 0.85f, t = 0.2f;
    const float ex = L + 0.6f;
    Board(b, {-ex, 0, -W - 0.15f}, {ex, 0, -W - 0.15f}, h, t, {0, 0, 1});
    // Runs the opposite way to the board across the pitch, so that u grows from left to right on
    // both when seen from the field.
    Board(b, {ex, 0, W + 0.15f}, {-ex, 0, W + 0.15f}, h, t, {0, 0, -1});
    for (float s : {-1.f, 1.f}) {
        // The boards stop 0.35 beyond each post to leave the goal open. FrameMesh puts its padded
        // blocks at this same x and z to cover the ends, so the two must move together.
        const float x = s * (L + 0.6f), gz = p.goalWidth * 0.5f + 0.35f;
        Board(b, {x, 0, -W - 0.15f}, {x, 0, -gz}, h, t, {-s, 0, 0});
        Board(b, {x, 0, gz}, {x, 0, W + 0.15f}, h, t, {-s, 0, 0});
    }
    return b.Build("Boards");
}

/// The frame blocks beside each goal: chunky padded posts where the boards meet the goal.
std::shared_ptr<engine::Mesh> FrameMesh(const PitchParams& p) {
    MeshBuilder b;
    const float L = p.halfLength;
    for (float s : {-1.f, 1.f})
        for (float zs : {-1.f, 1.f}) {
            const float z = zs * (p.goalWidth * 0.5f + 0.35f);
            b.SetColor(palette::navy);
            b.SetTransform(Trs({s * (L + 0.6f), 0.6f, z}));
            AddRoundedBox(b, {0.45f, 1.2f, 0.45f}, 0.12f, 2);
            b.SetColor(palette::yellow);
            // The block's top is at 1.2 and the cap spans 1.17 to 1.27, overlapping it slightly so
            // no gap shows.
            b.SetTransform(Trs({s * (L + 0.6f), 1.22f, z}));
            AddRoundedBox(b, {0.5f, 0.1f, 0.5f}, 0.04f, 1);
            // Corner flags.
            const Vec3 corner(s * L, 0, zs * (p.halfWidth - 0.8f));
            b.SetColor(palette::offWhite);
            b.SetTransform(Trs(corner + Vec3(0, 0.6f, 0)));
            AddCylinder(b, 0.025f, 1.2f, 8);
            b.SetColor(zs < 0 ? palette::yellow : palette::red);
            // Shifted by half the flag's width towards midfield, so its edge meets the pole. The
            // pole stands at the 0.8 inset that LinesMesh uses for the touch lines.
            b.SetTransform(Trs(corner + Vec3(s * -0.16f, 1.08f, 0), {0, 0, 0}));
            AddBox(b, {0.32f, 0.22f, 0.02f});
        }
    return b.Build("Frames");
}

// A local frame for one stand: origin + along * t + back * depth reaches any spot on its ground
// plan, so the same loops can build all four sides.
struct StandSide {
    Vec3 origin;  // front edge, left end, on the ground
    Vec3 along;   // unit, along the front edge
    Vec3 back;    // unit, away from the pitch
    float length;
};

// The order matters: CrowdMesh counts through the list and treats entries 0 and 2 as home sides.
// The end stands are trimmed by 0.6 at both ends, hence the 1.2 taken off their length.
std::vector<StandSide> Sides(const PitchParams& p) {
    const float L = p.halfLength + 2.6f, W = p.halfWidth + 1.3f;
    return {
        {{-L, 0, -W}, {1, 0, 0}, {0, 0, -1}, 2.f * L},
        {{L, 0, W}, {-1, 0, 0}, {0, 0, 1}, 2.f * L},
        {{-L, 0, W - 0.6f}, {0, 0, -1}, {-1, 0, 0}, 2.f * W - 1.2f},
        {{L, 0, -W + 0.6f}, {0, 0, 1}, {1, 0, 0}, 2.f * W - 1.2f},
    };
}

// Depth and height of one row. StandsMesh and CrowdMesh both use them, which is what keeps the
// fans standing on the steps.
constexpr float kStep = 0.62f, kRise = 0.42f;

std::shared_ptr<engine::Mesh> StandsMesh(const PitchParams& p) {
    MeshBuilder b;
    const int rows = p.crowdRows;
    for (const StandSide& s : Sides(p)) {
        const Quat q = engine::math::LookRotation(-s.back);
        // One step more than there are crowd rows, so the topmost stays empty in front of the back
        // wall.
        for (int r = 0; r < rows + 1; ++r) {
            // Each step is a block reaching from the ground to its top. Row 2 has its centre 1.55
            // behind the front edge and its top at 1.26; c then sits at half that height.
            const float depth = float(r) * kStep + kStep * 0.5f, top = float(r + 1) * kRise;
            const Vec3 c = s.origin + s.along * (s.length * 0.5f) + s.back * depth + Vec3(0, top * 0.5f, 0);
            b.SetColor(r % 2 == 0 ? Hex(0x5B6C9A) : Hex(0x4E5E8C));
            b.SetTransform(glm::translate(glm::mat4(1.f), c) * glm::mat4_cast(q));
            AddBox(b, {s.length + 1.2f, top, kStep});
            // Seat rows: a strip of colour along each step.
            b.SetColor(r % 3 == 0 ? palette::red : (r % 3 == 1 ? palette::white : palette::blue));
            b.SetTransform(
                glm::translate(glm::mat4(1.f), c + Vec3(0, top * 0.5f + 0.02f, 0) + s.back * 0.12f) *
                glm::mat4_cast(q));
            // The strip is 0.04 high with its centre 0.02 above the step, so it rests exactly on
            // the surface.
            AddBox(b, {s.length + 1.2f, 0.04f, 0.3f});
        }
        // Back wall with a bright trim, and the front wall facing the pitch.
        const Vec3 backC = s.origin + s.along * (s.length * 0.5f) +
                           s.back * (float(rows + 1) * kStep + 0.2f) +
                           Vec3(0, float(rows + 2) * kRise * 0.5f + 0.4f, 0);
        b.SetColor(Hex(0x2C3868));
        b.SetTransform(glm::translate(glm::mat4(1.f), backC) * glm::mat4_cast(q));
        // With 5 crowd rows the steps end 3.72 back and the wall, centred at 3.92 and 0.4 thick,
        // starts right there. It is 3.74 high and stands on the ground because its centre is at
        // half its height.
        AddBox(b, {s.length + 1.2f, float(rows + 2) * kRise + 0.8f, 0.4f});
        b.SetColor(palette::yellow);
        b.SetTransform(
            glm::translate(glm::mat4(1.f), backC + Vec3(0, float(rows + 2) * kRise * 0.5f + 0.45f, 0)) *
            glm::mat4_cast(q));
        AddBox(b, {s.length + 1.3f, 0.12f, 0.5f});
    }
    b.ResetTransform();
    return b.Build("Stands");
}

/// One fan, drawn coarse: a plain block for the body, a head of a few facets, arm cards up for some
/// (colours replaced per fan). A fifth of the triangles of a modelled fan: from the stands' distance the
/// two look the same, and the crowd was most of what a match frame drew.
struct FanParts {
    std::shared_ptr<engine::Mesh> seated, cheering;
};
// Built once, on the first call, and kept for the life of the program. The colours are markers for
// CrowdMesh to replace and are not meant to be seen.
const FanParts& Fans() {
    static const FanParts parts = [] {
        FanParts f;
        for (int cheer = 0; cheer < 2; ++cheer) {
            MeshBuilder b;
            auto card = [&b](Vec3 a, Vec3 c, Vec3 d, Vec3 e, Vec3 normal) {
                const auto i0 = b.AddVertex(a, normal, {0, 0}), i1 = b.AddVertex(c, normal, {1, 0});
                const auto i2 = b.AddVertex(d, normal, {1, 1}), i3 = b.AddVertex(e, normal, {0, 1});
                b.AddTriangleFacingNormals(i0, i1, i2);
                b.AddTriangleFacingNormals(i0, i2, i3);
            };
            b.SetColor({1, 0, 0, 1});  // red marks the body, green the head, blue the arms
            // The body spans 0.04 to 0.44 in height, and the head, 0.14 in radius around 0.58,
            // begins where it ends. The fan's origin is at its feet.
            b.SetTransform(Trs({0, 0.24f, 0}));
            AddBox(b, {0.34f, 0.4f, 0.24f});  // its sides catch the sun where its front cannot
            b.ResetTransform();
            b.SetColor({0, 1, 0, 1});
            b.SetTransform(Trs({0, 0.58f, 0.02f}));
            AddSphere(b, 0.14f, 6, 3);  // a few facets read as round at a stand's distance
            b.ResetTransform();
            if (cheer) {
                b.SetColor({0, 0, 1, 1});
                for (float sx : {-1.f, 1.f}) {
                    b.SetTransform(Trs({sx * 0.2f, 0.62f, 0.06f}, {0, 0, sx * -20.f}));
                    card({-0.04f, -0.18f, 0}, {0.04f, -0.18f, 0}, {0.04f, 0.18f, 0}, {-0.04f, 0.18f, 0},
                         {0, 0, 1});
                }
            }
            (cheer ? f.cheering : f.seated) = b.Build("Fan");
        }
        return f;
    }();
    return parts;
}

// Bakes all the fans into one mesh so the crowd is a single renderer. The choices come from hashes
// of a seat counter, so equal parameters give the same crowd again.
std::shared_ptr<engine::Mesh> CrowdMesh(const PitchParams& p) {
    auto mesh = std::make_shared<engine::Mesh>("Crowd");
    // An estimate of 400 fans per row over all sides, using the larger fan model. It saves
    // reallocations; a bigger crowd still fits, as the vector grows.
    mesh->vertices.reserve(std::size_t(p.crowdRows) * 400u * Fans().cheering->vertices.size());
    const Vec4 skins[3] = {SkinColorValue(SkinColors::lightSkin), SkinColorValue(SkinColors::brownSkin),
                           SkinColorValue(SkinColors::darkSkin)};
    const Vec4 extras[] = {palette::yellow, palette::white, palette::green, palette::orange, palette::purple};
    std::uint32_t n = p.crowdSeed * 7919u;
    int side = 0;
    for (const StandSide& s : Sides(p)) {
        const Quat q = engine::math::LookRotation(-s.back);
        // Seats are 0.5 apart, and the fraction is dropped: a side 45.2 long has 90 seats per row.
        const int perRow = int(s.length / 0.5f);
        for (int r = 0; r < p.crowdRows; ++r) {
            for (int i = 0; i < perRow; ++i) {
                // Counts empty seats too, before the fill test. A seat's number therefore depends
                // on its place and the seed, and changing crowdFill adds or removes fans without
                // altering the rest.
                ++n;
                if (Hash01(n * 3u) > p.crowdFill) continue;
                // At most 0.07 either way against a spacing of 0.5, which breaks up the grid
                // without letting neighbours swap places. The differing multipliers of n in this
                // loop give each trait its own draw.
                const float jitter = (Hash01(n * 5u) - 0.5f) * 0.14f;
                const Vec3 pos = s.origin + s.along * (0.25f + float(i) * 0.5f + jitter) +
                                 s.back * (float(r) * kStep + kStep * 0.62f) +
                                 Vec3(0, float(r + 1) * kRise, 0);
                const float pick = Hash01(n * 11u);
                // Home fans fill the long side nearest the camera and one end; the others are mixed.
                const bool homeSide = side == 0 || side == 2;
                // One draw splits into three ranges. On home sides about 72 percent wear home
                // colours, 13 away and 15 one of the extras; on the other sides it is about 30, 55
                // and 15.
                Vec4 shirt = pick < (homeSide ? 0.72f : 0.3f) ? p.homeColor
                                                              : (pick < 0.85f ? p.awayColor : extras[n % 5]);
                shirt = Shade(shirt, 0.9f + 0.2f * Hash01(n * 13u));
                // The remainder keeps the index within the three skins even if the hash were
                // exactly 1.
                const Vec4 skin = skins[std::size_t(Hash01(n * 17u) * 3.f) % 3];
                const engine::Mesh& fan = Hash01(n * 19u) < 0.28f ? *Fans().cheering : *Fans().seated;
                const engine::Color32 shirtC = engine::ToColor32(shirt), skinC = engine::ToColor32(skin);
                const float scale = 0.92f + 0.16f * Hash01(n * 23u);
                const glm::mat4 m = glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(q) *
                                    glm::scale(glm::mat4(1.f), Vec3(scale));
                const std::uint32_t base = std::uint32_t(mesh->vertices.size());
                for (engine::Vertex v : fan.vertices) {
                    const engine::Color32 mark = v.color;
                    // Green marks the head and blue the arms, both of which take the skin colour;
                    // the red body takes the shirt. A new part in Fans needs a marker that this
                    // test understands.
                    v.color = (mark.g > 128 || mark.b > 128) ? skinC : shirtC;
                    v.position = Vec3(m * glm::vec4(v.position, 1.f));
                    // Rotation alone is enough for normals because the scale in m is equal on all
                    // axes.
                    v.normal = q * v.normal;
                    mesh->vertices.push_back(v);
                }
                // The fan's indices count from its own first vertex and must be shifted to where
                // this copy begins.
                for (std::uint32_t k : fan.indices) mesh->indices.push_back(base + k);
            }
        }
        ++side;
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<engine::Mesh> LightsMesh(const PitchParams& p) {
    MeshBuilder b;
    const float L = p.halfLength + 4.f, W = p.halfWidth + 6.f;
    // Only behind the far side: towers on the near side would stand between the camera and the pitch.
    for (float sx : {-1.f, 1.f})
        for (float sz : {1.f}) {
            const Vec3 base(sx * L, 0, sz * W);
            b.SetColor(Hex(0x9AA3B8));
            b.SetTransform(Trs(base + Vec3(0, 6.f, 0)));
            AddCylinder(b, 0.22f, 12.f, 10);
            b.SetColor(Hex(0x3A4468));
            const Quat face = engine::math::LookRotation(Vec3(-sx, 0, -sz));
            // Turns the head diagonally towards the pitch first, then tilts it in its own frame;
            // the other order would lean it sideways.
            b.SetTransform(glm::translate(glm::mat4(1.f), base + Vec3(0, 12.3f, 0)) * glm::mat4_cast(face) *
                           glm::mat4_cast(engine::math::Euler(-30, 0, 0)));
            AddRoundedBox(b, {2.4f, 1.4f, 0.35f}, 0.1f, 1);
            b.SetColor(Hex(0xFFF6C8));
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 2; ++j) {
                    // Repeats the head's transform and adds the lamp's offset last, so the lamps
                    // follow any turn or tilt of the head. If the head's placement changes, this
                    // must too. At 0.19 forward they stand slightly proud of its face, which is at
                    // 0.175.
                    b.SetTransform(glm::translate(glm::mat4(1.f), base + Vec3(0, 12.3f, 0)) *
                                   glm::mat4_cast(face) * glm::mat4_cast(engine::math::Euler(-30, 0, 0)) *
                                   glm::translate(glm::mat4(1.f), Vec3(-0.75f + 0.75f * float(i),
                                                                       -0.3f + 0.6f * float(j), 0.19f)));
                    AddBox(b, {0.6f, 0.45f, 0.04f});
                }
        }
    b.ResetTransform();
    return b.Build("Floodlights");
}

}  // namespace

// Sets just the ambient and fog fields; whatever else env holds stays as the caller left it.
void ApplyPitchEnvironment(engine::RenderEnvironment& env) {
    env.skyColor = {0.72f, 0.82f, 1.f, 1.f};
    env.groundColor = {0.45f, 0.5f, 0.42f, 1.f};
    env.ambientIntensity = 0.62f;
    env.hasFog = true;
    env.fogColor = {0.72f, 0.85f, 0.98f, 1.f};
    env.fogStart = 45.f;
    env.fogEnd = 130.f;
}

engine::Vec4 PitchSkyColor() { return {0.5f, 0.76f, 0.98f, 1.f}; }

namespace {

// The stadium's cached assets, shared by the builder and the warm-up.
std::shared_ptr<engine::Mesh> Cached(const char* what, const PitchParams& p,
                                     std::shared_ptr<engine::Mesh> (*make)(const PitchParams&)) {
    // Wraps a maker so that its work is tied to a key. A name must stay with one maker, since the
    // key records the name and not the function.
    return LookAssets::Shared().Mesh(Key(what, p), [&] { return make(p); });
}

std::shared_ptr<engine::Mesh> GrassMesh(const PitchParams& p) {
    // Grass reaching under the stands; mowing stripes run across the pitch.
    const float gx = p.halfLength + 12.f, gz = p.halfWidth + 12.f;
    MeshBuilder b;
    const Vec3 up(0, 1, 0);
    // Scales u so that 0 to 1 covers the length between the goal lines. With a half length of 20
    // the ground reaches 32 each way and u runs from -0.3 to 1.3, so the chosen number of stripes
    // fits the field and the pattern repeats outside. An even number also keeps light and dark
    // alternating across the seam.
    const float u0 = (-gx + p.halfLength) / (2.f * p.halfLength),
                u1 = (gx + p.halfLength) / (2.f * p.halfLength);
    const auto a = b.AddVertex({-gx, 0, -gz}, up, {u0, 0});
    const auto c = b.AddVertex({gx, 0, -gz}, up, {u1, 0});
    const auto d = b.AddVertex({gx, 0, gz}, up, {u1, 1});
    const auto e = b.AddVertex({-gx, 0, gz}, up, {u0, 1});
    b.AddTriangleFacingNormals(a, c, d);
    b.AddTriangleFacingNormals(a, d, e);
    return b.Build("Grass");
}

std::shared_ptr<engine::Material> GrassMaterial(const PitchParams& p) {
    return LookAssets::Shared().Material(Key("GrassMat", p), [&] {
        auto m = std::make_shared<engine::Material>("Grass");
        m->texture = GrassTexture(p.mowingStripes);
        m->SetColor({0.84f, 0.86f, 0.84f, 1.f});  // the sun and sky push lit grass past its texture
        m->rimStrength = 0.f;
        m->rampBlend = 0.6f;
        m->shadeColor = {0.6f, 0.7f, 0.85f, 1.f};
        return m;
    });
}

std::shared_ptr<engine::Material> BoardsMaterial() {
    return LookAssets::Shared().Material("BoardsMat", [] {
        auto m = std::make_shared<engine::Material>("Boards");
        m->texture = BoardTexture();
        m->rimStrength = 0.f;
        // A little light of their own keeps the adverts from going dark on the shaded side.
        m->emission = {0.12f, 0.12f, 0.12f, 0.f};
        return m;
    });
}

std::shared_ptr<engine::Material> CrowdMaterial() {
    return LookAssets::Shared().Material("CrowdMat", [] {
        auto m = std::make_shared<engine::Material>("Crowd");
        m->rimStrength = 0.15f;
        // Leaves the many fan triangles out of the shadow pass.
        m->castsShadows = false;
        return m;
    });
}

std::shared_ptr<engine::Material> FloodlightMaterial() {
    return LookAssets::Shared().Material("FloodlightMat", [] {
        auto m = std::make_shared<engine::Material>("Floodlight");
        m->emission = {0.25f, 0.25f, 0.2f, 0.f};
        return m;
    });
}

}  // namespace

// Fetches assets under the keys BuildPitchVisuals will use, so the costly painting and meshing is
// already done by then. A visual added there should get its line here, or it will be made during
// the build.
void WarmUpPitchLook(const PitchParams& p) {
    (void)Cached("Grass", p, GrassMesh);
    (void)GrassMaterial(p);
    (void)Cached("Lines", p, LinesMesh);
    (void)BoardsMaterial();
    (void)Cached("Boards", p, BoardsMesh);
    (void)Cached("Frames", p, FrameMesh);
    (void)Lit("PitchLine", palette::white);
    // Done even when includeGoals is off; BuildGoalVisuals can be called separately and then finds
    // its assets ready.
    WarmUpGoalLook(p);
    if (p.includeStands) {
        (void)Cached("Stands", p, StandsMesh);
        (void)Cached("Crowd", p, CrowdMesh);
        (void)Cached("Lights", p, LightsMesh);
        (void)CrowdMaterial();
        (void)FloodlightMaterial();
    }
}

GameObject& BuildPitchVisuals(engine::World& world, Transform* parent, const PitchParams& p) {
    // Lives until the function returns, so the measured time covers the whole build.
    const engine::StartupProfile::Scope profile("pitch");
    GameObject& root = world.CreateGameObject("PitchVisuals", parent);
    LookAssets& assets = LookAssets::Shared();
    Transform* t = &root.transform();

    Visual(world, "Grass", t, Cached("Grass", p, GrassMesh), GrassMaterial(p));
    Visual(world, "Lines", t, Cached("Lines", p, LinesMesh), Lit("PitchLine", palette::white));
    if (p.includeGoals) {
        GameObject& left = world.CreateGameObject("LeftGoalSpot", t);
        // The spot lies on the goal line, as the goal meshes expect; the right goal gets the
        // mirrored position.
        left.transform().SetLocalPosition({-p.halfLength, 0, 0});
        BuildGoalVisuals(world, &left.transform(), -1.f, p);
        GameObject& right = world.CreateGameObject("RightGoalSpot", t);
        right.transform().SetLocalPosition({p.halfLength, 0, 0});
        BuildGoalVisuals(world, &right.transform(), 1.f, p);
    }
    Visual(world, "Boards", t, Cached("Boards", p, BoardsMesh), BoardsMaterial());
    // FrameMesh and StandsMesh carry their colours in their vertices, so both can share this one
    // material.
    Visual(world, "FrameBlocks", t, Cached("Frames", p, FrameMesh), assets.Material(looknames::kKit));
    if (p.includeStands) {
        Visual(world, "Stands", t, Cached("Stands", p, StandsMesh), assets.Material(looknames::kKit));
        Visual(world, "Crowd", t, Cached("Crowd", p, CrowdMesh), CrowdMaterial());
        Visual(world, "Floodlights", t, Cached("Lights", p, LightsMesh), FloodlightMaterial());
    }
    if (p.includeSun) {
        GameObject& sun = world.CreateGameObject("Sun", t);
        sun.transform().SetEulerAngles({58.f, -35.f, 0.f});
        auto& light = sun.AddComponent<engine::Light>();
        light.color = {1.f, 0.96f, 0.86f, 1.f};
        light.intensity = 1.05f;
        light.shadowStrength = 0.55f;
        light.shadowDistance = 24.f;
        // The shadowed region is the pitch with its boards and goals, seen whole from the sun: the
        // stands' steps shade themselves, and no texel is spent beyond them.
        light.shadowBoundsCentre = {0.f, 1.5f, 0.f};
        // Centre 1.5 and half height 1.5 cover heights 0 to 3. With a half length of 20 and goals
        // 2 deep it reaches 22.6 each way along x, taking in the nets and the boards behind the
        // goal lines.
        light.shadowBoundsExtents = {p.halfLength + p.goalDepth + 0.6f, 1.5f, p.halfWidth + 1.f};
        light.shadowResolution = 1536;  // as fine as the old 2048 over a square that followed the camera
    }
    return root;
}

}  // namespace game
