/*
 * Moves the camera a step towards desiredPos in each FixedUpdate, while turns run separately as a
 * tween.
 */
#include "game/menus/MainSceneCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void MainSceneCameraController::Start() { desiredPos = mainPos; }

void MainSceneCameraController::FixedUpdate() {
    engine::Transform& t = transform();
    t.SetPosition(engine::math::SmoothDamp(t.position(), desiredPos, velocity, smoothTime,
                                           engine::Time::fixedDeltaTime()));
}

void MainSceneCameraController::Turn(const engine::Vec3& euler) {
    // The old turn is cancelled first, or two tweens would write the same rotation.
    turning.Cancel();
    turning = engine::Tween::Rotate(transform(), euler, rotateDuration).SetEase(engine::Ease::outQuint);
}

}  // namespace game
