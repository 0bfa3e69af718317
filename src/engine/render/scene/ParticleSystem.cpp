/*
 * Emits, moves and draws particles on the CPU. Update hands the frame time to Simulate, which
 * emits from bursts and the steady rate, integrates motion and drops particles past their
 * lifetime; LateUpdate then turns the survivors into one mesh of camera-facing quads. Positions
 * are kept in world space and converted to the object's space on the way into the mesh, because
 * RenderScene submits that mesh with the object's matrix.
 */
#include "engine/render/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/EffectMaterial.h"
#include "engine/render/scene/RenderScene.h"

namespace engine {

namespace {
float Draw(const ParticleSystem::Range& r) { return r.max > r.min ? Random::Range(r.min, r.max) : r.min; }
}  // namespace

ParticleSystem::ParticleSystem() {
    mesh = std::make_shared<Mesh>("Particles");
    sharedMaterial = EffectMaterial("Particles");
}

ParticleSystem::ParticleSystem(const ParticleSystem& o) : MeshRenderer(o) {
    duration = o.duration;
    loop = o.loop;
    playOnAwake = o.playOnAwake;
    startLifetime = o.startLifetime;
    startSpeed = o.startSpeed;
    startSize = o.startSize;
    startColor = o.startColor;
    gravityModifier = o.gravityModifier;
    maxParticles = o.maxParticles;
    endColor = o.endColor;
    endSize = o.endSize;
    drag = o.drag;
    rateOverTime = o.rateOverTime;
    bursts = o.bursts;
    shape = o.shape;
    radius = o.radius;
    coneAngle = o.coneAngle;
    mesh = std::make_shared<Mesh>("Particles");
}

void ParticleSystem::Awake() {
    SetDuration(duration);
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { MeshRenderer::OnEnable(); }

void ParticleSystem::SetDuration(float seconds) {
    duration = std::max(0.01f, std::isfinite(seconds) ? seconds : 0.01f);
}

void ParticleSystem::Play() {
    if (duration < 0.01f) duration = 0.01f;
    playing = true;
    cycleTime = 0.f;
    emitCarry = 0.f;
    // Bursts at time 0 go off at once.
    for (const Burst& b : bursts)
        if (b.time <= 0.f) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles.clear();
    Rebuild();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    // The whole population is reserved on the first emission, so a new peak never allocates mid-play.
    const size_t population = size_t(std::max(0, maxParticles));
    if (count > 0 && particles.capacity() < population) particles.reserve(population);
    // Emission stops silently at maxParticles: with 250 alive of 256, a burst of 10 adds 6.
    for (int i = 0; i < count && int(particles.size()) < maxParticles; ++i) {
        Vec3 dir(0, 1, 0), offset(0);
        switch (shape) {
            case Shape::point:
                dir = Random::OnUnitSphere();
                break;
            case Shape::sphere:
                dir = Random::OnUnitSphere();
                offset = dir * (radius * Random::Value());
                break;
            case Shape::cone: {
                float a = Random::Range(0.f, coneAngle) * math::kDeg2Rad;
                float spin = Random::Range(0.f, 360.f) * math::kDeg2Rad;
                // a tilts away from the up axis and spin turns around it, which keeps the vector
                // at unit length: a = 0 gives (0, 1, 0).
                dir = Vec3(std::sin(a) * std::cos(spin), std::cos(a), std::sin(a) * std::sin(spin));
                Vec2 c = Random::InsideUnitCircle() * radius;
                offset = Vec3(c.x, 0, c.y);
                break;
            }
        }
        Particle p;
        p.position = origin + rot * offset;
        p.velocity = rot * dir * Draw(startSpeed);
        p.age = 0.f;
        // The floor keeps Rebuild's division by lifetime away from zero.
        p.lifetime = std::max(0.01f, Draw(startLifetime));
        p.size = Draw(startSize);
        particles.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    if (playing) {
        const float before = cycleTime;
        cycleTime += dt;
        // The window excludes before and includes cycleTime, so a burst at 0.5 fires in the step
        // from 0.4 to 0.5 and not again in the next. Bursts at 0 belong to Play and the wrap
        // below.
        for (const Burst& b : bursts)
            if (b.time > before && b.time <= cycleTime && b.time > 0.f) Emit(b.count);
        // The fraction of a particle is carried over: at 10 per second and steps of 0.016 s the
        // carry grows by 0.16, and the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry += rateOverTime * dt;
        int n = int(emitCarry);
        emitCarry -= float(n);
        Emit(n);
        if (cycleTime >= duration) {
            if (loop) {
                // Keeps the overshoot, so a 1 s cycle that reaches 1.03 goes on from 0.03 without
                // drifting.
                cycleTime = std::fmod(cycleTime, duration);
                for (const Burst& b : bursts)
                    if (b.time <= 0.f) Emit(b.count);
            } else {
                playing = false;
            }
        }
    }
    const Vec3 g(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += g * dt;
        // The floor at 0 stops a strong drag from reversing the motion: drag 5 over 0.3 s would
        // give a factor of -0.5.
        if (drag > 0.f) p.velocity *= std::max(0.f, 1.f - drag * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::LateUpdate() { Rebuild(); }

void ParticleSystem::Rebuild() {
    if (!mesh) mesh = std::make_shared<Mesh>("Particles");
    mesh->vertices.clear();
    mesh->indices.clear();
    // Sized by capacity rather than the live count, so these buffers grow when the particle
    // storage grows and not with each new peak.
    mesh->vertices.reserve(particles.capacity() * 4);
    mesh->indices.reserve(particles.capacity() * 6);
    Vec3 right(1, 0, 0), up(0, 0, 1);
    if (RenderScene* scene = RenderScene::Find(gameObject().world()))
        if (Camera* cam = scene->MainCamera()) {
            right = cam->transform().right();
            up = cam->transform().up();
        }
    const Transform& t = transform();
    for (const Particle& p : particles) {
        float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Half the side length, as corners lie s either way from the centre: size 0.3 with endSize
        // 2 at half life gives 0.225.
        float s = p.size * math::LerpUnclamped(1.f, endSize, life) * 0.5f;
        Vec4 mul = Vec4(1) + (endColor - Vec4(1)) * life;
        // startColor is read here and not stored per particle, so changing it recolours the live
        // ones too.
        Color32 col = ToColor32(startColor * mul);
        uint32_t k = uint32_t(mesh->vertices.size());
        const Vec3 corners[4] = {p.position + (-right - up) * s, p.position + (-right + up) * s,
                                 p.position + (right + up) * s, p.position + (right - up) * s};
        const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.position = t.InverseTransformPoint(corners[i]);
            v.uv = uvs[i];
            v.color = col;
            mesh->vertices.push_back(v);
        }
        mesh->indices.insert(mesh->indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    mesh->MarkChanged();
}

}  // namespace engine
