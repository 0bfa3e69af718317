#pragma once
// The menu camera: glides to one of its authored places every physics step (critically damped, so a
// new target is taken up smoothly from wherever the camera is) and turns between two authored angles.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"

namespace game {

class MainSceneCameraController : public engine::Component {
    MM_COMPONENT(MainSceneCameraController)
public:
    float rotateDuration = 1.f;  // seconds of a LookMain / LookDown turn
    float smoothTime = 0.12f;    // seconds, the glide's time constant
    engine::Vec3 mainPos{0.f};
    engine::Vec3 leftSidePos{0.f};
    engine::Vec3 behindPlayer{0.f};
    engine::Vec3 inFrontOfGoal{0.f};
    engine::Vec3 mainRotation{0.f};      // Euler degrees
    engine::Vec3 downwardRotation{0.f};  // Euler degrees
    engine::Vec3 desiredPos{0.f};
    engine::Vec3 velocity{0.f};  // the glide's, carried from step to step

    void GoMain() { desiredPos = mainPos; }
    void GoLeftSide() { desiredPos = leftSidePos; }
    void GoBehindPlayer() { desiredPos = behindPlayer; }
    void GoInFrontOfGoal() { desiredPos = inFrontOfGoal; }
    /// Turns to mainRotation over rotateDuration (ease out quint), replacing a turn under way.
    void LookMain() { Turn(mainRotation); }
    void LookDown() { Turn(downwardRotation); }
    /// Whether a turn is under way.
    [[nodiscard]] bool IsTurning() const { return turning.IsActive(); }

    void Start() override;
    void FixedUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kFixedUpdate; }

private:
    void Turn(const engine::Vec3& euler);
    engine::TweenHandle turning;
};

}  // namespace game
