#include "game/match/DefenseController.h"

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/GameManager.h"

namespace game {

void DefenseController::Start() { FindReferences(); }

void DefenseController::FindReferences() {
    if (!gameManager)
        if (auto* m = engine::Find("Manager")) gameManager = m->GetComponent<GameManager>();
    if (!ballController)
        if (auto* b = engine::Find("Ball")) ballController = b->GetComponent<BallController>();
}

void DefenseController::Update() {
    if (!gameManager) FindReferences();
    if (gameManager && gameManager->Rival() && !AIController_)
        AIController_ = gameManager->Rival()->gameObject().GetComponent<AIController>();
}

bool DefenseController::RivalLeadsEnough() const {
    return gameManager && gameManager->PlayerGoals() < gameManager->RivalGoals() &&
           goalsDifference >= minDifference;
}

void DefenseController::OnTriggerEnter(engine::Collider& other) {
    if (!gameManager) return;
    goalsDifference = std::abs(gameManager->PlayerGoals() - gameManager->RivalGoals());
    if (!AIController_) return;
    if (AIController_->DefensiveMode() && other.CompareTag("Player")) AIController_->SetDefense(false);
    if (lastScored == "PlayerGoal" && RivalLeadsEnough() && other.CompareTag("AI"))
        AIController_->SetDefense(true);
}

void DefenseController::OnTriggerStay(engine::Collider& other) {
    if (!AIController_ || !RivalLeadsEnough()) return;
    if (other.CompareTag("Player"))
        AIController_->SetDefense(false);
    else if (other.CompareTag("Ball") && ballController && !ballController->AttachedObject())
        AIController_->SetDefense(false);
}

void DefenseController::OnTriggerExit(engine::Collider& other) {
    if (!AIController_) return;
    if (lastScored == "PlayerGoal" && RivalLeadsEnough() && other.CompareTag("Player") &&
        !AIController_->BallDetected())
        AIController_->SetDefense(true);
}

}  // namespace game
