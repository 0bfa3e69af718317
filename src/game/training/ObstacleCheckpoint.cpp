/*
 * Decides what a contact with a gate or a cone means and passes it to the cone exercise. A gate
 * reports its index through CheckpointAction, while a cone goes through ObstacleAction, which
 * knocks it over and reports the failure. Both paths share actionMade, which keeps something that
 * has already acted from acting again.
 */
#include "game/training/ObstacleCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/animations/AutoMoveOnAxis.h"
#include "game/names/Tags.h"
#include "game/training/TrainingExCones.h"

namespace game {

namespace tags = names::tags;

namespace {
/// The object that stands for a collider in a contact: its body's, else its own.
engine::GameObject& Owner(engine::Collider& c) {
    engine::Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}
}  // namespace

void ObstacleCheckpoint::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = Owner(other);
    if (checkpoint) {
        const float d =
            glm::dot(entering.transform().position() - transform().position(), transform().forward());
        // The sign of the distance along the gate's forward axis gives the side: 0.5 m in front
        // counts as left, while behind or exactly on the plane counts as right.
        const bool fromLeft = d > 0.f;
        if (actionMade) return;
        if (!entering.CompareTag(tags::ball) && !entering.CompareTag(tags::player)) return;
        if (detectFromLeft && fromLeft) CheckpointAction();
        if (detectFromRight && !fromLeft) CheckpointAction();
        if (detectAny) CheckpointAction();
        return;
    }
    if (enableGravityOnCollision)
        if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) rb->SetUseGravity(true);
    if (!actionMade && entering.CompareTag(tags::ball)) ObstacleAction();
}

void ObstacleCheckpoint::OnCollisionEnter(const engine::Collision& collision) {
    if (checkpoint || !obstacle || actionMade || !collision.gameObject) return;
    if (collision.gameObject->CompareTag(tags::player)) ObstacleAction();
}

void ObstacleCheckpoint::CheckpointAction() {
    TrainingExCones* cones = manager.get();
    // A gate entered out of turn keeps actionMade false, so it can still be passed when its index
    // becomes the current one.
    actionMade = cones && cones->IsCurrentCheckpoint(checkpointIndex);
    if (cones) cones->OnCheckpoint(checkpointIndex, finalAction);
}

void ObstacleCheckpoint::ObstacleAction() {
    // Explode sets actionMade first, so the cone is already marked when the exercise hears of the
    // failure.
    Explode();
    if (TrainingExCones* cones = manager.get()) cones->OnFailure();
}

void ObstacleCheckpoint::Explode() {
    actionMade = true;
    if (auto* mover = gameObject().GetComponent<AutoMoveOnAxis>()) mover->StopMoving();
    auto* rb = gameObject().GetComponent<engine::Rigidbody>();
    if (!rb) return;
    // Forces do not move a kinematic body, so this has to be switched off before the impulse is
    // added.
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->AddExplosionForce(10.f, transform().position(), 10.f, 10.f, engine::ForceMode::impulse);
}

}  // namespace game
