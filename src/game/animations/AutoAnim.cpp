/*
 * Tweens the object to toPos while a routine waits out the same time, then clears the animator
 * bool and starts the closing turn. OnEnable can first snap the object to its starting place.
 */
#include "game/animations/AutoAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Tween;

void AutoAnim::Awake() {
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void AutoAnim::OnEnable() {
    if (preAnimateOnEnable) PreAnimate();
    if (animateOnEnable) Animate();
}

void AutoAnim::PreAnimate() { transform().SetPosition(initialPosition); }

void AutoAnim::SetAnim(const std::string& name, bool value) {
    if (anim && !name.empty()) anim->SetBool(name, value);
}

void AutoAnim::Animate() {
    if (rotate) transform().SetEulerAngles(initRot);
    if (startAndEndAnims) SetAnim(startAnim, true);
    Tween::Move(transform(), toPos, duration).SetDelay(startDelay).SetEase(curveType);
    // Drops the earlier wait, so a repeated call does not end the new travel early.
    StopRoutine(*arrival);
    if (gameObject().activeInHierarchy()) arrival = StartRoutine(Arrive());
}

engine::Routine AutoAnim::Arrive() {
    // Duration 2 with delay 0.5 waits 2.5 seconds.
    co_await engine::WaitSeconds{duration + startDelay};
    if (startAndEndAnims) SetAnim(startAnim, false);
    if (rotate) Tween::Rotate(transform(), afterAnimRot, rotDuration);
}

}  // namespace game
