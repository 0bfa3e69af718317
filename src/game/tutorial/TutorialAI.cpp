/*
 * Runs a footballer through four flagged actions: chase the ball, run at the goal, go back to
 * defend, guard the goal. Update sets the flags and ages their timers every frame. FixedUpdate
 * then senses the ball, runs the actions whose random delay has passed, and adds the aside and
 * evasive runs. GoToGoal raises canShoot, the next sensing step turns it into a Kick routine, and
 * FollowBall lowers it again. SenseBall and FollowBall share one list of sensed colliders, so each
 * must refill it before reading.
 */
#include "game/tutorial/TutorialAI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/match/BallController.h"
#include "game/match/FootballerAnimator.h"
#include "game/names/Layers.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {
// Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
float HorizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void TutorialAI::Awake() {
    startPosition = lastPosition = transform().position();
    layerMask = engine::Layers::GetMask(std::string(names::layers::ballDetection));
    goalLayerMask = engine::Layers::GetMask(std::string(names::layers::goalLayer));
}

void TutorialAI::Start() {
    motion.Bind(*this, detectorOrigin);
    // With speed 5 and a slowance of 15 percent, the rival runs at 4.25 with the ball.
    speedWBall = speed * (1.f - float(ballSlowancePercentage) / 100.f);
    FindScene();
}

// Called on every physics step as well as at the start. Only empty references are looked up, so an
// object missing at first is picked up once it can be found.
void TutorialAI::FindScene() const {
    motion.FindBall();
    if (!playerGoal) playerGoal = engine::Find(names::playfield::playerGoal);
    if (!player) player = engine::FindWithTag(names::tags::player);
    if (!frontWall) frontWall = engine::Find(names::playfield::frontWall);
    if (!backWall) backWall = engine::Find(names::playfield::backWall);
    if (!rivalGoal) rivalGoal = engine::FindWithTag(names::tags::rivalGoal);
    if (!sideUp) sideUp = engine::FindWithTag(names::tags::sideUp);
    if (!sideDown) sideDown = engine::FindWithTag(names::tags::sideDown);
}

bool TutorialAI::IsHeldByPlayer() const {
    engine::Transform* holder = motion.Holder();
    return holder && holder->gameObject().CompareTag(names::tags::player);
}

// [SECTION] every frame: what it wants

void TutorialAI::Update() {
    const float dt = engine::Time::deltaTime();
    followBallTimer += dt;
    goToGoalTimer += dt;
    defendGoalTimer += dt;
    protectGoalTimer += dt;
    if (defensiveMode) {
        if (!ballDetected) {
            // The ball may be grabbed only if it was free while still out of reach; SenseBall
            // tests both this flag and the ball's present state.
            canGrab = motion.BallIsFree();
            followBall = goToGoal = false;
            // Once protectGoal is up, defendGoal stays down, otherwise ProtectGoal would repeat
            // its initial turn.
            if (!protectGoal) defendGoal = true;
        } else if (IsHeldByPlayer()) {
            // Sensing the ball at the player's feet ends defensive mode, and the attacking choice
            // below takes over from the next frame.
            defensiveMode = false;
        }
        return;
    }
    if (!ballDetected) {
        canGrab = motion.BallIsFree();
        protectGoal = false;
        followBall = true;
        goToGoal = false;
        return;
    }
    followBall = protectGoal = false;
    // A holder other than the player sends it to the goal; a free ball changes nothing here.
    if (motion.Holder() && !IsHeldByPlayer()) goToGoal = true;
}

// [SECTION] every physics step

void TutorialAI::FixedUpdate() {
    FindScene();
    SenseBall();
    RunActions();
    if (turnAside) RunAhead();
    if (evasiveAttack) EvasiveAttack();
    if (FootballerAnimator* a = motion.Animator()) {
        const Vec3 p = transform().position();
        // Running is judged by the change of position since the last physics step.
        a->SetBool("running", p != lastPosition);
        lastPosition = p;
    }
}

void TutorialAI::SenseBall() {
    engine::Transform* foot = detectorOrigin.get();
    if (!foot) return;
    ballDetected = FootballerMotion::Sense(*foot, detectorRadius, layerMask, sensed);
    if (!ballDetected) return;
    // Only a free ball: the player's is never taken.
    if (ballDetected->CompareTag(names::tags::ball) && canGrab && motion.BallIsFree()) motion.TakeBall(*foot);
    // isShooting keeps a second Kick from starting while one is waiting. Kick clears it at its
    // end, so another may start if canShoot is still up and the ball is still sensed.
    if (canShoot && !isShooting) {
        isShooting = true;
        StartRoutine(Kick());
    } else if (!canShoot) {
        isShooting = false;
    }
}

void TutorialAI::RunActions() {
    // The slots hold references, so what an action changes is seen at once. Their order matters:
    // GotoDefend can raise protectGoal, which is then tested in the same pass.
    struct Slot {
        bool& flag;
        bool& timeSet;
        float& timer;
        float& delay;
        float lo, hi;
        void (TutorialAI::*act)();
    };
    Slot slots[] = {
        {followBall, followBallTimeSet, followBallTimer, aFollowDelay, minFollowDelay, maxFollowDelay,
         &TutorialAI::FollowBall},
        {goToGoal, goToGoalTimeSet, goToGoalTimer, aGoToGoalDelay, minGoToGoalDelay, maxGoToGoalDelay,
         &TutorialAI::GoToGoal},
        {defendGoal, defendGoalTimeSet, defendGoalTimer, aDefendGoalDelay, minDefendGoalDelay,
         maxDefendGoalDelay, &TutorialAI::GotoDefend},
        {protectGoal, protectGoalTimeSet, protectGoalTimer, aProtectGoalDelay, minProtectGoalDelay,
         maxProtectGoalDelay, &TutorialAI::ProtectGoal},
    };
    for (Slot& s : slots) {
        if (s.flag) {
            if (!s.timeSet) {
                // The delay is drawn once per raising of the flag. If 0.3 is drawn, the action
                // waits until its timer reaches 0.3, then runs on every physics step while the
                // flag stays up.
                s.delay = engine::Random::Range(s.lo, s.hi);
                s.timeSet = true;
            }
            if (s.delay <= s.timer) (this->*s.act)();
            if (s.flag) continue;
        }
        // A lowered flag restarts the timer and asks for a new draw, so the reaction time is
        // counted from the next raising.
        s.timeSet = false;
        s.timer = 0.f;
    }
}

// [SECTION] moving

void TutorialAI::RunAhead() {
    if (!canMove) return;
    motion.Run(transform().forward(), HasBall() ? speedWBall : speed);
}

float TutorialAI::DistanceTo(const engine::GameObject* wall) const {
    // A missing wall counts as very far, so it never triggers the near-wall turn.
    if (!wall) return 1e9f;
    const Vec3 pos = transform().position();
    if (auto* c = wall->GetComponent<engine::Collider>())
        return HorizontalDistance(pos, c->ClosestPoint(pos));
    return glm::distance(pos, wall->transform().position());
}

void TutorialAI::FollowBall() {
    canShoot = false;
    if (!ballDetected && !turnAside) RunAhead();
    if (!player) return;
    const Vec3 probe = transform().position() + player->transform().forward() * offset;
    engine::Physics::OverlapSphere(probe, asideRadius, sensed, turnLayerMask, engine::QueryTriggers::ignore);
    // The aside run lasts until the probe sphere touches nothing on the blocking layers.
    if (turnAside && sensed.empty()) turnAside = false;
    const engine::Rigidbody* body = motion.Body();
    const Vec3 v = body ? body->velocity() : Vec3(0.f);
    // Only a nearly still body looks for a way round. The first player or border collider in the
    // list decides, so a border listed before the player prevents the aside run.
    if (std::abs(v.x) < 1.f && std::abs(v.z) < 1.f)
        for (engine::Collider* c : sensed) {
            if (c->CompareTag(names::tags::player)) {
                turnAside = true;
                break;
            }
            if (c->CompareTag(names::tags::borderLines)) break;
        }
}

void TutorialAI::GoToGoal() {
    const Vec3 pos = transform().position();
    const Vec3 forward = transform().forward();
    // One unit longer than the stopping distance: with 20, the run stops at 20.9 because the floor
    // is 20, and a ray of 21 still reaches that far.
    const float reach = float(maxDistanceToShoot + 1);
    engine::RaycastHit hit;
    // The flag lets one evasive turn run at a time, with one routine to end it.
    if (!evasiveAttack &&
        engine::Physics::Raycast(pos, forward, hit, reach, engine::kAllLayers,
                                 engine::QueryTriggers::ignore) &&
        hit.collider && hit.collider->CompareTag(names::tags::player)) {
        evasiveAttack = true;
        StartRoutine(EndEvasive());
    }
    facingGoal =
        engine::Physics::Raycast(pos, forward, hit, reach, goalLayerMask, engine::QueryTriggers::collide) &&
        hit.collider && hit.collider->CompareTag(names::tags::playerGoal);
    if (facingGoal) canShoot = true;
    if (playerGoal &&
        math::FloorToInt(HorizontalDistance(pos, playerGoal->transform().position())) > maxDistanceToShoot)
        RunAhead();
}

engine::Routine TutorialAI::EndEvasive() {
    co_await engine::WaitSeconds{evasiveTime};
    evasiveAttack = false;
    // Forgetting the side makes the next evasive turn draw a new one.
    decision = -1;
}

void TutorialAI::EvasiveAttack() {
    const float front = DistanceTo(frontWall.get()), back = DistanceTo(backWall.get());
    Vec3 direction;
    if (front < minWallDistance) {
        direction = math::kForward;
    } else if (back < minWallDistance) {
        direction = math::kBack;
    } else {
        // The side is drawn once and kept, otherwise the direction could change on every step of
        // the turn.
        if (decision < 0) decision = engine::Random::Range(0, 2);
        direction = decision == 0 ? math::kForward : math::kBack;
    }
    // A kick in progress blocks the turn but not the run.
    if (canRotate) motion.Turn(math::LookRotation(direction), rotationSpeed);
    RunAhead();
}

void TutorialAI::GotoDefend() {
    if (!rivalGoal) return;
    // Distances are floored: with a limit of 3, it still runs at 4.0 and starts protecting at 3.9.
    if (math::FloorToInt(HorizontalDistance(transform().position(), rivalGoal->transform().position())) >
        distanceToDefend)
        RunAhead();
    else
        protectGoal = true;
}

void TutorialAI::ProtectGoal() {
    engine::Rigidbody* rb = motion.Body();
    const BallController* ball = motion.Ball();
    if (!rb || !ball || !sideUp || !sideDown) return;
    // defendGoal still being up marks the first step of protecting, so the body is turned only
    // once.
    if (defendGoal) {
        rb->SetRotation(math::Euler(0.f, 180.f, 0.f));
        defendGoal = false;
    }
    const Vec3 pos = rb->position();
    const float up = sideUp->transform().position().z, down = sideDown->transform().position().z;
    // The two side markers may lie in either order along z, hence the min and max; the target
    // never leaves the span between them.
    const float zStar = math::Clamp(ball->transform().position().z, std::min(up, down), std::max(up, down));
    // A smoothed step towards the target, with e close to exp(-k). For smoothTime 0.12 and a step
    // of 0.02, k is 0.333 and (1 + k) * e about 0.956, so some 4 percent of the gap closes per
    // step. smoothTime must be above 0, as it divides.
    const float k = 2.f / smoothTime * engine::Time::fixedDeltaTime();
    const float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    rb->SetPosition(Vec3(pos.x, pos.y, zStar + (pos.z - zStar) * (1.f + k) * e));
}

engine::Routine TutorialAI::Kick() {
    canRotate = false;
    if (FootballerAnimator* a = motion.Animator()) a->Play("Kick");
    co_await engine::WaitSeconds{shootDelay};
    const glm::vec2 c = engine::Random::InsideUnitCircle();
    Vec3 u(c.x, c.y, 0.f);
    // A zero vector has no direction to normalise, so the x axis stands in for it.
    u = u == Vec3(0.f) ? Vec3(1.f, 0.f, 0.f) : math::Normalized(u);
    const Vec3 forward = transform().forward();
    // The spread acts along world x only. With accuracy 0.8, u.x of 1 and forward (0, 0, 1), the
    // sum (0.2, 0, 1) is about 11 degrees off; accuracy 1 removes the spread.
    Vec3 direction = math::Normalized(forward + Vec3((1.f - accuracy) * u.x, 0.f, 0.f));
    // The ball can be lost during the wait, so possession is tested again; without it there is no
    // shot, but the flags below are still restored.
    if (BallController* ball = motion.Ball(); ball && ballDetected && HasBall())
        ball->Shoot(direction, forwardKickForce, upwardKickForce, false);
    canRotate = true;
    isShooting = false;
}

}  // namespace game
