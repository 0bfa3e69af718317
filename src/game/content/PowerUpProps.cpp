/*
 * Builds the look of each power-up effect in code, from meshes, materials and particle settings,
 * with no art files loaded. Each Build function makes a root with CreateTemplate, hangs child
 * templates under it and returns the root, while AddIceSheetLook dresses an object the caller
 * already has. Meshes and most materials are asked for from the shared LookAssets by a string key
 * plus a function that makes them, so whatever changes a shape has to be part of its key.
 * PowerUpColor feeds the tint of the speed, teleport and giant goal effects.
 */
#include "game/content/PowerUpProps.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/TrailRenderer.h"
#include "game/content/BallLook.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"
#include "game/content/UiSkin.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

namespace {

/// A particle effect on a new template child; the caller tunes it.
engine::ParticleSystem& Particles(engine::World& world, std::string_view name, engine::Transform& parent) {
    engine::GameObject& o = world.CreateTemplate(std::string(name), &parent);
    return o.AddComponent<engine::ParticleSystem>();
}

// Fading towards Alpha(c, 0) changes only the opacity, so particles die out in their own hue and
// not through black or white.
Vec4 Alpha(const Vec4& c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

// Ids are matched exactly, case included. "slipperyMoveRival" has a colour in PowerUpColor but no
// icon here, so it gives null like an unknown id.
std::shared_ptr<engine::Texture> PowerUpIconTexture(std::string_view id, int size) {
    const std::pair<std::string_view, UiIcon> icons[] = {{"hyperSpeed", UiIcon::hyperSpeed},
                                                         {"freezeRival", UiIcon::freezeRival},
                                                         {"ballTeleport", UiIcon::ballTeleport},
                                                         {"wallBlock", UiIcon::wallBlock},
                                                         {"giantGoal", UiIcon::giantGoal}};
    for (const auto& [name, icon] : icons)
        if (name == id) return UiIconTexture(icon, size);
    return nullptr;
}

// The speed aura, teleport flash and giant goal flash read their tint from here. The ice block,
// the wall and the ice sheet set their own colours, so a change to their entries here does not
// recolour those props.
Vec4 PowerUpColor(std::string_view id) {
    if (id == "hyperSpeed") return {1.f, 0.55f, 0.1f, 1.f};
    if (id == "freezeRival") return {0.55f, 0.88f, 1.f, 1.f};
    if (id == "ballTeleport") return {0.72f, 0.36f, 1.f, 1.f};
    if (id == "wallBlock") return {0.86f, 0.25f, 0.2f, 1.f};
    if (id == "giantGoal") return {1.f, 0.82f, 0.2f, 1.f};
    if (id == "slipperyMoveRival") return {0.7f, 0.95f, 1.f, 1.f};
    return {1.f, 1.f, 1.f, 1.f};
}

// The origin is on the ground under the block. For h = 2 the box is 1.2 x 2.2 x 1.2 centred at y =
// 1.1, so before its slight tilt it reaches from the ground to a little above the head. The mesh
// and the mist's position and radius follow h; the mist's speeds and particle sizes are fixed.
engine::GameObject& BuildIceBlockTemplate(engine::World& world, float h) {
    LookAssets& assets = LookAssets::Shared();
    engine::GameObject& root = world.CreateTemplate("IceCube");
    auto& r = root.AddComponent<engine::MeshRenderer>();
    // The height goes into the key in whole hundredths, cut and not rounded: 2.0 gives
    // "IceCube:200", and heights of 1.804 and 1.809 share a key.
    r.mesh = assets.Mesh("IceCube:" + std::to_string(int(h * 100.f)), [h] {
        engine::MeshBuilder b;
        b.SetColor({0.5f, 0.82f, 1.f, 0.72f});
        b.SetTransform(Trs({0, h * 0.55f, 0}, {0, 12, 3}));
        engine::AddRoundedBox(b, {h * 0.6f, h * 1.1f, h * 0.6f}, h * 0.06f, 2);
        b.SetColor({1, 1, 1, 0.7f});
        // The white glint takes the same turn of 12 as the block, so it runs along the face, and
        // leans further for a slanted shine.
        b.SetTransform(Trs({-h * 0.18f, h * 0.9f, -h * 0.31f}, {0, 12, 20}));
        engine::AddBox(b, {h * 0.05f, h * 0.35f, 0.01f});
        return b.Build("IceCube");
    });
    r.sharedMaterial = assets.Material("Ice", [] {
        auto m = std::make_shared<engine::Material>("Ice");
        m->blend = engine::BlendMode::AlphaBlend;
        // The block is see-through, so it must not write depth: otherwise things drawn after it,
        // inside or behind it, would be cut away.
        m->writesDepth = false;
        m->castsShadows = false;
        m->rimColor = palette::white;
        m->rimStrength = 0.9f;
        m->rimPower = 1.6f;
        m->emission = {0.1f, 0.18f, 0.25f, 0.f};
        return m;
    });
    // Cold mist curling up the block for as long as the freeze lasts.
    engine::ParticleSystem& smoke = Particles(world, "SmokeEffect", root.transform());
    smoke.transform().SetLocalPosition({0.f, h * 0.1f, 0.f});
    // Without looping the mist ends by itself: 16 puffs a second for 5 seconds, the last of them
    // gone at most 1.4 seconds later. A longer freeze needs a longer duration set before the
    // effect is played.
    smoke.loop = false;
    smoke.playOnAwake = true;
    smoke.startLifetime = {1.0f, 1.4f};
    smoke.startSpeed = {0.3f, 0.8f};
    smoke.startSize = {0.35f, 0.6f};
    smoke.startColor = {0.9f, 0.97f, 1.f, 0.55f};
    smoke.endColor = {1.f, 1.f, 1.f, 0.f};
    smoke.endSize = 2.4f;
    smoke.rateOverTime = 16.f;
    smoke.shape = engine::ParticleSystem::Shape::sphere;
    smoke.radius = h * 0.35f;
    smoke.SetDuration(5.f);
    return root;
}

// The origin is at the middle of the wall's foot. The bricks fill size.y and the striped cap sits
// on top of that, so a wall of 1.6 is seen as 1.72 high.
engine::GameObject& BuildBlockingWallTemplate(engine::World& world, const Vec3& size) {
    LookAssets& assets = LookAssets::Shared();
    engine::GameObject& root = world.CreateTemplate("WallBlock");
    auto& r = root.AddComponent<engine::MeshRenderer>();
    char key[64];
    // Two decimals per side: sizes that print the same share one key, and so must be close enough
    // to share one mesh.
    std::snprintf(key, sizeof key, "WallBlock:%.2f:%.2f:%.2f", size.x, size.y, size.z);
    r.mesh = assets.Mesh(key, [size] {
        engine::MeshBuilder b;
        // The row count comes from a brick about 0.32 high, then the height is divided evenly so
        // the rows end exactly at size.y. 1.6 gives 5 rows of 0.32, 1.0 gives 3 rows of 0.333, and
        // a very low wall still gets 2.
        const int rows = std::max(2, int(size.y / 0.32f));
        const float bh = size.y / float(rows), bw = 0.7f;
        for (int row = 0; row < rows; ++row) {
            // Odd rows start half a brick early so the upright joints do not line up, and both
            // ends are clipped to the wall. With a width of 6.4 an even row runs from -3.2 and
            // ends in a piece 0.1 wide; an odd row starts at -3.55, so its first brick is cut to
            // 0.35.
            const float off = row % 2 ? bw * 0.5f : 0.f;
            for (float z = -size.z * 0.5f - off; z < size.z * 0.5f; z += bw) {
                const float z0 = std::max(z, -size.z * 0.5f), z1 = std::min(z + bw, size.z * 0.5f);
                // Slivers thinner than 0.05 would look like stray chips, and a brick clipped to
                // nothing would have no width at all.
                if (z1 - z0 < 0.05f) continue;
                // The shade depends only on the row and the position, so a rebuilt wall looks the
                // same. Adding 50 keeps the hashed number positive for z above -50.
                const float tone = 0.9f + 0.2f * Hash01(std::uint32_t(row * 131 + int((z + 50.f) * 10.f)));
                b.SetColor(Shade(palette::red, tone));
                // Bricks are made smaller than their cell to leave joints: 0.032 between rows 0.32
                // high, 0.042 between full bricks of 0.7.
                b.SetTransform(Trs({0, bh * (float(row) + 0.5f), (z0 + z1) * 0.5f}));
                engine::AddRoundedBox(b, {size.x, bh * 0.9f, (z1 - z0) * 0.94f}, 0.03f, 1);
            }
        }
        // Hazard cap.
        for (int i = 0; i < int(size.z / 0.5f); ++i) {
            b.SetColor(i % 2 ? palette::black : palette::yellow);
            b.SetTransform(Trs({0, size.y + 0.06f, -size.z * 0.5f + 0.25f + 0.5f * float(i)}));
            engine::AddBox(b, {size.x * 1.1f, 0.12f, 0.5f});
        }
        return b.Build("WallBlock");
    });
    // Red, black and yellow all come from the colours in the mesh, so one shared material is
    // enough for bricks and cap.
    r.sharedMaterial = assets.Material(looknames::kKit);
    return root;
}

// The origin is half of h above the grass, so heights here are negative: for h = 3 the ring lies
// at -1.45, which is 0.05 above the ground. A root placed at the feet would bury the ring and
// sparks.
engine::GameObject& BuildSpeedAuraTemplate(engine::World& world, float h) {
    const Vec4 orange = PowerUpColor("hyperSpeed");
    engine::GameObject& root = world.CreateTemplate("SpeedAura");
    engine::GameObject& streak = world.CreateTemplate("Streak", &root.transform());
    streak.transform().SetLocalPosition({0.f, -h * 0.15f, 0.f});
    auto& trail = streak.AddComponent<engine::TrailRenderer>();
    trail.sharedMaterial = BallTrailMaterial();
    // The streak's length follows the speed: at 10 units a second, 0.4 seconds of trail is about 4
    // units, and standing still leaves none.
    trail.time = 0.4f;
    trail.startWidth = h * 0.45f;
    trail.startColor = Alpha(orange, 0.8f);
    trail.endColor = {1.f, 0.9f, 0.3f, 0.f};
    // A glowing ring under the feet: the burst reads even while the footballer stands still.
    engine::GameObject& glow = world.CreateTemplate("Glow", &root.transform());
    glow.transform().SetLocalPosition({0.f, -h * 0.5f + 0.05f, 0.f});
    auto& ring = glow.AddComponent<engine::MeshRenderer>();
    // The key carries no height because the ring has the same radii for every h. Making the radii
    // depend on h would mean adding h to the key.
    ring.mesh = LookAssets::Shared().Mesh("SpeedGlow", [orange] {
        engine::MeshBuilder b;
        b.SetColor(orange);
        engine::AddTorus(b, 0.85f, 0.12f, 40, 8);
        b.SetColor(Alpha(orange, 0.6f));
        engine::AddTorus(b, 1.15f, 0.06f, 40, 6);
        return b.Build("SpeedGlow");
    });
    ring.sharedMaterial = BallTrailMaterial();
    engine::ParticleSystem& sparks = Particles(world, "Sparks", root.transform());
    sparks.transform().SetLocalPosition({0.f, -h * 0.48f, 0.f});
    sparks.startLifetime = {0.25f, 0.5f};
    sparks.startSpeed = {1.5f, 3.f};
    sparks.startSize = {0.18f, 0.32f};
    sparks.startColor = {1.f, 0.75f, 0.2f, 1.f};
    sparks.endColor = Alpha(orange, 0.f);
    sparks.endSize = 0.3f;
    sparks.gravityModifier = 0.6f;
    // At 60 a second and at most half a second of life, about 30 sparks are alive at once.
    sparks.rateOverTime = 60.f;
    sparks.coneAngle = 35.f;
    sparks.radius = 0.35f;
    return root;
}

// Two effects play together: a ball of 60 particles thrown out at once and a narrow column fed for
// half a second. The last column particles can live until 1.2 seconds, so an object removed sooner
// cuts the flash short.
engine::GameObject& BuildTeleportFlashTemplate(engine::World& world) {
    const Vec4 violet = PowerUpColor("ballTeleport");
    engine::GameObject& root = world.CreateTemplate("TeleportFlash");
    engine::ParticleSystem& burst = Particles(world, "Burst", root.transform());
    burst.loop = false;
    burst.SetDuration(0.6f);
    // No steady stream: every particle of this effect comes from the burst at time 0.
    burst.rateOverTime = 0.f;
    burst.bursts = {{0.f, 60}};
    burst.shape = engine::ParticleSystem::Shape::sphere;
    burst.radius = 0.3f;
    burst.startLifetime = {0.4f, 0.8f};
    burst.startSpeed = {2.f, 4.5f};
    burst.startSize = {0.2f, 0.4f};
    burst.startColor = Alpha(violet, 1.f);
    burst.endColor = {1.f, 1.f, 1.f, 0.f};
    burst.endSize = 0.2f;
    // Drag slows the particles after the fast start, so the burst hangs near the ball and does not
    // fly apart.
    burst.drag = 2.f;
    engine::ParticleSystem& column = Particles(world, "Column", root.transform());
    column.loop = false;
    column.SetDuration(0.5f);
    // 90 a second for 0.5 seconds makes about 45 particles.
    column.rateOverTime = 90.f;
    column.coneAngle = 4.f;
    column.radius = 0.45f;
    column.startLifetime = {0.5f, 0.7f};
    column.startSpeed = {3.f, 5.f};
    column.startSize = {0.25f, 0.35f};
    column.startColor = {0.9f, 0.75f, 1.f, 0.9f};
    column.endColor = Alpha(violet, 0.f);
    return root;
}

engine::GameObject& BuildGiantGoalFlashTemplate(engine::World& world) {
    const Vec4 gold = PowerUpColor("giantGoal");
    engine::GameObject& root = world.CreateTemplate("GiantGoalFlash");
    engine::ParticleSystem& shower = Particles(world, "Shower", root.transform());
    // A sphere of radius 3 centred at 5.5 reaches from 2.5 up to 8.5, so the sparks start above a
    // goal of the default height 2.5 and fall past it.
    shower.transform().SetLocalPosition({0.f, 5.5f, 0.f});
    shower.loop = false;
    shower.SetDuration(0.8f);
    shower.rateOverTime = 0.f;
    // The second burst has to lie inside the 0.8 second duration to be fired. Its last sparks end
    // at most 1.75 seconds after the start.
    shower.bursts = {{0.f, 90}, {0.35f, 60}};
    shower.shape = engine::ParticleSystem::Shape::sphere;
    shower.radius = 3.f;
    shower.startLifetime = {0.8f, 1.4f};
    shower.startSpeed = {1.f, 3.f};
    shower.startSize = {0.25f, 0.45f};
    shower.startColor = gold;
    shower.endColor = {1.f, 1.f, 0.8f, 0.f};
    shower.gravityModifier = 0.5f;
    return root;
}

// size.y is the extent along z. The mesh is built at full size in the object's own space, so a
// scaled parent would stretch the cracks too.
void AddIceSheetLook(engine::GameObject& onto, const engine::Vec2& size) {
    LookAssets& assets = LookAssets::Shared();
    char key[64];
    std::snprintf(key, sizeof key, "IceSheet:%.1f:%.1f", size.x, size.y);
    auto& r = onto.AddComponent<engine::MeshRenderer>();
    r.mesh = assets.Mesh(key, [size] {
        engine::MeshBuilder b;
        b.SetColor({0.78f, 0.93f, 1.f, 0.42f});
        b.SetTransform(Trs({0.f, 0.02f, 0.f}));
        engine::AddPlane(b, size, 8);
        // Cracks and glints, a hair above the sheet.
        for (int i = 0; i < 28; ++i) {
            // Each value hashes the index with its own multiplier and offset, so place, turn and
            // length look unrelated yet come out the same on each build. The 0.94 keeps centres
            // off the rim: at a width of 40 they stay within 18.8 of the middle.
            const float x = (Hash01(std::uint32_t(i * 7 + 1)) - 0.5f) * size.x * 0.94f;
            const float z = (Hash01(std::uint32_t(i * 13 + 5)) - 0.5f) * size.y * 0.94f;
            const float yaw = Hash01(std::uint32_t(i * 31 + 3)) * 180.f;
            const float len = 1.2f + 3.f * Hash01(std::uint32_t(i * 17 + 11));
            b.SetColor(i % 3 == 0 ? Vec4{1.f, 1.f, 1.f, 0.75f} : Vec4{0.92f, 0.98f, 1.f, 0.5f});
            // The pieces are 0.01 thick, so their underside is at 0.03, clear of the sheet at
            // 0.02; at equal heights the two would flicker.
            b.SetTransform(Trs({x, 0.035f, z}, {0.f, yaw, 0.f}));
            // Every third piece is a square glint, the rest are thin cracks 1.2 to 4.2 long: 10
            // glints and 18 cracks.
            engine::AddBox(b, i % 3 == 0 ? Vec3{0.5f, 0.01f, 0.5f} : Vec3{len, 0.01f, 0.06f});
        }
        return b.Build("IceSheet");
    });
    r.sharedMaterial = assets.Material("IceSheet", [] {
        auto m = std::make_shared<engine::Material>("IceSheet");
        m->blend = engine::BlendMode::AlphaBlend;
        // With no depth written, later triangles blend over earlier ones, which is why the sheet
        // is built before its cracks.
        m->writesDepth = false;
        m->castsShadows = false;
        m->rimColor = palette::white;
        m->rimStrength = 0.4f;
        m->emission = {0.08f, 0.14f, 0.2f, 0.f};
        return m;
    });
}

}  // namespace game
