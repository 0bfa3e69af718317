/*
 * Steers a computer-played footballer: it chases or marks the ball, carries it to the player's
 * goal and shoots, or falls back to guard its own goal. Update turns the state of play into
 * wishes, the flags followBall, goToGoal, defendGoal and protectGoal. FixedUpdate then senses the
 * ball at the foot and runs the wished behaviours, each after a random reaction delay. The two
 * halves meet in shared fields: ballDetected, set in the physics step, decides the next frame's
 * wishes, and canShoot, raised by GoToGoal, lets SenseBall start the kick. Being knocked down,
 * sliding or paused cuts across all this through flags that the moving and ball-taking steps
 * check.
 */
#include "game/match/AIController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/match/BallController.h"
#include "game/match/FootballerAnimator.h"
#include "game/match/PlayerController.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {
float HorizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

engine::GameObject* FindTagOrName(std::string_view key) {
    if (engine::GameObject* o = engine::FindWithTag(key)) return o;
    return engine::Find(key);
}
}  // namespace

// [SECTION] set-up and tuning

void AIController::Awake() {
    layerMask = engine::Layers::GetMask("BallDetection");
    goalLayerMask = engine::Layers::GetMask("GoalLayer");
    lastPosition = transform().position();
    lastRotation = transform().rotation();
}

void AIController::Start() {
    motion.Bind(*this, detectorOrigin);
    // Passing moveSpeed back to itself looks idle, but it derives speedWBall from whatever tuning
    // was written to moveSpeed before Start.
    SetSpeed(moveSpeed);
    FindScene();
}

// Looks up only what is still unset, so it can run every frame and picks up objects that appear
// after this footballer does. It is const because queries such as HasBall call it too.
void AIController::FindScene() const {
    motion.FindBall();
    if (!playerGoal) playerGoal = engine::Find(names::playfield::playerGoal);
    if (!player) player = engine::FindWithTag(names::tags::player);
    if (!playerController && player) playerController = player->GetComponent<PlayerController>();
    if (!frontWall) frontWall = engine::Find(names::playfield::frontWall);
    if (!backWall) backWall = engine::Find(names::playfield::backWall);
    if (!rivalGoal) rivalGoal = engine::FindWithTag(names::tags::rivalGoal);
    if (!sideUp) sideUp = FindTagOrName("SideUp");
    if (!sideDown) sideDown = FindTagOrName("SideDown");
}

void AIController::SetSpeed(float s) {
    moveSpeed = s;
    speedWBall = SpeedWithBall(moveSpeed, ballSlowancePercentage);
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
        default:
            SetDifficulty(stats.difficultyType);
            break;
    }
}

void AIController::SetDifficulty(RivalDifficulty dif) {
    const auto preset = PresetFor(dif);
    // A difficulty without a preset leaves the present tuning untouched; this is how the random
    // draw of custom keeps the authored values.
    if (!preset) return;
    // A preset that names no speed of its own falls back to staticSpeed, not to the current
    // moveSpeed.
    moveSpeed = preset->speed.value_or(staticSpeed);
    SetFollowDelay(preset->minFollow, preset->maxFollow);
    SetGoToGoalDelay(preset->minGoToGoal, preset->maxGoToGoal);
    SetDefensiveDelay(preset->minDefendGoal, preset->maxDefendGoal);
    SetProtectGoalDelay(preset->minProtectGoal, preset->maxProtectGoal);
    accuracy = preset->accuracy;
}

bool AIController::HasBall() const {
    FindScene();
    return motion.HoldsBall();
}

bool AIController::IsHeldByPlayerTag() const {
    engine::Transform* holder = motion.Holder();
    if (!holder) return false;
    if (holder->gameObject().CompareTag(names::tags::player)) return true;
    // The foot point should carry the tag; its footballer decides when it does not.
    return holder->parent() && holder->parent()->gameObject().CompareTag(names::tags::player);
}

// [SECTION] every frame: what it wants

void AIController::Update() {
    FindScene();
    const float dt = engine::Time::deltaTime();
    // The four behaviour timers run whether or not their behaviour is wanted. RunBehaviours sets a
    // timer back to zero while its flag is down, so it measures the time since the flag went up.
    followBallTimer += dt;
    goToGoalTimer += dt;
    defendGoalTimer += dt;
    protectGoalTimer += dt;
    timeSinceLastShot += dt;

    attackMode = !defensiveMode;
    if (defensiveMode)
        DefensiveChecks();
    else
        AttackChecks();

    engine::Transform* holder = motion.Holder();
    ballHolder = !holder ? "none"
                 : (holder->parent() && holder->parent()->gameObject().CompareTag(names::tags::player))
                     ? "player"
                     : "ai";
    // playerSpeed is how far the stick is pushed, not a speed in the world; Mark compares it with
    // 0.1 to tell whether the player is standing still.
    if (PlayerController* pc = playerController.get()) {
        if (JoystickInput* js = pc->GetJoystick())
            playerSpeed = math::Magnitude(Vec3(js->Horizontal(), 0.f, js->Vertical()));
        else
            playerSpeed = math::Magnitude(Vec3(pc->hor, 0.f, pc->ver));
    }
    const Vec3 pos = transform().position();
    if (const BallController* ball = motion.Ball())
        distanceFromBall = glm::distance(pos, ball->transform().position());
    // Despite its name, rivalDistanceToGoal is the player's distance to the goal this footballer
    // defends.
    if (player && rivalGoal)
        rivalDistanceToGoal =
            glm::distance(player->transform().position(), rivalGoal->transform().position());
}

// While nothing is at the foot the only wish is to chase. Once the ball is sensed the chase stops,
// but the run to goal starts only if somebody other than the player holds it; a loose ball, or one
// the player still has, raises no new wish.
void AIController::AttackChecks() {
    if (!ballDetected) {
        canGrab = motion.BallIsFree();
        protectGoal = false;
        followBall = true;
        goToGoal = false;
        return;
    }
    followBall = false;
    protectGoal = false;
    if (motion.Holder() && !IsHeldByPlayerTag()) goToGoal = true;
}

void AIController::DefensiveChecks() {
    if (!ballDetected) {
        canGrab = motion.BallIsFree();
        followBall = false;
        goToGoal = false;
        // ProtectGoal lowers defendGoal once it takes over. Without this check the flag would go
        // up again each frame, and the footballer would be snapped round to its starting guard
        // pose again and again.
        if (!protectGoal) defendGoal = true;
        return;
    }
    if (IsHeldByPlayerTag()) SetDefense(false);
}

// [SECTION] every physics step

void AIController::FixedUpdate() {
    FindScene();
    // The order of this step matters. A slide must allow grabbing before SenseBall asks for it,
    // and the behaviours need this step's ballDetected. TurnAside and Dodge come last so that
    // their heading and run are asked for after those of the behaviours.
    if (isSliding) canGrab = true;
    SenseBall();
    RunBehaviours();
    if (turnAside) TurnAside();
    if (evasiveAttack) Dodge();

    if (FootballerAnimator* a = motion.Animator()) {
        // On guard the running animation follows turning, otherwise it follows movement along z.
        // Each branch refreshes only its own last value, so the first step after a switch compares
        // with the value from before it.
        if (protectGoal) {
            const engine::Quat r = transform().rotation();
            a->SetBool("running", math::Angle(r, lastRotation) > 0.01f);
            lastRotation = r;
        } else {
            const Vec3 p = transform().position();
            a->SetBool("running", p.z != lastPosition.z);
            lastPosition = p;
        }
    }
}

void AIController::SenseBall() {
    engine::Transform* foot = detectorOrigin.get();
    if (!foot) return;
    // Whatever lies on the detection layer counts as detected; only a collider with the ball tag
    // can be taken, and not while knocked down or with canGrab off. The buffer sensed is shared
    // with Chase, which overwrites it later in the step.
    ballDetected = FootballerMotion::Sense(*foot, detectorRadius, layerMask, sensed);
    if (!ballDetected) return;
    if (ballDetected->CompareTag(names::tags::ball) && canGrab && !isFlinched) motion.TakeBall(*foot);

    // While canShoot holds, isShooting flips on each step: true, false, true. It therefore does
    // not tell whether a kick is under way; shotRoutine does, and it is what keeps a second
    // wind-up from starting.
    if (!canShoot) {
        isShooting = false;
    } else if (!isShooting) {
        // One wind-up at a time: a second one would restart the kick before the first one fires.
        if (!shotRoutine) {
            timeSinceLastShot = 0.f;
            shotRoutine = StartRoutine(ShotRoutine());
        }
        isShooting = true;
    } else {
        isShooting = false;
    }
}

void AIController::RunBehaviours() {
    struct Slot {
        bool& flag;
        bool& timeSet;
        float& timer;
        float& delay;
        float lo, hi;
        void (AIController::*act)();
    };
    // The order of the slots matters: GoDefend may raise protectGoal, and the later slot then
    // draws its delay in the same pass. The fields are held by reference, so a change made by a
    // behaviour is seen at once.
    Slot slots[] = {
        {followBall, followBallTimeSet, followBallTimer, aFollowDelay, minFollowDelay, maxFollowDelay,
         &AIController::FollowBall},
        {goToGoal, goToGoalTimeSet, goToGoalTimer, aGoToGoalDelay, minGoToGoalDelay, maxGoToGoalDelay,
         &AIController::GoToGoal},
        {defendGoal, defendGoalTimeSet, defendGoalTimer, aDefendGoalDelay, minDefendGoalDelay,
         maxDefendGoalDelay, &AIController::GoDefend},
        {protectGoal, protectGoalTimeSet, protectGoalTimer, aProtectGoalDelay, minProtectGoalDelay,
         maxProtectGoalDelay, &AIController::ProtectGoal},
    };
    for (Slot& s : slots) {
        if (s.flag) {
            if (!s.timeSet) {
                // The delay is drawn once per wish and kept until the flag falls. With 0.3 drawn,
                // the behaviour first acts on the step where its timer reads at least 0.3, then on
                // every step while the flag stays up.
                s.delay = engine::Random::Range(s.lo, s.hi);
                s.timeSet = true;
            }
            if (s.delay <= s.timer) (this->*s.act)();
            if (s.flag) continue;
        }
        s.timeSet = false;
        s.timer = 0.f;
    }
}

// [SECTION] moving primitives

void AIController::TurnTowardsRotation(const engine::Quat& target) { motion.Turn(target, rotationSpeed); }

void AIController::TurnTowardsPoint(const Vec3& point) {
    const Vec3 pos = transform().position();
    const Vec3 dir(point.x - pos.x, 0.f, point.z - pos.z);
    // Straight above or below the point there is no flat direction to look along, so the heading
    // stays.
    if (dir == Vec3(0.f)) return;
    TurnTowardsRotation(math::LookRotation(dir));
}

void AIController::RunForward() {
    if (!FootballerMotion::MayRun(canMove, stayStill, isFlinched, isSliding)) return;
    motion.Run(transform().forward(), HasBall() ? speedWBall : moveSpeed);
}

// Runs along the body's own forward, not straight at the point, so a footballer still turning does
// not yet head for its target.
void AIController::MoveTo(const Vec3& point) {
    if (isSliding) return;
    TurnTowardsPoint(point);
    RunForward();
}

float AIController::DistanceToWall(const engine::GameObject* wall) const {
    // A missing wall reads as very far away, so it never forces the direction of a dodge.
    if (!wall) return 1e9f;
    const Vec3 pos = transform().position();
    // The distance to the long side itself, not to its middle.
    if (auto* c = wall->GetComponent<engine::Collider>()) {
        const Vec3 q = c->ClosestPoint(pos);
        return HorizontalDistance(pos, q);
    }
    return glm::distance(pos, wall->transform().position());
}

// [SECTION] behaviours

void AIController::FollowBall() {
    if (distantDefense)
        Mark();
    else
        Chase();
}

void AIController::Chase() {
    canShoot = false;
    const BallController* ball = motion.Ball();
    if (!ball) return;
    const Vec3 pos = transform().position();
    Vec3 target = ball->transform().position();
    if (ballHolder == "player" && player) {
        const Vec3 p = player->transform().position();
        const Vec3 right = transform().right();
        const Vec3 a = p + right, b = p - right;
        // Goes round the carrier on the nearer side. With the player at (0, 0, 0), right = (0, 0,
        // 1) and this footballer at (3, 0, 1), a is 3 away and b about 3.6, so a is chosen. Within
        // 0.65 of that spot the target becomes the ball itself.
        const Vec3 flank = glm::distance(pos, b) < glm::distance(pos, a) ? b : a;
        if (glm::distance(pos, flank) > 0.65f) target = flank;
    }
    if (!ballDetected && !isSliding && !turnAside) {
        MoveTo(target);
        if (ball->AttachedObject() && distanceFromBall < distanceToSlide) Slide();
    }

    if (!player) return;
    // The probe is moved along the player's forward, not this footballer's own.
    const Vec3 probe = pos + player->transform().forward() * offset;
    engine::Physics::OverlapSphere(probe, asideRadius, sensed, turnLayerMask, engine::QueryTriggers::ignore);
    const auto& found = sensed;
    if (turnAside && found.empty()) turnAside = false;
    const engine::Rigidbody* body = motion.Body();
    const Vec3 v = body ? body->velocity() : Vec3(0.f);
    // Nearly standing still with the player in the probe means it is blocked, so it steps aside. A
    // border line met earlier in the results ends the search without that. Only an empty probe
    // clears turnAside again.
    if (std::abs(v.x) < 1.f && std::abs(v.z) < 1.f && !found.empty()) {
        for (engine::Collider* c : found) {
            if (c->CompareTag(names::tags::player)) {
                turnAside = true;
                break;
            }
            if (c->CompareTag(names::tags::borderLines)) break;
        }
    }
}

void AIController::Mark() {
    const BallController* ball = motion.Ball();
    if (!ball) return;
    if (!ball->AttachedObject()) {
        Chase();
        return;
    }
    // The target uses the gap set by the previous call. The gap shrinks to 1 when the player is
    // near the defended goal or hardly moving, and is distanceToKeep otherwise.
    const Vec3 target = ball->transform().position() + Vec3(1.f, 0.f, 0.f) * actualToKeep;
    actualToKeep =
        (rivalDistanceToGoal < maxDistanceToBeDistant || playerSpeed < 0.1f) ? 1.f : distanceToKeep;
    if (distanceFromBall < distanceToSlide) {
        TurnTowardsPoint(ball->transform().position());
        Slide();
    } else {
        MoveTo(target);
    }
}

void AIController::TurnAside() {
    const float d1 = DistanceToWall(frontWall.get());
    const float d2 = DistanceToWall(backWall.get());
    // Runs towards the farther long side; the front wall lies on the kBack side. With 12 to the
    // front wall and 5 to the back wall it turns to kBack.
    TurnTowardsRotation(math::LookRotation(d1 > d2 ? math::kBack : math::kForward));
    RunForward();
}

void AIController::GoToGoal() {
    if (isSliding) return;
    const Vec3 pos = transform().position();
    const Vec3 forward = transform().forward();
    const float reach = float(maxDistanceToShoot + 1);

    engine::RaycastHit hit;
    // The first solid thing ahead being the player starts a dodge. The evasiveAttack test keeps a
    // single DodgeRoutine running, since a second would end the next dodge too early.
    if (engine::Physics::Raycast(pos, forward, hit, reach, engine::kAllLayers,
                                 engine::QueryTriggers::ignore) &&
        hit.collider && hit.collider->CompareTag(names::tags::player) && !evasiveAttack) {
        evasiveAttack = true;
        StartRoutine(DodgeRoutine());
    }
    // This ray sees only the goal layer and includes triggers, so a footballer in between does not
    // hide the goal. SenseBall has already run in this step, so the kick starts on a later one.
    facingGoal =
        engine::Physics::Raycast(pos, forward, hit, reach, goalLayerMask, engine::QueryTriggers::collide) &&
        hit.collider && hit.collider->CompareTag(names::tags::playerGoal);
    if (facingGoal) canShoot = true;

    if (!playerGoal) return;
    const Vec3 goal = playerGoal->transform().position();
    if (!evasiveAttack) TurnTowardsPoint(goal);
    // Rounding down lets it stop anywhere short of maxDistanceToShoot + 1, exactly the length of
    // the rays: with 8, it runs at 9.0 and stands at 8.9.
    if (math::FloorToInt(HorizontalDistance(pos, goal)) > maxDistanceToShoot) RunForward();
}

engine::Routine AIController::DodgeRoutine() {
    co_await engine::WaitSeconds{evasiveTime};
    evasiveAttack = false;
    decisionTaken = false;
}

void AIController::Dodge() {
    downDistance = DistanceToWall(frontWall.get());
    upDistance = DistanceToWall(backWall.get());
    Vec3 direction;
    if (downDistance >= minWallDistance && upDistance >= minWallDistance) {
        // The side is drawn once and kept until DodgeRoutine clears decisionTaken; a new draw each
        // step would make it jitter. A wall nearer than minWallDistance overrides the draw, the
        // front wall first.
        if (!decisionTaken) {
            decision = engine::Random::Range(0, 2);
            decisionTaken = true;
        }
        direction = decision == 0 ? math::kForward : math::kBack;
    } else if (downDistance < minWallDistance) {
        direction = math::kForward;
    } else {
        direction = math::kBack;
    }
    if (canRotate) TurnTowardsRotation(math::LookRotation(direction));
    RunForward();
}

void AIController::GoDefend() {
    if (!rivalGoal) return;
    const Vec3 goal = rivalGoal->transform().position();
    // Rounded down as in GoToGoal: with distanceToDefend at 2, a distance of 2.9 already counts as
    // arrived.
    if (math::FloorToInt(HorizontalDistance(transform().position(), goal)) > distanceToDefend)
        MoveTo(goal);
    else
        protectGoal = true;
}

void AIController::ProtectGoal() {
    engine::Rigidbody* rb = motion.Body();
    const BallController* ball = motion.Ball();
    if (!rb || !ball || !rivalGoal) return;
    // defendGoal is still up only on the first call after arriving, so the snap to the guard pose
    // happens once.
    if (defendGoal) {
        rb->SetRotation(math::Euler(0.f, 180.f, 0.f));
        defendGoal = false;
    }
    const Vec3 pos = rb->position();
    const float goalZ = rivalGoal->transform().position().z;
    const float ballZ = ball->transform().position().z;
    engine::Quat target = math::Identity();
    if (ballZ > goalZ) target = math::LookRotation(math::kForward);
    if (ballZ < goalZ) target = math::LookRotation(math::kBack);

    // Without both side markers the range shrinks to the goal's own z, and the keeper holds the
    // middle.
    float lo = goalZ, hi = goalZ;
    if (sideUp && sideDown) {
        const float up = sideUp->transform().position().z, down = sideDown->transform().position().z;
        lo = std::min(up, down);
        hi = std::max(up, down);
        // Within one unit of either end of the goal line it faces the player instead.
        if ((int(std::abs(pos.z - up)) == 0 || int(std::abs(pos.z - down)) == 0) && player) {
            const Vec3 p = player->transform().position();
            const Vec3 dir(p.x - pos.x, 0.f, p.z - pos.z);
            if (dir != Vec3(0.f)) target = math::LookRotation(dir);
        }
    }
    const float zStar = math::Clamp(ballZ, lo, hi);
    // One step of the usual smooth-damp formula, started from rest each time, so no speed is
    // carried over. With smoothTime 0.1 and a 0.02 step, k is 0.4 and about 94% of the gap to
    // zStar remains. smoothTime must be above zero.
    const float k = 2.f / smoothTime * engine::Time::fixedDeltaTime();
    const float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    rb->SetPosition(Vec3(pos.x, pos.y, zStar + (pos.z - zStar) * (1.f + k) * e));
    TurnTowardsRotation(target);
}

// [SECTION] shots, slides and knock-downs

engine::Routine AIController::ShotRoutine() {
    if (isFlinched) {
        isShooting = false;
        co_return;
    }
    // Keeps Dodge from turning the body during the wind-up, so the kick leaves in the direction it
    // was aimed.
    canRotate = false;
    if (FootballerAnimator* a = motion.Animator()) a->Play("Kick");
    co_await engine::WaitSeconds{shootDelay};

    const glm::vec2 c = engine::Random::InsideUnitCircle();
    Vec3 u(c.x, c.y, 0.f);
    u = u == Vec3(0.f) ? Vec3(1.f, 0.f, 0.f) : math::Normalized(u);
    // Rounding noise in a forward along an axis must not become the direction when the x part cancels.
    Vec3 forward = transform().forward();
    for (float* part : {&forward.x, &forward.z})
        if (std::abs(*part) < 1e-5f) *part = 0.f;
    // The error is added along world x only. Facing (0, 0, 1) with accuracy 0.8 and u.x = 1 gives
    // (0.2, 0, 1) before normalizing; accuracy 1 kicks straight ahead.
    Vec3 direction = math::Normalized(Vec3(forward.x + (1.f - accuracy) * u.x, 0.f, forward.z));
    // Facing (1, 0, 0) with accuracy 0 and u.x = -1 the parts cancel to zero; the kick then goes
    // straight ahead.
    if (direction == Vec3(0.f)) direction = math::Normalized(Vec3(forward.x, 0.f, forward.z));
    // Checked again because the wait gives time to be knocked down or lose the ball; the kick is
    // then dropped, but the flags below are still restored.
    if (BallController* ball = motion.Ball(); !isFlinched && ballDetected && ball)
        ball->Shoot(direction, forwardKickForce, upwardKickForce, false);
    canRotate = true;
    isShooting = false;
}

void AIController::SetPaused(bool paused) {
    // A stopped routine never reaches its last lines, so the flags it would have restored are
    // restored here. Otherwise canRotate would stay false after the pause.
    if (paused && shotRoutine) {
        StopRoutine(shotRoutine);
        canRotate = true;
        isShooting = false;
    }
    // Only the sideways motion is stopped; the vertical part is kept so that a fall is not cut
    // short.
    if (paused)
        if (engine::Rigidbody* rb = motion.Body()) rb->SetVelocity(engine::Vec3(0.f, rb->velocity().y, 0.f));
    SetEnabled(!paused);
}

void AIController::Slide() {
    if (isFlinched || isSliding) return;
    motion.Slide(*this, isSliding, slideForce, slideDuration, SlidePush::replaces);
}

void AIController::DropBall() {
    // HasBall must come first: it looks the ball up and makes sure there is one to call Shoot on.
    if (HasBall()) motion.Ball()->Shoot(transform().forward(), dropFwdForce, dropUpForce, false);
}

void AIController::Flinch(float duration) {
    // KnockDown and GetUp receive the same three flags in the same order; keep both lists alike
    // when changing one. While isFlinched is set, taking the ball, starting a kick and sliding are
    // refused here.
    motion.KnockDown(
        *this, {isFlinched, canMove, canGrab}, duration, [this] { DropBall(); }, [this] { StopFlinch(); });
}

void AIController::StopFlinch() { FootballerMotion::GetUp({isFlinched, canMove, canGrab}); }

void AIController::OnCollisionStay(const engine::Collision& collision) {
    // Any cause other than none knocks the footballer down for the same flinchDuration, whichever
    // cause it was.
    if (KnockDownBy<PlayerController>(collision, names::tags::player, minForceToGetFlinched) !=
        KnockDownCause::none)
        Flinch(flinchDuration);
}

}  // namespace game
