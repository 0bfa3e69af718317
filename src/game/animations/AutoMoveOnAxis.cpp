#include "game/animations/AutoMoveOnAxis.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/names/Tags.h"

namespace game {

using engine::Tween;

void AutoMoveOnAxis::Start() {
    if (moveOnStart) StartActions();
}

void AutoMoveOnAxis::StartActions() {
    const int axis = Axis();
    if (axis < 0) return;
    StopMoving();
    engine::Vec3 p = transform().position();
    p[axis] = minPoint;
    transform().SetPosition(p);
    doMove = true;
    if (gameObject().activeInHierarchy()) patrol = StartRoutine(Patrol());
}

void AutoMoveOnAxis::StopMoving() {
    doMove = false;
    StopRoutine(*patrol);
    leg->Cancel();
}

engine::TweenHandle AutoMoveOnAxis::MoveTo(float value) {
    switch (Axis()) {
        case 0:
            return Tween::MoveX(transform(), value, sideToSideDuration);
        case 1:
            return Tween::MoveY(transform(), value, sideToSideDuration);
        default:
            return Tween::MoveZ(transform(), value, sideToSideDuration);
    }
}

engine::Routine AutoMoveOnAxis::Patrol() {
    // Each leg starts when the last one has arrived, so the turns never drift.
    // An awaiter, not a lambda, is kept across the suspensions: g++ refuses closures in a batched frame.
    const engine::Until arrived{[this] { return !leg->IsActive(); }};
    while (doMove) {
        leg = MoveTo(maxPoint);
        co_await arrived;
        leg = MoveTo(minPoint);
        co_await arrived;
    }
}

void AutoMoveOnAxis::OnTriggerEnter(engine::Collider& other) {
    if (!stopMovingOnPlayerTrigger) return;
    if (other.gameObject().CompareTag(names::tags::player) ||
        other.gameObject().CompareTag(names::tags::ball))
        StopMoving();
}

}  // namespace game
