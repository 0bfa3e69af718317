#include "game/content/PowerUpProps.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookMath.h"
#include "game/content/LookPalette.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

void PuffEffect::Play() {
    playing = true;
    elapsed = 0.f;
    for (engine::Transform* c : transform().Children()) c->gameObject().SetActive(true);
}

void PuffEffect::Stop() {
    playing = false;
    for (engine::Transform* c : transform().Children()) c->gameObject().SetActive(false);
}

void PuffEffect::OnEnable() {
    if (playOnAwake && !playing) Play();
}

void PuffEffect::Update() {
    if (!playing) return;
    elapsed += engine::Time::deltaTime();
    if (elapsed >= std::max(duration, 0.1f)) {
        Stop();
        return;
    }
    const float life = std::max(startLifetime, 0.1f);
    const auto& kids = transform().Children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const float t = std::fmod(elapsed / life + float(i) / float(kids.size()), 1.f);
        const float a = float(i) * 2.4f;
        kids[i]->SetLocalPosition({std::cos(a) * 0.35f, 0.2f + t * 1.1f, std::sin(a) * 0.35f});
        kids[i]->SetLocalScale(Vec3(0.25f + 0.35f * std::sin(t * engine::math::kPi)));
    }
}

engine::GameObject& BuildIceBlockTemplate(engine::World& world, float h) {
    LookAssets& assets = LookAssets::Shared();
    engine::GameObject& root = world.CreateTemplate("IceCube");
    auto& r = root.AddComponent<engine::MeshRenderer>();
    r.mesh = assets.Mesh("IceCube:" + std::to_string(int(h * 100.f)), [h] {
        engine::MeshBuilder b;
        b.SetColor({0.75f, 0.92f, 1.f, 0.55f});
        b.SetTransform(Trs({0, h * 0.55f, 0}, {0, 12, 3}));
        engine::AddRoundedBox(b, {h * 0.6f, h * 1.1f, h * 0.6f}, h * 0.06f, 2);
        b.SetColor({1, 1, 1, 0.7f});
        b.SetTransform(Trs({-h * 0.18f, h * 0.9f, -h * 0.31f}, {0, 12, 20}));
        engine::AddBox(b, {h * 0.05f, h * 0.35f, 0.01f});
        return b.Build("IceCube");
    });
    r.sharedMaterial = assets.Material("Ice", [] {
        auto m = std::make_shared<engine::Material>("Ice");
        m->blend = engine::BlendMode::AlphaBlend;
        m->writesDepth = false;
        m->castsShadows = false;
        m->rimColor = palette::white;
        m->rimStrength = 0.9f;
        m->rimPower = 1.6f;
        m->emission = {0.1f, 0.18f, 0.25f, 0.f};
        return m;
    });
    engine::GameObject& smoke = world.CreateTemplate("SmokeEffect", &root.transform());
    smoke.AddComponent<PuffEffect>();
    auto puff = assets.Mesh("Puff", [] {
        engine::MeshBuilder b;
        b.SetColor({0.92f, 0.97f, 1.f, 1.f});
        engine::AddSphere(b, 0.5f, 10, 8);
        return b.Build("Puff");
    });
    auto puffMat = assets.Material("Puff", [] {
        auto m = std::make_shared<engine::Material>("Puff", engine::Shading::Unlit);
        m->SetColor({1, 1, 1, 0.6f});
        m->blend = engine::BlendMode::AlphaBlend;
        m->writesDepth = false;
        m->castsShadows = false;
        return m;
    });
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& p = world.CreateTemplate("Puff", &smoke.transform());
        auto& pr = p.AddComponent<engine::MeshRenderer>();
        pr.mesh = puff;
        pr.sharedMaterial = puffMat;
    }
    return root;
}

engine::GameObject& BuildBlockingWallTemplate(engine::World& world, const Vec3& size) {
    LookAssets& assets = LookAssets::Shared();
    engine::GameObject& root = world.CreateTemplate("WallBlock");
    auto& r = root.AddComponent<engine::MeshRenderer>();
    char key[64];
    std::snprintf(key, sizeof key, "WallBlock:%.2f:%.2f:%.2f", size.x, size.y, size.z);
    r.mesh = assets.Mesh(key, [size] {
        engine::MeshBuilder b;
        const int rows = std::max(2, int(size.y / 0.32f));
        const float bh = size.y / float(rows), bw = 0.7f;
        for (int row = 0; row < rows; ++row) {
            const float off = row % 2 ? bw * 0.5f : 0.f;
            for (float z = -size.z * 0.5f - off; z < size.z * 0.5f; z += bw) {
                const float z0 = std::max(z, -size.z * 0.5f), z1 = std::min(z + bw, size.z * 0.5f);
                if (z1 - z0 < 0.05f) continue;
                const float tone = 0.9f + 0.2f * Hash01(std::uint32_t(row * 131 + int((z + 50.f) * 10.f)));
                b.SetColor(Shade(palette::red, tone));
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
    r.sharedMaterial = assets.Material(looknames::kKit);
    return root;
}

}  // namespace game
