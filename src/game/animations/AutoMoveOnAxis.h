#pragma once
// A scene object patrolling one world axis between minPoint and maxPoint, forever (game time);
// the player or the ball running into its trigger can stop it.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/animations/NotCopied.h"

namespace game {

class AutoMoveOnAxis : public engine::Component {
    MM_COMPONENT(AutoMoveOnAxis)
public:
    bool moveOnStart = false;
    bool xAxis = false;  // the first axis set is the one used
    bool yAxis = false;
    bool zAxis = false;
    float minPoint = 0.f;
    float maxPoint = 10.f;
    float sideToSideDuration = 5.f;  // seconds per leg
    bool stopMovingOnPlayerTrigger = false;
    bool doMove = false;  // patrolling now

    /// Puts the axis coordinate at minPoint and starts the patrol.
    void StartActions();
    void StopMoving();
    void Restart() {
        StopMoving();
        StartActions();
    }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    [[nodiscard]] int Axis() const { return xAxis ? 0 : yAxis ? 1 : zAxis ? 2 : -1; }
    engine::TweenHandle MoveTo(float value);
    engine::Routine Patrol();
    NotCopied<engine::RoutineHandle> patrol;
    NotCopied<engine::TweenHandle> leg;
};

}  // namespace game
