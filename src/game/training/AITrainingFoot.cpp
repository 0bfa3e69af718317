/*
 * Turns the entry of a ball-tagged collider into OnBallTouched on the AITrainingAgent found
 * through GetComponentInParent; colliders without an owner are dropped before their tag is read.
 */
#include "game/training/AITrainingFoot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/names/Tags.h"
#include "game/training/AITrainingAgent.h"

namespace game {

void AITrainingFoot::OnTriggerEnter(engine::Collider& other) {
    if (!other.HasOwner() || !other.gameObject().CompareTag(names::tags::ball)) return;
    if (auto* agent = gameObject().GetComponentInParent<AITrainingAgent>()) agent->OnBallTouched();
}

}  // namespace game
