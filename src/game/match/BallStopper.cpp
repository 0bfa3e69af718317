#include "game/match/BallStopper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/match/BallController.h"

namespace game {

void BallStopper::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Ball")) return;
    if (auto* ball = other.gameObject().GetComponent<BallController>()) ball->ResetAll();
}

}  // namespace game
