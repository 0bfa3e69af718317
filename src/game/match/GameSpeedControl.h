#pragma once
// Slow motion: the time scale and the physics step together. The base step is the engine's constant,
// so a scene left during slow motion can never make a shortened step the next scene's base.
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

class GameSpeedControl : public engine::Component {
    MM_COMPONENT(GameSpeedControl)
public:
    float slowTimeScale = 0.5f;
    float startFixedDeltaTime = engine::Time::kBaseFixedDeltaTime;
    float startTimeScale = 1.f;

    /// Installs the scene-load reset of time scale and step in this world (once).
    void Awake() override;

    /// Time scale ← scale, physics step ← base step × scale.
    void SlowMotionToScale(float scale);
    /// Back to the start time scale and the base step; logs both values.
    void NormalSpeed();
    void RegularSpeed();
    void SlowMotion();
    /// Kept for callers; the base step is fixed.
    void SaveVars();

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// Restores time scale 1 and the base physics step whenever a scene is left.
class GameSpeedReset : public engine::Subsystem {
public:
    void OnBeforeSceneUnload() override;
    static void Install(engine::World& world);
};

}  // namespace game
