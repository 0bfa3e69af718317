/*
 * Hands the footballer the first-person camera at start, then moves that view each frame. The
 * position is eased with SmoothDamp, whose state lives in velocity between frames, while the yaw
 * is applied directly.
 */
#include "game/training/FPVTrainingCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/match/PlayerController.h"

namespace game {

namespace math = engine::math;

void FPVTrainingSetter::Start() {
    if (PlayerController* p = player.get()) {
        p->SetFPV(true);
        p->SetFPVCam(fpvCam.get());
    }
}

float FPVTrainingCamera::YawFor(float y) const {
    float a = forward;
    // With the default angles, a footballer's yaw of 135 gives 90 + 0.5 × 50 = 115, and 45 gives
    // 67.5; 270 and above stay at forward.
    if (y > 90.f && y < 270.f) a = forward + math::Clamp01((y - 90.f) / 90.f) * (maxRotRight - forward);
    if (y < 90.f) a = forward + math::Clamp01((90.f - y) / 90.f) * (maxRotLeft - forward);
    return math::Clamp(a, maxRotLeft, maxRotRight);
}

void FPVTrainingCamera::Update() {
    engine::Transform* b = ball.get();
    if (!b) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 bp = b->position();
    const engine::Vec3 goal(bp.x - farBack, bp.y + topOffset, bp.z);
    if (dt > 0.f)
        transform().SetPosition(math::SmoothDamp(transform().position(), goal, velocity, smoothTime, dt));
    const float yaw = player ? player->eulerAngles().y : forward;
    transform().SetEulerAngles(engine::Vec3(xRot, YawFor(yaw), transform().eulerAngles().z));
}

}  // namespace game
