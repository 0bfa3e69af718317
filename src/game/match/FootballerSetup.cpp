#include "game/match/FootballerSetup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/AIController.h"
#include "game/match/FootController.h"
#include "game/match/FootballerAnimator.h"
#include "game/match/FootballerTuning.h"
#include "game/match/JoystickInput.h"
#include "game/match/PlayerController.h"
#include "game/names/PlayfieldNames.h"

namespace game {

using T = FootballerTuning;

namespace {

void SetUpBody(engine::GameObject& f, float drag) {
    if (auto* rb = f.GetComponent<engine::Rigidbody>()) {
        rb->SetMass(T::bodyMass);
        rb->SetDrag(drag);
        rb->SetConstraints(engine::kFreezeRotation);
    }
    // Triggers keep their own material, as they take no part in the collision response.
    for (auto* c : f.GetComponents<engine::Collider>())
        if (!c->isTrigger()) c->SetMaterial({T::bodyFriction, T::bodyBounciness});
    // The foot is checked first, so a second call on the same footballer adds no second
    // FootController.
    if (engine::Transform* foot = f.transform().Find(names::playfield::foot))
        if (!foot->gameObject().GetComponent<FootController>())
            foot->gameObject().AddComponent<FootController>();
    if (!f.GetComponentInChildren<FootballerAnimator>(true)) {
        engine::Transform* figure = f.transform().Find(names::playfield::inGamePlayer);
        (figure ? figure->gameObject() : f).AddComponent<HeadlessFootballerAnimator>();
    }
}

}  // namespace

void SetUpPlayerFootballer(engine::GameObject& player) {
    SetUpBody(player, 0.f);
    auto* pc = player.GetComponent<PlayerController>();
    if (!pc) return;
    pc->SetSpeed(T::playerMoveSpeed);
    pc->ballSlowancePercentage = T::playerBallSlowance;
    pc->SetSpeed(T::playerMoveSpeed);
    pc->rotationSpeed = T::playerRotationSpeed;
    pc->dragValue = T::playerDragValue;
    pc->detectorRadius = T::playerDetectorRadius;
    pc->layerMask = T::PlayerSensorMask();
    // A stick the controller already has is kept.
    if (!pc->GetJoystick()) pc->joystick = &player.AddComponent<HeadlessJoystick>();
}

// The rival's drag goes on its body from the start, while the player's body begins at 0 and its
// drag value goes to the controller instead.
void SetUpRivalFootballer(engine::GameObject& rival) {
    SetUpBody(rival, T::rivalBodyDrag);
    auto* ai = rival.GetComponent<AIController>();
    if (!ai) return;
    ai->staticSpeed = T::rivalStaticSpeed;
    ai->SetSpeed(T::rivalMoveSpeed);
    ai->SetFollowDelay(T::rivalMinFollowDelay, T::rivalMaxFollowDelay);
    ai->SetGoToGoalDelay(T::rivalMinGoToGoalDelay, T::rivalMaxGoToGoalDelay);
    ai->SetDefensiveDelay(T::rivalMinDefendGoalDelay, T::rivalMaxDefendGoalDelay);
    ai->SetProtectGoalDelay(T::rivalMinProtectGoalDelay, T::rivalMaxProtectGoalDelay);
    ai->accuracy = T::rivalAccuracy;
    ai->distantDefense = T::rivalDistantDefense;
    ai->forwardKickForce = T::rivalForwardKickForce;
    ai->upwardKickForce = T::rivalUpwardKickForce;
    ai->turnLayerMask = T::RivalTurnMask();
}

void SetUpBall(engine::GameObject& ball) {
    if (auto* rb = ball.GetComponent<engine::Rigidbody>()) {
        rb->SetMass(T::ballMass);
        rb->SetDrag(T::ballDrag);
    }
    if (auto* c = ball.GetComponent<engine::Collider>()) c->SetMaterial({T::ballFriction, T::ballBounciness});
}

}  // namespace game
