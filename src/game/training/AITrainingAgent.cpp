/*
 * The physics step works out movement and shifts the position; the frame update reads that same
 * field to animate and turn. Without a Rigidbody both write straight to the transform. Ball
 * touches take a separate path, as a message.
 */
#include "game/training/AITrainingAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/FootballerAnimator.h"
#include "game/names/TrainingFieldNames.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

void AITrainingAgent::Start() {
    // Only empty references are looked up, so ones set beforehand are kept.
    if (!rb) rb = gameObject().GetComponent<engine::Rigidbody>();
    if (!anim) anim = gameObject().GetComponentInChildren<FootballerAnimator>(true);
}

void AITrainingAgent::FixedUpdate() { FollowTarget(); }

void AITrainingAgent::FollowTarget() {
    if (!followTarget || !target) return;
    const Vec3 pos = transform().position();
    const Vec3 to = target->position() - pos;
    // For an offset of (3, 1, 4) the length is about 5.1, beyond 0.15, so movement becomes (0.6,
    // 0, 0.8).
    movement = glm::length(to) <= distanceTolerance ? Vec3(0.f) : math::Normalized(Vec3(to.x, 0.f, to.z));
    if (!canMove) return;
    const Vec3 next = pos + movement * moveSpeed * engine::Time::fixedDeltaTime();
    if (engine::Rigidbody* body = rb.get())
        body->MovePosition(next);
    else
        transform().SetPosition(next);
}

void AITrainingAgent::Update() {
    if (animate)
        if (FootballerAnimator* a = anim.get()) a->SetBool("running", math::Magnitude(movement) > 0.1f);
    // A zero vector gives no direction to look in, so a standing agent keeps its facing.
    if (movement == Vec3(0.f)) return;
    const engine::Quat to = math::Nlerp(transform().rotation(), math::LookRotation(movement),
                                        rotateSpeed * engine::Time::fixedDeltaTime());
    if (engine::Rigidbody* body = rb.get())
        body->MoveRotation(to);
    else
        transform().SetRotation(to);
}

void AITrainingAgent::OnBallTouched() {
    // Without that object the touch is dropped.
    if (engine::GameObject* m = engine::Find(names::trainingField::manager))
        m->SendMessage("OnAITouchedBall");
}

}  // namespace game
