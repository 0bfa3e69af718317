/*
 * Switches the ball between two states: carried, when Update places it ahead of its holder each
 * frame, and loose, when physics moves it and FixedUpdate brings it back if it leaves the arena or
 * lies untouched too long. AttachBall enters the first state and DetachBall the second; Shoot and
 * ResetAll both go through DetachBall. A strong shot also starts the trail, and one that a sweep
 * finds heading for aiGoal can slow the game until a routine restores its speed.
 */
#include "game/match/BallController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/match/AIController.h"
#include "game/match/BallTrail.h"
#include "game/match/GameSpeedControl.h"
#include "game/match/PlayerController.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Vec3;

void BallController::Awake() {
    body = gameObject().GetComponent<engine::Rigidbody>();
    sphere = gameObject().GetComponent<engine::SphereCollider>();
    trail = gameObject().GetComponentInChildren<BallTrail>(true);
}

// Seeding lastPos keeps the first measured speed from counting the distance between the default
// position and the starting one.
void BallController::Start() {
    arrivalTimeOut = desiredArrivalTime + extraSecondsForTimeOut;
    lastPos = transform().position();
}

engine::GameObject* BallController::Manager() {
    if (!manager)
        if (auto* m = engine::Find(names::playfield::manager)) manager = m;
    return manager.get();
}

GameSpeedControl* BallController::GameSpeed() {
    if (!gameSpeed)
        if (auto* m = Manager()) gameSpeed = m->GetComponent<GameSpeedControl>();
    return gameSpeed.get();
}

bool BallController::IsTrailOn() const { return trail && trail->isEmitting; }

void BallController::Update() {
    const float dt = engine::Time::deltaTime();
    // Read before the carried ball is moved below, so actualSpeed covers the move made in the
    // previous frame: 0.1 units over 0.02 s gives 5.
    const Vec3 pos = transform().position();
    // A frozen frame has no duration; measuring or spinning in it would give NaN.
    if (dt > 0.f) {
        actualSpeed = glm::distance(pos, lastPos) / dt;
        lastPos = pos;
    }
    engine::Transform* holder = attachedObject.get();
    if (!holder) return;
    if (dt > 0.f) transform().Rotate(Vec3(0.f, 0.f, actualSpeed * rotateSpeedMultiplier * dt));
    // The footballer is the holder's parent. Its flag is cleared again in every frame the ball is
    // held, so setting it elsewhere does not last while carrying.
    if (engine::Transform* owner = holder->parent()) {
        if (auto* ai = owner->gameObject().GetComponent<AIController>())
            ai->canGrab = false;
        else if (auto* pc = owner->gameObject().GetComponent<PlayerController>())
            pc->grababble = false;
    }
    const Vec3 fwd = holder->forward();
    const Vec3 hp = holder->position();
    // Height comes from verticalPosition alone, so a foot swinging up or down does not lift the
    // ball. With the holder at x 2, z 3, facing along +z and an offset of 0.5, the ball goes to x
    // 2, z 3.5.
    transform().SetPosition(Vec3(hp.x + fwd.x * offset, verticalPosition, hp.z + fwd.z * offset));
}

void BallController::FixedUpdate() {
    // A carried ball is neither timed nor checked against the arena, and the count starts from
    // zero once it is released.
    if (attachedObject) {
        untouchedSeconds = 0.f;
        return;
    }
    // A limit of zero or less switches this watch off.
    if (maxUntouchedSeconds > 0.f) {
        untouchedSeconds += engine::Time::fixedDeltaTime();
        if (untouchedSeconds >= maxUntouchedSeconds) {
            engine::Log::Info("ball untouched for ", maxUntouchedSeconds, " s; dropped again");
            untouchedSeconds = 0.f;
            ResetAll();
            transform().SetPosition(dropPosition);
            return;
        }
    }
    // An arena whose minimum x exceeds its maximum counts as unset and turns the boundary check
    // off.
    if (arenaMin.x > arenaMax.x) return;
    const Vec3 p = transform().position();
    const float r = sphere ? sphere->radius() : 0.25f;
    // Its centre past a boundary face means it is in or through a wall.
    const bool outside =
        p.x < arenaMin.x || p.x > arenaMax.x || p.z < arenaMin.z || p.z > arenaMax.z || p.y < arenaMin.y - r;
    if (!outside) return;
    // A footballer pressed against the wall may be what squeezed it out: come back a stride inside.
    const float in = r + 1.f;
    // With a radius of 0.25 the margin is 1.25, so for an arena starting at x -10 a ball found at
    // -10.3 returns to -8.75. Height is only raised, never lowered. The clamps need an arena at
    // least two margins wide in x and z.
    const Vec3 back(std::clamp(p.x, arenaMin.x + in, arenaMax.x - in), std::max(p.y, arenaMin.y + r),
                    std::clamp(p.z, arenaMin.z + in, arenaMax.z - in));
    engine::Log::Info("ball left the pitch at (", p.x, ", ", p.y, ", ", p.z, "); put back inside");
    // Without this the ball would keep the velocity that carried it out and could leave again at
    // once.
    StopMovement();
    transform().SetPosition(back);
}

// Kinematic and trigger together leave the ball's position to Update: the solver neither moves it
// nor makes it push the footballer. Any trail from an earlier shot ends here too.
void BallController::AttachBall(engine::Transform& toObject) {
    attachedObject = &toObject;
    if (body) body->SetIsKinematic(true);
    if (sphere) sphere->SetIsTrigger(true);
    transform().SetRotation(engine::math::Identity());
    ResetDetect();
}

// Does nothing to a loose ball, so calling it without a holder leaves the ball's motion alone.
void BallController::DetachBall() {
    engine::Transform* holder = attachedObject.get();
    if (!holder) return;
    attachedObject = nullptr;
    // A carried ball sits ahead of the foot, so against a wall it can be inside the wall; released
    // there, the solver would push it out of the pitch. Keep it on the holder's side: sweep from the
    // footballer's middle (the foot itself may already touch the wall) to where the ball is.
    Vec3 from = holder->parent() ? holder->parent()->position() : holder->position();
    Vec3 to = transform().position();
    from.y = to.y;
    const Vec3 delta = to - from;
    const float distance = glm::length(delta);
    // A shorter sweep has no usable direction, and dividing by its length could give NaN.
    if (distance > 1e-4f) {
        float radius = sphere ? sphere->radius() * std::max({std::fabs(transform().lossyScale().x),
                                                             std::fabs(transform().lossyScale().y),
                                                             std::fabs(transform().lossyScale().z)})
                              : 0.25f;
        engine::RaycastHit hit;
        // If the ball is 0.8 from the footballer's middle and the sweep hits a wall at 0.5, the
        // ball is put at 0.49, just short of contact. With no hit it stays where it is.
        if (engine::Physics::SphereCast(from, radius, delta / distance, hit, distance, ~ignoreLayers,
                                        engine::QueryTriggers::ignore) &&
            hit.collider && &hit.collider->gameObject() != &gameObject())
            transform().SetPosition(from + delta / distance * std::max(0.f, hit.distance - 0.01f));
    }
    // Collisions come back only after the position is settled, so the solver does not start with
    // the ball inside the wall.
    if (body) body->SetIsKinematic(false);
    if (sphere) sphere->SetIsTrigger(false);
}

void BallController::Shoot(const Vec3& direction, float forwardForce, float upwardForce,
                           bool checkGoalProbable) {
    // Kept before DetachBall clears it. With no holder the ball gets no velocity or impulse,
    // though the trail, goal check, message and sounds below still run.
    engine::Transform* holder = attachedObject.get();
    DetachBall();
    if (holder) {
        Vec3 v(0.f);
        // The footballer is the holder's parent (the holder is its foot): a player's measured
        // velocity, else the parent's body velocity.
        engine::Transform* owner = holder->parent();
        PlayerController* pc = holder->gameObject().GetComponent<PlayerController>();
        if (!pc && owner) pc = owner->gameObject().GetComponent<PlayerController>();
        if (pc)
            v = pc->accurateVelocity;
        else if (owner)
            if (auto* rb = owner->gameObject().GetComponent<engine::Rigidbody>()) v = rb->velocity();
        if (body) {
            // Set before the impulse so the kick adds to the run-up; the other way round the
            // velocity would overwrite the kick.
            body->SetVelocity(v);
            body->AddForce(direction * forwardForce + holder->up() * upwardForce, engine::ForceMode::impulse);
        }
        lastForceShot = forwardForce;
    }
    if (forwardForce >= minForceToTrail) {
        // Contacts right after the kick must not end the trail, so collisions count only once the
        // routine below has waited.
        detectCollision = false;
        if (trail) trail->Play();
        StartRoutine(DetectCollisionLater());
        if (auto* s = SoundManager::sharedInstance.get())
            s->PlaySoundEffect(SoundEffect::missile, &gameObject());
    }
    if (checkGoalProbable) CheckGoalProbable(direction, forwardForce);
    if (auto* m = Manager()) m->SendMessage("OnBallShot");
    if (auto* s = SoundManager::sharedInstance.get())
        if (auto* source = gameObject().GetComponent<engine::AudioSource>()) s->PlayKick(*source);
}

engine::Routine BallController::DetectCollisionLater() {
    // Waits in real time, so slow motion begun by the same shot does not stretch the delay.
    co_await engine::WaitRealSeconds{detectCollisionAfter};
    detectCollision = true;
}

// Sweeps a ball-sized sphere straight along the shot, without its upward force or gravity. Only
// the first hit counts, so anything in front of the goal that the sweep can hit rules the shot
// out.
void BallController::CheckGoalProbable(const Vec3& direction, float estimatedSpeed) {
    if (!aiGoal) return;
    const Vec3 dir = engine::math::Normalized(direction);
    if (dir == Vec3(0.f)) return;
    float radius = 0.5f;
    if (sphere) {
        const Vec3 s = glm::abs(transform().lossyScale());
        radius = sphere->radius() * std::max({s.x, s.y, s.z});
    }
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(transform().position(), radius, dir, hit, 100.f, ~ignoreLayers)) return;
    if (!hit.collider || !hit.collider->HasOwner() || &hit.collider->gameObject() != &aiGoal->gameObject())
        return;
    goalProbable = true;
    if (estimatedSpeed <= 0.f || desiredArrivalTime <= 0.f) return;
    // The time scale that makes the flight last desiredArrivalTime: 10 units at speed 20 take 0.5
    // s, so a desired 1 s gives 0.5. Results at or above minScale leave the game speed alone.
    const float scale =
        glm::distance(transform().position(), aiGoal->position()) / estimatedSpeed / desiredArrivalTime;
    if (scale >= minScale) return;
    GameSpeedControl* speed = GameSpeed();
    if (!speed) return;
    speed->SlowMotionToScale(scale);
    StartRoutine(NormalSpeedLater());
    if (auto* s = SoundManager::sharedInstance.get())
        s->PlaySoundEffect(SoundEffect::goalPreDrop, &speed->gameObject());
}

engine::Routine BallController::NormalSpeedLater() {
    // Covers the desired flight time plus the extra seconds added in Start, and restores the speed
    // whether or not the ball went in.
    co_await engine::WaitRealSeconds{arrivalTimeOut};
    if (GameSpeedControl* speed = GameSpeed()) speed->NormalSpeed();
}

void BallController::ResetAll() {
    untouchedSeconds = 0.f;
    // Comes before StopMovement so that the velocities are cleared on a body already handed back
    // to physics.
    DetachBall();
    if (trail) trail->Stop();
    StopMovement();
}

void BallController::StopMovement() {
    if (!body) return;
    body->SetVelocity(Vec3(0.f));
    body->SetAngularVelocity(Vec3(0.f));
}

// Either side clears the expected goal, but only the right one plays the sound.
void BallController::OnGoal(GoalSide side) {
    goalProbable = false;
    if (side == GoalSide::right)
        if (auto* s = SoundManager::sharedInstance.get())
            s->PlaySoundEffect(SoundEffect::goalDrop, Manager());
}

void BallController::OnCollisionEnter(const engine::Collision& collision) {
    // Stands before the detectCollision test, so a footballer's touch restarts the untouched count
    // even while shot collisions are being ignored.
    if (collision.gameObject && (collision.gameObject->CompareTag(names::tags::player) ||
                                 collision.gameObject->CompareTag(names::tags::ai)))
        untouchedSeconds = 0.f;
    if (!detectCollision) return;
    ResetDetect();
    if (goalProbable) (void)GameSpeed();
}

void BallController::ResetDetect() {
    if (trail) trail->Stop();
    lastForceShot = 0.f;
    detectCollision = false;
}

}  // namespace game
