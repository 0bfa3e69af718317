/*
 * Follows the assisted object's position, not its rotation. Collision pairs are excluded once, in
 * Start, so assitedObj and its colliders must be in place by then.
 */
#include "game/match/CollisionAssist.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace game {

void CollisionAssist::Start() {
    if (!assitedObj) return;
    auto* own = gameObject().GetComponent<engine::Collider>();
    if (!own) return;
    for (auto* c : assitedObj->gameObject().GetComponents<engine::Collider>())
        engine::Physics::IgnoreCollision(*own, *c);
}

void CollisionAssist::Update() {
    if (assitedObj) transform().SetPosition(assitedObj->position());
}

void CollisionAssist::OnTriggerEnter(engine::Collider& other) { engine::Log::Info(other.gameObject().name); }

}  // namespace game
