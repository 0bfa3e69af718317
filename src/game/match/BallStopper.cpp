/*
 * Frees the ball and halts it on entry, taking it from any holder; a tagged object without a
 * BallController is ignored.
 */
#include "game/match/BallStopper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/match/BallController.h"
#include "game/names/Tags.h"

namespace game {

void BallStopper::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(names::tags::ball)) return;
    if (auto* ball = other.gameObject().GetComponent<BallController>()) ball->ResetAll();
}

}  // namespace game
