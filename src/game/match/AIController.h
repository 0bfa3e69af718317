#pragma once
// The computer rival.
// FIXME: filled by the rival's behaviour code (sensor, chasing, dribbling, shooting, keeping goal);
// for now the fields and operations that the match flow, the ball and the defensive area use, and
// the tuning by stats and presets.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/core/Object.h"
#include "game/match/AIStats.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class BallController;

class AIController : public engine::Component {
    MM_COMPONENT(AIController)
public:
    engine::Ref<engine::Transform> headAnchor, faceAnchor, beardAnchor;
    float staticSpeed = 7.5f;  // base running speed of several presets
    float moveSpeed = 5.f;
    int ballSlowancePercentage = 15;
    float speedWBall = 0.f;  // computed before the first frame and by SetSpeed
    float accuracy = 0.f;
    float minFollowDelay = 0.f, maxFollowDelay = 0.f;
    float minGoToGoalDelay = 0.f, maxGoToGoalDelay = 0.f;
    float minDefendGoalDelay = 0.f, maxDefendGoalDelay = 0.f;
    float minProtectGoalDelay = 0.f, maxProtectGoalDelay = 0.f;
    engine::Ref<engine::Collider> ballDetected;  // first collider in the foot sensor this step
    bool canGrab = true;
    bool defensiveMode = false;
    bool attackMode = true;
    bool distantDefense = false;
    bool canMove = true;
    bool stayStill = false;

    void Start() override;

    /// Applies a tuning: custom copies every number, random draws a preset from 1 to 4, others as SetDifficulty.
    void SetStatsFrom(const AIStats& stats);
    /// Applies a preset; none, custom and random change nothing.
    void SetDifficulty(RivalDifficulty dif);
    void SetSpeed(float s);
    [[nodiscard]] float GetMoveSpeed() const { return moveSpeed; }
    void SetFollowDelay(float lo, float hi) { minFollowDelay = lo, maxFollowDelay = hi; }
    void SetGoToGoalDelay(float lo, float hi) { minGoToGoalDelay = lo, maxGoToGoalDelay = hi; }
    void SetDefensiveDelay(float lo, float hi) { minDefendGoalDelay = lo, maxDefendGoalDelay = hi; }
    void SetProtectGoalDelay(float lo, float hi) { minProtectGoalDelay = lo, maxProtectGoalDelay = hi; }
    void SetDistantDefense(bool v) { distantDefense = v; }
    [[nodiscard]] bool GetDistantDefense() const { return distantDefense; }
    void SetDefense(bool value) {
        defensiveMode = value;
        attackMode = !value;
    }
    [[nodiscard]] bool DefensiveMode() const { return defensiveMode; }
    void SetCanMove(bool v) { canMove = v; }
    void SetStayStill(bool v) { stayStill = v; }
    [[nodiscard]] engine::Collider* BallDetected() const { return ballDetected.get(); }
    /// The ball's holder's parent is this rival.
    [[nodiscard]] bool HasBall() const;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    mutable engine::Ref<BallController> ball;
};

}  // namespace game
