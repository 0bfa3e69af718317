#pragma once
// The computer rival: chases the ball, takes it by running into it or by a slide tackle, dribbles
// towards the player's goal, dodges when the player blocks its way and shoots with a limited accuracy;
// in defensive mode it runs back and keeps goal. Each behaviour acts only after it has been wanted
// continuously for a reaction delay drawn from its range; the ranges, the speed and the accuracy are
// what the difficulty presets set.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/match/AIStats.h"
#include "game/match/FootballerMotion.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerController;

class AIController : public engine::Component {
    MM_COMPONENT(AIController)
public:
    engine::Ref<engine::Transform> headAnchor, faceAnchor, beardAnchor;

    // Running and tuning.
    float staticSpeed = 7.5f;  // base running speed of several presets
    float moveSpeed = 5.f;
    int ballSlowancePercentage = 15;
    float speedWBall = 0.f;      // computed before the first frame and by SetSpeed
    float accuracy = 0.f;        // 0 … 1; 1 shoots straight
    float rotationSpeed = 10.f;  // fraction of the remaining turn per second
    bool canRotate = true;       // false while a kick is being prepared

    // Foot sensor.
    float detectorRadius = 0.6f;
    engine::Ref<engine::Transform> detectorOrigin;  // the child "Foot"
    uint32_t layerMask = 0;                         // "BallDetection", built on creation
    uint32_t goalLayerMask = 0;                     // "GoalLayer", built on creation
    engine::Ref<engine::Collider> ballDetected;     // first collider in the foot sensor this step
    bool canGrab = true;
    bool canShoot = false, isShooting = false, facingGoal = false;

    // Behaviours and their reaction delays (seconds).
    bool followBall = false, goToGoal = false, defendGoal = false, protectGoal = false;
    float minFollowDelay = 0.f, maxFollowDelay = 0.f;
    float minGoToGoalDelay = 0.f, maxGoToGoalDelay = 0.f;
    float minDefendGoalDelay = 0.f, maxDefendGoalDelay = 0.f;
    float minProtectGoalDelay = 0.f, maxProtectGoalDelay = 0.f;
    bool followBallTimeSet = false, goToGoalTimeSet = false, defendGoalTimeSet = false,
         protectGoalTimeSet = false;
    float followBallTimer = 0.f, goToGoalTimer = 0.f, defendGoalTimer = 0.f, protectGoalTimer = 0.f;
    float aFollowDelay = 0.f, aGoToGoalDelay = 0.f, aDefendGoalDelay = 0.f, aProtectGoalDelay = 0.f;

    int maxDistanceToShoot = 20;  // shooting range; the aim test reaches one further
    int distanceToDefend = 3;     // from its goal, where running back turns into keeping goal
    float smoothTime = 0.12f;     // of the goalkeeper's sideways movement
    bool defensiveMode = false;
    bool attackMode = true;       // always the negation of defensiveMode
    bool distantDefense = false;  // mark instead of chasing

    // Slides, the turn-aside probe and dodges.
    float slideForce = 11.f;
    float slideDuration = 0.75f;
    float distanceToSlide = 2.f;
    float offset = 1.f;          // distance of the turn-aside probe
    uint32_t turnLayerMask = 0;  // layers seen by the turn-aside probe
    float asideRadius = 0.4f;
    bool turnAside = false;
    bool canMove = true;
    bool stayStill = false;
    bool evasiveAttack = false;
    float evasiveTime = 0.3f;
    int decision = -1;
    bool decisionTaken = false;
    float downDistance = 0.f, upDistance = 0.f;  // to "FrontWall" and "BackWall"
    float minWallDistance = 12.f;

    // Shots and knock-downs.
    float forwardKickForce = 20.f, upwardKickForce = 10.f;
    float shootDelay = 0.35f;
    engine::Vec3 lastPosition{0.f};
    engine::Quat lastRotation{1.f, 0.f, 0.f, 0.f};
    bool isFlinched = false;
    float flinchDuration = 1.45f;
    float dropFwdForce = 2.f, dropUpForce = 1.f;
    float minForceToGetFlinched = 15.f;

    // Marking.
    float actualToKeep = 5.f, distanceToKeep = 5.f;
    float maxDistanceToBeDistant = 15.f;

    // What it sees, refreshed every frame.
    std::string ballHolder = "none";  // "none", "player" or "ai"
    float playerSpeed = 0.f;          // deflection of the player's stick
    float distanceFromBall = 0.f;
    float rivalDistanceToGoal = 0.f;  // from the player to the rival's goal
    float timeSinceLastShot = 0.f;    // seconds since it last began a shot

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kFixedUpdate; }

    /// Applies a tuning: custom copies every number, random draws a preset from 1 to 4, others as
    /// SetDifficulty.
    void SetStatsFrom(const AIStats& stats);
    /// Applies a preset; none, custom and random change nothing.
    void SetDifficulty(RivalDifficulty dif);
    void SetSpeed(float s);
    [[nodiscard]] float GetMoveSpeed() const { return moveSpeed; }
    void SetFollowDelay(float lo, float hi) { minFollowDelay = lo, maxFollowDelay = hi; }
    void SetGoToGoalDelay(float lo, float hi) { minGoToGoalDelay = lo, maxGoToGoalDelay = hi; }
    /// The running-back range.
    void SetDefensiveDelay(float lo, float hi) { minDefendGoalDelay = lo, maxDefendGoalDelay = hi; }
    void SetProtectGoalDelay(float lo, float hi) { minProtectGoalDelay = lo, maxProtectGoalDelay = hi; }
    void SetDistantDefense(bool v) { distantDefense = v; }
    [[nodiscard]] bool GetDistantDefense() const { return distantDefense; }
    void SetDefense(bool value) {
        defensiveMode = value;
        attackMode = !value;
    }
    [[nodiscard]] bool DefensiveMode() const { return defensiveMode; }
    void SetFollowBall() { followBall = true; }
    void SetCanMove(bool v) { canMove = v; }
    void SetStayStill(bool v) { stayStill = v; }
    [[nodiscard]] engine::Collider* BallDetected() const { return ballDetected.get(); }
    [[nodiscard]] bool CanGrab() const { return canGrab; }
    /// The ball's holder's parent is this rival.
    [[nodiscard]] bool HasBall() const;
    [[nodiscard]] bool GetIsSliding() const { return isSliding; }
    [[nodiscard]] float GetTimeSinceLastShot() const { return timeSinceLastShot; }
    void Slide();
    /// Paused, it neither decides, moves nor shoots (a wind-up in progress is dropped) while the match
    /// goes on around it; resumed, it carries on from where it stood.
    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const { return !enabled; }
    /// Knocks down for duration seconds, dropping the ball when it holds it.
    void Flinch(float duration);
    void StopFlinch();
    void DropBall();

private:
    void FindScene() const;
    void AttackChecks();
    void DefensiveChecks();
    void SenseBall();
    void RunBehaviours();
    [[nodiscard]] bool IsHeldByPlayerTag() const;
    void FollowBall();
    void Chase();
    void Mark();
    void GoToGoal();
    void GoDefend();
    void ProtectGoal();
    void TurnAside();
    void Dodge();
    void TurnTowardsPoint(const engine::Vec3& point);
    void TurnTowardsRotation(const engine::Quat& target);
    void RunForward();
    void MoveTo(const engine::Vec3& point);
    [[nodiscard]] float DistanceToWall(const engine::GameObject* wall) const;
    engine::Routine ShotRoutine();
    engine::Routine DodgeRoutine();

    bool isSliding = false;
    engine::RoutineHandle shotRoutine;
    FootballerMotion motion;
    mutable engine::Ref<engine::GameObject> playerGoal, player, frontWall, backWall, rivalGoal, sideUp,
        sideDown;
    mutable engine::Ref<PlayerController> playerController;
    std::vector<engine::Collider*> sensed;  // overlap results, storage reused every step
};

}  // namespace game
