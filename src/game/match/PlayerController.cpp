/*
 * Drives the player's footballer from the stick and the action button. Update reads the stick into
 * hor and ver, tracks possession and charges the shot; FixedUpdate uses the same hor and ver to
 * run and turn, and senses the ball. OnActionButtonDown remembers the state at a press and
 * OnActionButtonUp settles it, with a shot or a slide. Body, animator and ball are reached through
 * motion, which Start binds. Flags such as isShooting, isSliding, isFlinched and canMove decide
 * which actions may overlap.
 */
#include "game/match/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/FootballerAnimator.h"
#include "game/match/GameManager.h"
#include "game/match/JoystickInput.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"

namespace game {

using engine::Vec3;

namespace {
// NaN and infinity become 0, so a bad axis value cannot spread into velocities and rotations.
float Finite(float v) { return std::isfinite(v) ? v : 0.f; }
}  // namespace

void PlayerController::Start() {
    motion.Bind(*this, detectorOrigin);
    // Setting the speed to itself is not idle: it derives moveSpeedWBall.
    SetSpeed(moveSpeed);
    if (auto* m = engine::Find(names::playfield::manager)) gameManager = m->GetComponent<GameManager>();
    ShowBar(false);
}

BallController* PlayerController::Ball() const { return motion.Ball(); }

void PlayerController::SetSpeed(float s) {
    moveSpeed = s;
    moveSpeedWBall = SpeedWithBall(moveSpeed, ballSlowancePercentage);
}

bool PlayerController::GetMoveKeysPressed() const {
    if (JoystickInput* js = joystick.get()) return js->IsDragging();
    return hor != 0.f || ver != 0.f;
}

void PlayerController::ResetJoystickInput() {
    if (JoystickInput* js = joystick.get()) js->ClearInput();
    if (!simulateInput) hor = ver = 0.f;
}

// Switching the simulation off leaves the last values in hor and ver until the next Update reads
// the real stick.
void PlayerController::SimulateJoystick(bool status, float simHor, float simVer) {
    simulateInput = status;
    if (status) {
        hor = Finite(simHor);
        ver = Finite(simVer);
    }
}

float PlayerController::StickDeflection() const {
    return engine::math::Magnitude(Vec3(std::abs(hor), 0.f, std::abs(ver)));
}

// [SECTION] every frame

void PlayerController::ReadInput() {
    if (JoystickInput* js = joystick.get()) {
        // With fpv the stick is turned a quarter: pushing it up gives hor 1, pushing it right
        // gives ver -1.
        if (fpv) {
            hor = js->Vertical();
            ver = -js->Horizontal();
        } else {
            hor = js->Horizontal();
            ver = js->Vertical();
        }
    } else {
        hor = InputAxes::GetAxisRaw("Horizontal");
        ver = InputAxes::GetAxisRaw("Vertical");
    }
    hor = Finite(hor);
    ver = Finite(ver);
}

void PlayerController::UpdatePossession() {
    motion.FindBall();
    hasBall = HoldsBall();
    if (hasBall != lastHasBall) {
        lastHasBall = hasBall;
        if (GameManager* gm = gameManager.get()) gm->UpdateControls(hasBall);
    }
}

void PlayerController::Update() {
    if (!simulateInput) ReadInput();
    UpdatePossession();
    const float dt = engine::Time::deltaTime();

    if (actionPressed) {
        actionPressedTime += dt;
        if (hasBall)
            if (engine::Transform* fill = forceFill.get()) {
                fill->SetLocalScale(Vec3(std::min(actionPressedTime / timeToFullForce, 1.f), 1.f, 1.f));
                engine::Transform* bar = fill->parent() ? fill->parent() : fill;
                const Vec3 p = transform().position();
                bar->SetPosition(Vec3(p.x, 1.5f, p.z + barZOffset));
            }
    }
    // A full charge releases itself. OnActionButtonUp clears actionPressed, so the real release
    // that follows is ignored.
    if (actionPressed && actionPressedTime >= timeToFullForce) OnActionButtonUp();

    // A frozen frame has no duration: keep the last measured velocity instead of dividing by zero.
    const Vec3 pos = transform().position();
    if (hasLastPosition && dt > 0.f) accurateVelocity = (pos - lastPosition) / dt;
    if (dt > 0.f || !hasLastPosition) {
        lastPosition = pos;
        hasLastPosition = true;
    }
}

// [SECTION] every physics step

void PlayerController::FixedUpdate() {
    const Vec3 movement(hor, 0.f, ver);
    if (FootballerAnimator* a = motion.Animator())
        a->SetBool("running", std::abs(hor) > 0.1f || std::abs(ver) > 0.1f);

    motion.FindBall();
    // sensorSawSomething still holds the previous step's result here, because SenseBall renews it
    // afterwards. A free ball can thus be taken only in the step in which the sensor first sees
    // something, while a slide lifts both conditions.
    grababble = (motion.BallIsFree() && !sensorSawSomething) || isSliding;
    SenseBall();

    engine::Rigidbody* rb = motion.Body();
    if (!rb) return;
    // Without stick input drag brakes the body and the facing stays, as a zero vector gives no
    // direction to turn to.
    if (movement == Vec3(0.f)) {
        rb->SetDrag(dragValue);
        return;
    }
    rb->SetDrag(0.f);
    if (slipperyMoving)
        RunSlippery(movement);
    else
        Run(movement);
    Turn(movement);
}

void PlayerController::SenseBall() {
    engine::Transform* foot = detectorOrigin.get();
    if (!foot) return;
    engine::Collider* first = FootballerMotion::Sense(*foot, detectorRadius, layerMask, sensed);
    sensorSawSomething = first != nullptr;
    if (!first) {
        ballCollider = nullptr;
        // Taking the ball clears canReGrab. It is set again here once the sensor is empty and the
        // ball is not held, so a ball just kicked must leave the sensor before it can be taken
        // again.
        if (!HoldsBall()) canReGrab = true;
        return;
    }
    if (!first->CompareTag(names::tags::ball) || !grababble) return;
    ballCollider = first;
    if (canReGrab && !isFlinched && motion.TakeBall(*foot)) canReGrab = false;
}

void PlayerController::Run(const Vec3& movement) {
    if (!FootballerMotion::MayRun(canMove, stayStill, isFlinched, isSliding)) return;
    motion.Run(movement, HoldsBall() ? moveSpeedWBall : moveSpeed);
}

void PlayerController::RunSlippery(const Vec3& movement) {
    if (!canMove || stayStill || !GetMoveKeysPressed()) return;
    engine::Rigidbody* body = motion.Body();
    const float speed = HoldsBall() ? moveSpeedWBall : moveSpeed;
    body->AddForce(movement * speed, engine::ForceMode::force);
    // The force adds up step by step, so this clamp is what limits the speed.
    body->SetVelocity(engine::math::ClampMagnitude(body->velocity(), speed));
}

void PlayerController::Turn(const Vec3& movement) {
    if (isSliding || isFlinched) return;
    motion.Turn(engine::math::LookRotation(engine::math::Normalized(movement)), rotationSpeed);
}

// [SECTION] the action button and shots

void PlayerController::OnActionButtonDown() {
    actionPressed = true;
    actionPressedTime = 0.f;
    // The state at the press is kept because it may change before the release, which judges by
    // both.
    hadBallWhenPressed = HoldsBall();
    flinchedWhenPressed = isFlinched;
    if (hadBallWhenPressed && !isFlinched && !isShooting) StartKick();
}

void PlayerController::StartKick() {
    isShooting = true;
    if (engine::Rigidbody* rb = motion.Body())
        rb->SetVelocity(rb->velocity() + transform().forward() * StickDeflection() * inertiaAtShoot);
    if (FootballerAnimator* a = motion.Animator()) {
        // Half speed stretches the wind-up while charging; a shot on release raises it to 1.5 and
        // WatchShotEnd returns it to 1.
        a->SetSpeed(0.5f);
        a->Play("Kick");
    }
    ShowBar(true);
}

void PlayerController::OnActionButtonUp() {
    if (!actionPressed) return;
    const float pressTime = actionPressedTime;
    actionPressed = false;
    actionPressedTime = 0.f;
    if (flinchedWhenPressed) return;

    if (!isSliding && HoldsBall() && hadBallWhenPressed) {
        if (FootballerAnimator* a = motion.Animator()) a->SetSpeed(1.5f);
        Shoot(pressTime, true, true);
    }
    // A ball lost while charging gives neither shot nor slide, because hadBallWhenPressed is still
    // true.
    if (!isShooting && !HoldsBall() && !hadBallWhenPressed) Slide();
    ShowBar(false);
    if (!postShot) {
        postShot = true;
        StartRoutine(WatchShotEnd());
    }
}

engine::Routine PlayerController::WatchShotEnd() {
    while (true) {
        FootballerAnimator* a = motion.Animator();
        // With no animator, or one that is not in the kick, the shot counts as over at once, so
        // isShooting cannot stick.
        if (!a || !a->IsInState("Kick")) {
            if (a) a->SetSpeed(1.f);
            isShooting = false;
            postShot = false;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void PlayerController::Shoot(float timePressed, bool withCooldown, bool withPush) {
    const float t = std::min(timePressed, timeToFullForce);
    // Held for half of timeToFullForce, r is 0.5 and each force is half its maximum, or the
    // minimum if that is larger.
    const float r = t / timeToFullForce;
    forwardKickForce = std::max(minForce, maxForwardKickForce * r);
    upwardKickForce = std::max(minUpforce, maxUpwardKickForce * r);

    const Vec3 forward = transform().forward();
    Vec3 direction(hor, 0.f, ver);
    // Rounding makes a dead zone: with both axes at 0.5 or less in size the shot goes straight
    // ahead, while 0.6 on one axis counts as aiming.
    if (engine::math::RoundHalfEven(hor) == 0 && engine::math::RoundHalfEven(ver) == 0) direction = forward;
    // Later choices override earlier ones: inaccuracy replaces the stick, and fpvCamera replaces
    // both.
    if (activeInaccuracy) direction = Vec3(forward.x, 0.3f, ver + engine::Random::Range(-1.5f, 1.6f));
    if (engine::Transform* cam = fpvCamera.get()) {
        const Vec3 e = cam->eulerAngles();
        // The camera's pitch is left out, so looking up or down does not change the aim.
        direction = engine::math::Euler(0.f, e.y, e.z) * engine::math::kForward;
    }
    BallController* ball = motion.Ball();
    if (isFlinched || !ball) return;

    ball->Shoot(direction, forwardKickForce, upwardKickForce, true);
    if (withPush)
        if (engine::Rigidbody* rb = motion.Body()) {
            const float push = timePressed < minPressTime ? inertiaAfterShoot * 0.5f : inertiaAfterShoot;
            rb->SetVelocity(rb->velocity() + forward * StickDeflection() * push);
        }
    if (withCooldown) {
        canMove = false;
        grababble = false;
        StartRoutine(Cooldown());
    }
}

engine::Routine PlayerController::Cooldown() {
    co_await engine::WaitSeconds{shootCooldown};
    canMove = true;
    grababble = true;
}

void PlayerController::ForwardBallBtn() {
    BallController* ball = motion.Ball();
    if (!ball || !HoldsBall()) return;
    // A stick hardly moved gives no push; otherwise the ball gets the minimum force, no lift and
    // no cooldown.
    if (engine::math::Magnitude(Vec3(hor, 0.f, ver)) < minMagnitudeToForward) return;
    ball->Shoot(transform().forward(), minForce, 0.f, true);
}

void PlayerController::ShowBar(bool visible) {
    engine::Transform* fill = forceFill.get();
    if (!fill) return;
    engine::Transform* bar = fill->parent() ? fill->parent() : fill;
    // Emptied when hidden, so the next charge does not open with the old fill.
    if (!visible) fill->SetLocalScale(Vec3(0.f));
    bar->gameObject().SetActive(visible);
}

// [SECTION] slides and knock-downs

void PlayerController::Slide() {
    if (isSliding || isShooting || isFlinched) return;
    motion.Slide(*this, isSliding, slideForce, slideDuration, SlidePush::added);
}

void PlayerController::DropBall() {
    motion.FindBall();
    if (BallController* ball = motion.Ball())
        ball->Shoot(transform().forward(), dropFwdForce, dropUpForce, false);
}

void PlayerController::Flinch(float duration) {
    // DropBall and StopFlinch are handed over as callbacks, so motion decides when the ball is let
    // go and when the footballer gets up.
    motion.KnockDown(
        *this, {isFlinched, canMove, grababble}, duration, [this] { DropBall(); }, [this] { StopFlinch(); });
}

void PlayerController::StopFlinch() { FootballerMotion::GetUp({isFlinched, canMove, grababble}); }

void PlayerController::OnCollisionStay(const engine::Collision& collision) {
    const KnockDownCause cause = KnockDownBy<AIController>(collision, names::tags::ai, minForceToGetFlinched);
    if (cause == KnockDownCause::none) return;
    Flinch(flinchDuration);
}

}  // namespace game
