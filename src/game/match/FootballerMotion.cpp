/*
 * Moves a footballer through its rigid body and runs its two timed actions, the slide and the
 * knock-down. Bind caches the body, animator and ball, and the other methods work from those
 * references, passing over a null one. The controller's flags come in by reference: Slide and
 * KnockDown switch them at once, then leave a routine on the owner to end the action later.
 */
#include "game/match/FootballerMotion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/BallController.h"
#include "game/match/FootballerAnimator.h"
#include "game/names/PlayfieldNames.h"
#include "game/names/Tags.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Vec3;

namespace {

// isSliding is the caller's own field, written after the last wait, so it must outlive the
// routine.
engine::Routine SlideRoutine(engine::Ref<engine::Rigidbody> body, bool& isSliding, float slideForce,
                             float slideDuration, SlidePush push) {
    co_await engine::NextFrame{};
    if (engine::Rigidbody* rb = body.get()) {
        // Forward is read after the wait, so a turn made in that frame steers the push. With
        // slideForce 11 and a velocity of 2 the same way, added gives 13 and replaces gives 11.
        const Vec3 kick = rb->transform().forward() * slideForce;
        rb->SetVelocity(push == SlidePush::added ? rb->velocity() + kick : kick);
    }
    co_await engine::WaitSeconds{slideDuration};
    isSliding = false;
}

engine::Routine GetUpRoutine(float duration, std::function<void()> getUp) {
    co_await engine::WaitSeconds{duration};
    getUp();
}

}  // namespace

// A speed of 6 with 30 percent gives 6 + 6 × 30 / -100 = 4.2; 0 percent changes nothing and 100
// gives 0.
float SpeedWithBall(float moveSpeed, int ballSlowancePercentage) {
    return moveSpeed + moveSpeed * float(ballSlowancePercentage) / -100.f;
}

bool IsHardShot(const engine::GameObject& other, float minForce) {
    if (!other.CompareTag(names::tags::ball)) return false;
    const auto* b = other.GetComponent<BallController>();
    return b && b->GetLastForceShot() >= minForce;
}

void FootballerMotion::Bind(engine::Component& owner, engine::Ref<engine::Transform>& detectorOrigin) {
    footballer = &owner.transform();
    body = owner.gameObject().GetComponent<engine::Rigidbody>();
    animator = owner.gameObject().GetComponentInChildren<FootballerAnimator>(true);
    if (!detectorOrigin)
        if (engine::Transform* foot = owner.transform().Find(names::playfield::foot)) detectorOrigin = foot;
    FindBall();
}

void FootballerMotion::FindBall() const {
    if (ball) return;
    if (auto* b = engine::FindWithTag(names::tags::ball)) ball = b->GetComponent<BallController>();
}

engine::Rigidbody* FootballerMotion::Body() const { return body.get(); }
FootballerAnimator* FootballerMotion::Animator() const { return animator.get(); }
BallController* FootballerMotion::Ball() const { return ball.get(); }

engine::Transform* FootballerMotion::Holder() const { return ball ? ball->AttachedObject() : nullptr; }

bool FootballerMotion::BallIsFree() const { return ball && !ball->AttachedObject(); }

// The holder is a foot point, so its parent is compared; the foot must be a direct child of the
// footballer.
bool FootballerMotion::HoldsBall() const {
    engine::Transform* holder = Holder();
    return holder && footballer && holder->parent() == footballer.get();
}

void FootballerMotion::Run(const Vec3& direction, float speed) const {
    engine::Rigidbody* rb = body.get();
    if (!rb) return;
    rb->MovePosition(rb->position() + direction * speed * engine::Time::fixedDeltaTime());
}

// Each step covers a share of the turn still left: rotationSpeed 10 with a step of 0.02 s gives a
// factor of 0.2, so the turn slows as it nears the target.
void FootballerMotion::Turn(const engine::Quat& target, float rotationSpeed) const {
    engine::Rigidbody* rb = body.get();
    if (!rb) return;
    rb->MoveRotation(
        engine::math::Nlerp(rb->rotation(), target, rotationSpeed * engine::Time::fixedDeltaTime()));
}

engine::Collider* FootballerMotion::Sense(const engine::Transform& foot, float radius, uint32_t mask,
                                          std::vector<engine::Collider*>& found) {
    engine::Physics::OverlapSphere(foot.position(), radius, found, mask, engine::QueryTriggers::collide);
    return found.empty() ? nullptr : found.front();
}

bool FootballerMotion::TakeBall(engine::Transform& foot) const {
    if (!ball) return false;
    ball->AttachBall(foot);
    return true;
}

void FootballerMotion::Slide(engine::Component& owner, bool& isSliding, float slideForce, float slideDuration,
                             SlidePush push) const {
    if (FootballerAnimator* a = animator.get()) a->SetTrigger("slide");
    isSliding = true;
    owner.StartRoutine(SlideRoutine(body, isSliding, slideForce, slideDuration, push));
    if (SoundManager* s = SoundManager::sharedInstance.get())
        if (auto* source = owner.gameObject().GetComponent<engine::AudioSource>()) s->PlaySlide(*source);
}

void FootballerMotion::KnockDown(engine::Component& owner, const KnockDownFlags& flags, float duration,
                                 const std::function<void()>& dropBall, std::function<void()> getUp) const {
    // Contacts are tested on every physics step, so this check keeps one long contact from
    // starting several get-up timers. The flag goes on before dropBall, so a knock-down raised
    // inside that callback returns here.
    if (flags.isFlinched) return;
    flags.isFlinched = true;
    dropBall();
    flags.grab = false;
    flags.canMove = false;
    if (FootballerAnimator* a = animator.get()) a->SetTrigger("flinch");
    owner.StartRoutine(GetUpRoutine(duration, std::move(getUp)));
    if (SoundManager* s = SoundManager::sharedInstance.get())
        s->PlaySoundEffect(SoundEffect::flinch, &owner.gameObject());
}

void FootballerMotion::GetUp(const KnockDownFlags& flags) {
    flags.canMove = true;
    flags.grab = true;
    flags.isFlinched = false;
}

}  // namespace game
