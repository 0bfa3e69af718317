#pragma once
#include <vector>
// What both footballers do alike, the player's and the rival: run and turn through the rigid body in
// a physics step, see the ball with the foot sensor and hold it, slide, and be knocked down. Each
// controller keeps its own fields and tunables and passes them in; FootballerMotion keeps only what
// both take before their first frame (the body, the animator, the ball).
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {
class Component;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class BallController;
class FootballerAnimator;

/// The running speed with the ball: moveSpeed less ballSlowancePercentage percent of it.
[[nodiscard]] float SpeedWithBall(float moveSpeed, int ballSlowancePercentage);

/// How a slide's push reaches the body, on the frame after the slide starts.
enum class SlidePush {
    added,     // to the velocity the footballer has
    replaces,  // the velocity becomes the push
};

/// What knocks a footballer down on contact.
enum class KnockDownCause { none, slidingFootballer, hardShot };

/// The other side of the contact is the ball, shot at least minForce hard.
[[nodiscard]] bool IsHardShot(const engine::GameObject& other, float minForce);

/// A contact that knocks a footballer down: the other footballer (tagged otherTag, steered by Other)
/// while it slides, or the ball shot at least minForceToGetFlinched hard. Tested on every physics step
/// of contact.
template <class Other>
[[nodiscard]] KnockDownCause KnockDownBy(const engine::Collision& contact, std::string_view otherTag,
                                         float minForceToGetFlinched) {
    const engine::GameObject* other = contact.gameObject;
    if (!other) return KnockDownCause::none;
    if (other->CompareTag(otherTag)) {
        const Other* footballer = other->GetComponent<Other>();
        return footballer && footballer->GetIsSliding() ? KnockDownCause::slidingFootballer
                                                        : KnockDownCause::none;
    }
    return IsHardShot(*other, minForceToGetFlinched) ? KnockDownCause::hardShot : KnockDownCause::none;
}

/// A controller's own fields that a knock-down switches.
struct KnockDownFlags {
    bool& isFlinched;
    bool& canMove;
    bool& grab;  // whether the foot sensor may take the ball
};

class FootballerMotion {
public:
    /// Takes owner's rigid body and the animator on a child, the child "Foot" as detectorOrigin when
    /// that is unset, and the ball.
    void Bind(engine::Component& owner, engine::Ref<engine::Transform>& detectorOrigin);
    /// Looks the ball (tagged "Ball") up while it is not known.
    void FindBall() const;

    [[nodiscard]] engine::Rigidbody* Body() const;
    [[nodiscard]] FootballerAnimator* Animator() const;
    [[nodiscard]] BallController* Ball() const;
    /// The foot point holding the ball, or null while the ball is free (or there is none).
    [[nodiscard]] engine::Transform* Holder() const;
    /// There is a ball and nobody holds it.
    [[nodiscard]] bool BallIsFree() const;
    /// The ball's holder's parent is this footballer.
    [[nodiscard]] bool HoldsBall() const;

    /// Running needs canMove, and neither stayStill, a knock-down nor a slide.
    [[nodiscard]] static bool MayRun(bool canMove, bool stayStill, bool isFlinched, bool isSliding) {
        return canMove && !stayStill && !isFlinched && !isSliding;
    }
    /// One physics step of running: the body moves to position + direction × speed × step, keeping
    /// its velocity. The direction is not normalised.
    void Run(const engine::Vec3& direction, float speed) const;
    /// One physics step of turning: the body's rotation moves towards target by normalised lerp with
    /// factor rotationSpeed × step.
    void Turn(const engine::Quat& target, float rotationSpeed) const;

    /// The foot sensor: the first collider on mask within radius of the foot point, triggers included
    /// (a held ball is one), in the physics' stable order; null when the sensor is empty. found is the
    /// caller's storage for the query, reused from step to step so that sensing allocates nothing.
    [[nodiscard]] static engine::Collider* Sense(const engine::Transform& foot, float radius, uint32_t mask,
                                                 std::vector<engine::Collider*>& found);
    /// Puts the ball in the foot; false when there is no ball.
    bool TakeBall(engine::Transform& foot) const;

    /// Starts a slide on owner: trigger "slide", isSliding on, the push of forward × slideForce on the
    /// next frame, isSliding off after slideDuration seconds of game time, and the slide sound.
    void Slide(engine::Component& owner, bool& isSliding, float slideForce, float slideDuration,
               SlidePush push) const;
    /// Knocks the footballer down unless it is already down: isFlinched on, canMove and the grab
    /// switch off, dropBall, trigger "flinch" and the flinch sound; getUp after duration seconds of
    /// game time.
    void KnockDown(engine::Component& owner, const KnockDownFlags& flags, float duration,
                   const std::function<void()>& dropBall, std::function<void()> getUp) const;
    /// The end of a knock-down: canMove and the grab switch on, isFlinched off.
    static void GetUp(const KnockDownFlags& flags);

private:
    engine::Ref<engine::Transform> footballer;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<FootballerAnimator> animator;
    mutable engine::Ref<BallController> ball;
};

}  // namespace game
