#include "game/match/AIController.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/match/BallController.h"

namespace game {

void AIController::Start() { SetSpeed(moveSpeed); }

void AIController::SetSpeed(float s) {
    moveSpeed = s;
    speedWBall = moveSpeed + moveSpeed * float(ballSlowancePercentage) / -100.f;
}

void AIController::SetStatsFrom(const AIStats& stats) {
    switch (stats.difficultyType) {
        case RivalDifficulty::custom:
            moveSpeed = stats.speed;
            SetFollowDelay(stats.minFollowDelay, stats.maxFollowDelay);
            SetGoToGoalDelay(stats.minGoToGoalDelay, stats.maxGoToGoalDelay);
            SetDefensiveDelay(stats.minGoToDefendGoalDelay, stats.maxGoToDefendGoalDelay);
            SetProtectGoalDelay(stats.minDefendGoalDelay, stats.maxDefendGoalDelay);
            accuracy = stats.accuracy;
            break;
        case RivalDifficulty::random:
            // 1 is custom: the rival keeps its own authored tuning one time in four.
            SetDifficulty(RivalDifficulty(engine::Random::Range(1, 5)));
            break;
        default: SetDifficulty(stats.difficultyType); break;
    }
}

void AIController::SetDifficulty(RivalDifficulty dif) {
    const auto preset = PresetFor(dif);
    if (!preset) return;
    moveSpeed = preset->speed.value_or(staticSpeed);
    SetFollowDelay(preset->minFollow, preset->maxFollow);
    SetGoToGoalDelay(preset->minGoToGoal, preset->maxGoToGoal);
    SetDefensiveDelay(preset->minDefendGoal, preset->maxDefendGoal);
    SetProtectGoalDelay(preset->minProtectGoal, preset->maxProtectGoal);
    accuracy = preset->accuracy;
}

bool AIController::HasBall() const {
    if (!ball)
        if (auto* b = engine::FindWithTag("Ball")) ball = b->GetComponent<BallController>();
    engine::Transform* holder = ball ? ball->AttachedObject() : nullptr;
    return holder && holder->parent() == &transform();
}

}  // namespace game
