#pragma once
// Game and real time. Game time is scaled by timeScale (0 freezes it); physics steps are accumulated
// from scaled time. Inside physics-step callbacks deltaTime reads as the physics step.
#include <cstdint>

namespace engine {

class Time {
public:
    /// The base physics step; slow motion derives shorter steps from it.
    static constexpr float kBaseFixedDeltaTime = 0.02f;

    [[nodiscard]] static float deltaTime() { return inFixed ? fixedDelta : frameDelta; }
    [[nodiscard]] static float unscaledDeltaTime() { return unscaledDelta; }
    [[nodiscard]] static double time() { return inFixed ? fixedTimeNow : gameTime; }
    [[nodiscard]] static double unscaledTime() { return realTime; }
    [[nodiscard]] static double fixedTime() { return fixedTimeNow; }
    [[nodiscard]] static float timeScale() { return scale; }
    /// Negative values are clamped to 0.
    static void SetTimeScale(float s) { scale = s < 0.f ? 0.f : s; }
    /// A tester's multiplier over the time scale (the diagnostics overlay): game time and physics
    /// run this much faster while timeScale() still reads the game's own value. Clamped to [0.25, 4].
    static void SetSpeedFactor(float f) { speed = f < 0.25f ? 0.25f : (f > 4.f ? 4.f : f); }
    [[nodiscard]] static float speedFactor() { return speed; }
    [[nodiscard]] static float fixedDeltaTime() { return fixedDelta; }
    /// Changes the physics step; values under 0.0001 s are clamped.
    static void SetFixedDeltaTime(float dt) { fixedDelta = dt < 0.0001f ? 0.0001f : dt; }
    [[nodiscard]] static uint64_t frameCount() { return frames; }
    [[nodiscard]] static bool inFixedTimeStep() { return inFixed; }
    /// Largest scaled frame time fed to the physics accumulator.
    static constexpr float kMaximumDeltaTime = 0.25f;
    static constexpr int kMaxStepsPerFrame = 12;

    /// Back to the start state (new world, tests).
    static void Reset();

private:
    friend class World;
    static inline float frameDelta = 0.f;
    static inline float unscaledDelta = 0.f;
    static inline double gameTime = 0.0;
    static inline double realTime = 0.0;
    static inline double fixedTimeNow = 0.0;
    static inline float scale = 1.f;
    static inline float speed = 1.f;
    static inline float fixedDelta = kBaseFixedDeltaTime;
    static inline uint64_t frames = 0;
    static inline bool inFixed = false;
};

}  // namespace engine
