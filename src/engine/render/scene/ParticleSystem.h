#pragma once
// Simple particle effects: bursts and continuous emission from a point, sphere or cone, with start
// lifetime, speed, size and colour, colour and size over life, gravity. Particles live in world space
// and are drawn as camera-facing quads. Time is game time ("SmokeEffect" stops with the game).
#include <vector>

#include "engine/render/scene/MeshRenderer.h"

namespace engine {

class ParticleSystem final : public MeshRenderer {
    MM_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    /// A copy starts stopped-or-playing as configured, with no live particles and its own mesh.
    ParticleSystem(const ParticleSystem& other);

    struct Range {
        float min = 1.f, max = 1.f;
    };
    struct Burst {
        float time = 0.f;  // seconds into the cycle
        int count = 10;
    };
    enum class Shape { point, sphere, cone };

    // Main module.
    float duration = 1.f;  // seconds of one cycle (never below 0.01)
    bool loop = true;
    bool playOnAwake = true;
    Range startLifetime{1.f, 1.f};
    Range startSpeed{2.f, 2.f};
    Range startSize{0.3f, 0.3f};
    Vec4 startColor{1, 1, 1, 1};
    float gravityModifier = 0.f;
    int maxParticles = 256;
    // Over the particle's life (multipliers from birth to death).
    Vec4 endColor{1, 1, 1, 0};  // the colour multiplies from white at birth towards this
    float endSize = 1.f;        // size factor at death
    float drag = 0.f;           // velocity shrinks by drag × dt each frame
    // Emission.
    float rateOverTime = 10.f;  // particles per second
    std::vector<Burst> bursts;
    // Shape.
    Shape shape = Shape::cone;
    float radius = 0.2f;
    float coneAngle = 25.f;  // degrees around the object's up axis

    void Play();
    /// Stops emitting; live particles finish their lives unless clear is true.
    void Stop(bool clear = false);
    void Clear();
    /// Emits count particles now.
    void Emit(int count);
    /// Non-positive values are clamped (a zero duration would emit forever in one frame).
    void SetDuration(float seconds);
    [[nodiscard]] bool isPlaying() const { return playing; }
    [[nodiscard]] bool isEmitting() const { return playing; }
    /// Not playing and no particle alive.
    [[nodiscard]] bool isStopped() const { return !playing && particles.empty(); }
    [[nodiscard]] int particleCount() const { return int(particles.size()); }
    [[nodiscard]] float timeInCycle() const { return cycleTime; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kLateUpdate; }

private:
    struct Particle {
        Vec3 position, velocity;
        float age, lifetime, size;
    };
    void Simulate(float dt);
    void Rebuild();
    std::vector<Particle> particles;
    bool playing = false;
    float cycleTime = 0.f;
    float emitCarry = 0.f;
};

}  // namespace engine
