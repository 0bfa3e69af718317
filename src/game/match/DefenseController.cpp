/*
 * Turns the rival's defence on and off from trigger events. Entering refreshes the cached goal
 * difference, which the stay and exit handlers then reuse. Defence starts only if the last goal
 * was "PlayerGoal" and the rival leads by enough; a player or free ball inside ends it.
 */
#include "game/match/DefenseController.h"

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/GameManager.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

void DefenseController::Start() { FindReferences(); }

void DefenseController::FindReferences() {
    if (!gameManager)
        if (auto* m = engine::Find(names::playfield::manager)) gameManager = m->GetComponent<GameManager>();
    if (!ballController)
        if (auto* b = engine::Find(names::playfield::ball))
            ballController = b->GetComponent<BallController>();
}

void DefenseController::Update() {
    if (!gameManager) FindReferences();
    // Looked up again whenever the reference is empty, so a newly spawned rival is picked up.
    if (gameManager && gameManager->Rival() && !AIController_)
        AIController_ = gameManager->Rival()->gameObject().GetComponent<AIController>();
}

bool DefenseController::RivalLeadsEnough() const {
    // The difference is absolute, so the comparison of goals decides who leads: 1-3 passes with a
    // minimum of 2, 3-1 does not.
    return gameManager && gameManager->PlayerGoals() < gameManager->RivalGoals() &&
           goalsDifference >= minDifference;
}

void DefenseController::OnTriggerEnter(engine::Collider& other) {
    if (!gameManager) return;
    // Refreshed before the AIController_ check, so it stays current even while no rival is known.
    goalsDifference = std::abs(gameManager->PlayerGoals() - gameManager->RivalGoals());
    if (!AIController_) return;
    if (AIController_->DefensiveMode() && other.CompareTag(names::tags::player))
        AIController_->SetDefense(false);
    if (lastScored == names::tags::playerGoal && RivalLeadsEnough() && other.CompareTag(names::tags::ai))
        AIController_->SetDefense(true);
}

void DefenseController::OnTriggerStay(engine::Collider& other) {
    if (!AIController_ || !RivalLeadsEnough()) return;
    // Repeated while inside, this also cancels defence switched on after the player or ball came
    // in.
    if (other.CompareTag(names::tags::player))
        AIController_->SetDefense(false);
    else if (other.CompareTag(names::tags::ball) && ballController && !ballController->AttachedObject())
        AIController_->SetDefense(false);
}

void DefenseController::OnTriggerExit(engine::Collider& other) {
    if (!AIController_) return;
    // Defence resumes when the player leaves, unless the rival has detected the ball.
    if (lastScored == names::tags::playerGoal && RivalLeadsEnough() &&
        other.CompareTag(names::tags::player) && !AIController_->BallDetected())
        AIController_->SetDefense(true);
}

}  // namespace game
