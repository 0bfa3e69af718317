/*
 * Generates ball meshes and picks their materials. BallMesh subdivides an icosahedron, asks
 * FaceColour for one colour per triangle from the direction of its centre, and stores the result
 * under a key made of look and radius. The pattern therefore lives in vertex colours, and balls of
 * many looks can share one of the few cached materials. BuildBallVisual joins mesh and material on
 * a new object.
 */
#include "game/content/BallLook.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

// Identifies a look for the mesh cache. Colours enter as 8-bit values without alpha, so looks
// differing only in alpha or by less than a byte step share a mesh. The default look's key starts
// with "Ball:0:ffffff:".
std::string BallLook::Key() const {
    char buf[64];
    const auto ca = engine::ToColor32(a), cb = engine::ToColor32(b);
    std::snprintf(buf, sizeof buf, "Ball:%d:%02x%02x%02x:%02x%02x%02x", int(style), ca.r, ca.g, ca.b, cb.r,
                  cb.g, cb.b);
    return buf;
}

namespace {

struct Tri {
    Vec3 a, b, c;
};

// Starts from the 12 corners and 20 faces of an icosahedron, with t the golden ratio. Each level
// cuts a triangle into four, so three levels give 20 * 64 = 1280. Triangles keep their own
// corners, which lets a face have its own colour.
std::vector<Tri> Icosphere(int levels) {
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v) p = glm::normalize(p);
    const int f[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                          {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                          {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::vector<Tri> tris;
    for (auto& k : f) tris.push_back({v[std::size_t(k[0])], v[std::size_t(k[1])], v[std::size_t(k[2])]});
    for (int l = 0; l < levels; ++l) {
        std::vector<Tri> next;
        next.reserve(tris.size() * 4);
        for (const Tri& tr : tris) {
            // Edge midpoints lie inside the sphere, so normalizing pushes them back out to radius
            // 1.
            const Vec3 ab = glm::normalize(tr.a + tr.b), bc = glm::normalize(tr.b + tr.c),
                       ca = glm::normalize(tr.c + tr.a);
            next.push_back({tr.a, ab, ca});
            next.push_back({ab, tr.b, bc});
            next.push_back({ca, bc, tr.c});
            next.push_back({ab, bc, ca});
        }
        tris = std::move(next);
    }
    return tris;
}

// The same 12 directions as the starting corners of Icosphere, so the spots sit centred on mesh
// corners. Built once, on first use.
const std::vector<Vec3>& PentagonCentres() {
    static const std::vector<Vec3> c = [] {
        const float t = (1.f + std::sqrt(5.f)) / 2.f;
        std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
        for (Vec3& p : v) p = glm::normalize(p);
        return v;
    }();
    return c;
}

// Expects d to be a unit vector. The angles are in degrees: pentAngle to the nearest spot centre,
// az around the vertical axis from +z, pol down from the top.
Vec4 FaceColour(const BallLook& l, const Vec3& d) {
    float best = -2.f;
    for (const Vec3& c : PentagonCentres()) best = std::max(best, glm::dot(c, d));
    // Rounding can lift a dot product slightly above 1, where acos would return NaN.
    const float pentAngle = std::acos(std::min(best, 1.f)) * engine::math::kRad2Deg;
    const float az = std::atan2(d.x, d.z) * engine::math::kRad2Deg;
    const float pol = std::acos(engine::math::Clamp(d.y, -1.f, 1.f)) * engine::math::kRad2Deg;
    switch (l.style) {
        case BallStyle::classic:
        case BallStyle::golden: {
            // Neighbouring centres are about 63 degrees apart, so caps of 19 degrees never touch.
            if (pentAngle < 19.f) return l.b;
            return l.a;
        }
        case BallStyle::beach: {
            if (pol < 16.f || pol > 164.f) return palette::white;
            // Six wedges of 60 degrees. An az of exactly 180 gives 6, which the modulo wraps to
            // wedge 0. Odd wedges are white and 0, 2 and 4 take a, yellow and b: az 60 gives 240 /
            // 60 = 4, so b.
            const int k = int(std::floor((az + 180.f) / 60.f)) % 6;
            return k % 2 == 1 ? palette::white : (k == 0 ? l.a : (k == 2 ? palette::yellow : l.b));
        }
        case BallStyle::fire: {
            const float n = std::sin(az * 0.1f + pol * 0.07f) + std::sin(pol * 0.13f - az * 0.05f);
            return n > 0.3f ? palette::yellow : (n > -0.6f ? palette::orange : palette::red);
        }
        case BallStyle::galaxy: {
            // Adding 2 keeps the value positive before the unsigned conversion: -1..1 becomes
            // 400..1200. The same direction gives the same cell, so the stars don't change between
            // builds of the mesh.
            auto cell = [](float v) { return std::uint32_t((v + 2.f) * 400.f); };
            const std::uint32_t h =
                (cell(d.x) * 73856093u) ^ (cell(d.y) * 19349663u) ^ (cell(d.z) * 83492791u);
            if (Hash01(h) > 0.965f) return palette::white;
            return pentAngle < 19.f ? Hex(0xC15BFF)
                                    : Mix(Hex(0x1C1248), Hex(0x3B2A8C), 0.5f + 0.5f * std::sin(az * 0.05f));
        }
        case BallStyle::retro: {
            // Six panels by the dominant axis, with dark seams between them.
            const Vec3 a = glm::abs(d);
            const float m = std::max(a.x, std::max(a.y, a.z));
            // The sum less the largest and smallest leaves the middle component. With 0.7, 0.65
            // and 0.3 the gap is 0.05, under 0.06, so the face is part of a seam.
            const float second = a.x + a.y + a.z - m - std::min(a.x, std::min(a.y, a.z));
            if (m - second < 0.06f) return Shade(l.a, 0.45f);
            return Shade(l.a, (a.y == m) ? 1.f : 0.9f);
        }
        case BallStyle::candy: {
            // Mixing pol into the angle twists the bands into spirals. The sum can fall to -180,
            // and adding 360 keeps it positive so that the modulo yields 0 or 1.
            const int k = int(std::floor((az + pol * 1.2f + 360.f) / 30.f)) % 2;
            return k == 0 ? l.a : l.b;
        }
        case BallStyle::tennis: {
            // The seam follows a sine with two full waves around the ball, reaching 0.55 above and
            // below the equator.
            const float curve = d.y - 0.55f * std::sin(2.f * std::atan2(d.x, d.z));
            return std::abs(curve) < 0.07f ? palette::white : l.a;
        }
    }
    return l.a;
}

}  // namespace

std::shared_ptr<engine::Mesh> BallMesh(const BallLook& look, float radius) {
    // The radius is keyed in rounded thousandths, 0.35 as 350, so radii that round alike share a
    // mesh.
    const std::string key = look.Key() + ":" + std::to_string(int(std::lround(radius * 1000.f)));
    return LookAssets::Shared().Mesh(key, [&] {
        auto mesh = std::make_shared<engine::Mesh>(key);
        const auto tris = Icosphere(3);
        mesh->vertices.reserve(tris.size() * 3);
        mesh->indices.reserve(tris.size() * 3);
        for (const Tri& t : tris) {
            const Vec3 centre = glm::normalize(t.a + t.b + t.c);
            const engine::Color32 c = engine::ToColor32(FaceColour(look, centre));
            // Taken before the three corners are pushed, so the indices below refer to this
            // triangle's own vertices.
            const std::uint32_t base = std::uint32_t(mesh->vertices.size());
            for (const Vec3& p : {t.a, t.b, t.c}) {
                engine::Vertex v;
                v.position = p * radius;
                // On a unit sphere the position is also the normal, so shading stays smooth
                // although the colour is flat per face.
                v.normal = p;
                v.color = c;
                mesh->vertices.push_back(v);
            }
            // Outward winding in our left-handed world: cross(b - a, c - a) along the normal.
            const Vec3 n = glm::cross(t.b - t.a, t.c - t.a);
            if (glm::dot(n, centre) >= 0.f) {
                mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
            } else {
                mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1});
            }
        }
        mesh->MarkChanged();
        return mesh;
    });
}

std::shared_ptr<engine::Material> BallMaterial(const BallLook& look) {
    if (look.style == BallStyle::fire)
        return LookAssets::Shared().Material("BallFire", [] {
            // Cloned because the glossy material is shared: setting emission on it directly would
            // make the other balls glow.
            auto m = LookAssets::Shared().Material(looknames::kGlossy)->Clone();
            m->emission = {0.45f, 0.18f, 0.02f, 0.f};
            m->rimColor = palette::yellow;
            return m;
        });
    if (look.style == BallStyle::golden || look.style == BallStyle::galaxy)
        return LookAssets::Shared().Material("BallShiny", [] {
            auto m = LookAssets::Shared().Material(looknames::kGlossy)->Clone();
            m->rimStrength = 0.8f;
            m->emission = {0.05f, 0.04f, 0.02f, 0.f};
            return m;
        });
    return LookAssets::Shared().Material(looknames::kGlossy);
}

engine::GameObject& BuildBallVisual(engine::World& world, engine::Transform* parent, const BallLook& look,
                                    float radius, bool asTemplate) {
    const engine::StartupProfile::Scope profile("balls");
    engine::GameObject& o = asTemplate ? world.CreateTemplate("BallVisual", parent)
                                       : world.CreateGameObject("BallVisual", parent);
    // The child takes its parent's layer; without a parent it keeps the one it was created with.
    if (parent != nullptr) o.layer = parent->gameObject().layer;
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = BallMesh(look, radius);
    r.sharedMaterial = BallMaterial(look);
    return o;
}

std::shared_ptr<engine::Material> BallTrailMaterial() {
    return LookAssets::Shared().Material("BallTrail", [] {
        auto m = std::make_shared<engine::Material>("BallTrail", engine::Shading::Unlit);
        // Additive blending only brightens what is behind it, and with depth writes off the trail
        // can't hide things drawn later. Culling is off so that the ribbon shows from both sides.
        m->blend = engine::BlendMode::Additive;
        m->cull = engine::CullMode::None;
        m->writesDepth = false;
        m->castsShadows = false;
        m->receivesShadows = false;
        m->usesFog = false;
        m->renderQueue = 10;
        return m;
    });
}

}  // namespace game
