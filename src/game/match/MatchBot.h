#pragma once
// A scripted footballer for headless matches and benchmarks: runs to the ball, takes it, carries it
// towards the other goal and shoots. Drives the body directly, beside the footballer's controller.
// FIXME: once the footballers play on their own, the player is driven through its joystick instead.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class BallController;

class MatchBot : public engine::Component {
    MM_COMPONENT(MatchBot)
public:
    float speed = 6.f;           // world units per second
    float grabDistance = 0.9f;   // foot to ball
    float shootDistance = 12.f;  // from the goal under attack
    float shotForce = 16.f;
    float cooldown = 0.6f;       // seconds after a shot before the ball can be taken again
    float tackleChance = 0.02f;  // per physics step, against a holder in reach
    float stunDuration = 1.f;    // seconds without moving after losing the ball to a tackle

    void Start() override;
    void FixedUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kFixedUpdate; }

private:
    [[nodiscard]] bool MayMove() const;
    void MoveTowards(const engine::Vec3& target, float runSpeed);

    engine::Ref<BallController> ball;
    engine::Ref<engine::Transform> foot, goal, opponent;
    bool isPlayer = true;
    double cooldownUntil = 0.0;
    float blockedFor = 0.f;  // seconds the way to goal has been blocked
    double stunnedUntil = 0.0;
    bool hadBall = false;
};

}  // namespace game
