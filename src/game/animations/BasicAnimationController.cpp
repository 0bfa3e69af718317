/*
 * Copies two flags into the animator's bools each frame; idle wins when both are set.
 */
#include "game/animations/BasicAnimationController.h"

#include "engine/core/GameObject.h"

namespace game {

void BasicAnimationController::Awake() {
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void BasicAnimationController::Update() {
    if (!anim) return;
    anim->SetBool("idle", idle);
    anim->SetBool("run", run && !idle);
}

}  // namespace game
