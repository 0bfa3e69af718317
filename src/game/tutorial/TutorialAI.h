#pragma once
// The tutorial's rival: the match rival's choice between attacking and defending, its timed actions
// with random reaction delays and its kick, but it runs only straight along its facing (it never turns
// to the ball or a goal), never slides, cannot take the ball from the player and is never knocked down.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/match/FootballerMotion.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialAI : public engine::Component {
    MM_COMPONENT(TutorialAI)
public:
    float speed = 5.f;  // world units per second
    int ballSlowancePercentage = 15;
    float speedWBall = 5.f;  // recomputed before the first frame
    float accuracy = 1.f;    // 1 shoots straight
    bool canRotate = true;   // the evasive turn may rotate the body; cleared while kicking
    float rotationSpeed = 10.f;
    float detectorRadius = 0.6f;
    engine::Ref<engine::Transform> detectorOrigin;  // the child "Foot"
    bool canGrab = true;
    bool canShoot = false, isShooting = false, facingGoal = false;
    int maxDistanceToShoot = 20;
    float shootDelay = 0.35f;
    float forwardKickForce = 20.f, upwardKickForce = 10.f;
    bool defensiveMode = false;
    int distanceToDefend = 3;
    float smoothTime = 0.12f;
    float minWallDistance = 12.f;
    float evasiveTime = 0.3f;
    float offset = 1.f, asideRadius = 0.4f;
    bool canMove = true;
    float minFollowDelay = 0.f, maxFollowDelay = 0.f;
    float minGoToGoalDelay = 0.f, maxGoToGoalDelay = 0.f;
    float minDefendGoalDelay = 0.f, maxDefendGoalDelay = 0.f;
    float minProtectGoalDelay = 0.f, maxProtectGoalDelay = 0.f;
    uint32_t layerMask = 0, goalLayerMask = 0;  // "BallDetection", "GoalLayer": resolved on creation
    uint32_t turnLayerMask = 0;                 // the blocking test's layers

    // Actions, their timers and drawn delays.
    bool followBall = false, goToGoal = false, defendGoal = false, protectGoal = false;
    bool turnAside = false, evasiveAttack = false;
    float followBallTimer = 0.f, goToGoalTimer = 0.f, defendGoalTimer = 0.f, protectGoalTimer = 0.f;
    bool followBallTimeSet = false, goToGoalTimeSet = false, defendGoalTimeSet = false,
         protectGoalTimeSet = false;
    float aFollowDelay = 0.f, aGoToGoalDelay = 0.f, aDefendGoalDelay = 0.f, aProtectGoalDelay = 0.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kFixedUpdate; }

    /// The ball's holder's parent is this rival.
    [[nodiscard]] bool HasBall() const { return motion.HoldsBall(); }
    [[nodiscard]] engine::Collider* BallDetected() const { return ballDetected.get(); }
    /// Where it stood when created.
    [[nodiscard]] const engine::Vec3& StartPosition() const { return startPosition; }

private:
    void FindScene() const;
    [[nodiscard]] bool IsHeldByPlayer() const;
    void SenseBall();
    void RunActions();
    void RunAhead();
    void FollowBall();
    void GoToGoal();
    void EvasiveAttack();
    void GotoDefend();
    void ProtectGoal();
    [[nodiscard]] float DistanceTo(const engine::GameObject* wall) const;
    engine::Routine Kick();
    engine::Routine EndEvasive();

    FootballerMotion motion;
    engine::Ref<engine::Collider> ballDetected;
    engine::Vec3 startPosition{0.f}, lastPosition{0.f};
    int decision = -1;  // the drawn side of the current evasive turn
    mutable engine::Ref<engine::GameObject> playerGoal, player, frontWall, backWall, rivalGoal, sideUp,
        sideDown;
    std::vector<engine::Collider*> sensed;
};

}  // namespace game
