#include "game/match/PlayerController.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/match/BallController.h"
#include "game/match/GameManager.h"

namespace game {

void PlayerController::Start() {
    SetSpeed(moveSpeed);
    if (auto* b = engine::FindWithTag("Ball")) ball = b->GetComponent<BallController>();
    if (auto* m = engine::Find("Manager")) gameManager = m->GetComponent<GameManager>();
}

void PlayerController::SetSpeed(float s) {
    moveSpeed = s;
    moveSpeedWBall = moveSpeed + moveSpeed * float(ballSlowancePercentage) / -100.f;
}

void PlayerController::Update() {
    engine::Transform* holder = ball ? ball->AttachedObject() : nullptr;
    hasBall = holder && holder->parent() == &transform();
    if (hasBall != lastHasBall) {
        lastHasBall = hasBall;
        if (gameManager) gameManager->UpdateControls(hasBall);
    }
    const engine::Vec3 pos = transform().position();
    // A frozen frame has no duration: keep the last measured velocity instead of dividing by zero.
    const float dt = engine::Time::deltaTime();
    if (hasLastPosition && dt > 0.f) accurateVelocity = (pos - lastPosition) / dt;
    if (dt > 0.f || !hasLastPosition) {
        lastPosition = pos;
        hasLastPosition = true;
    }
}

}  // namespace game
