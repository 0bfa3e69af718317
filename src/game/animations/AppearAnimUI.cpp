/*
 * Awake stores the authored scale and hides the object; Start and OnEnable then share Appear,
 * which tweens back at once or after a wait.
 */
#include "game/animations/AppearAnimUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void AppearAnimUI::Awake() {
    startScale = transform().localScale();
    transform().SetLocalScale(engine::Vec3(0.f));
}

void AppearAnimUI::Start() {
    Appear(startDelay);
    firstStart = true;
}

void AppearAnimUI::OnEnable() {
    // Start handles the first appearance, so enabling before it does nothing.
    if (!firstStart || !animateNextTime) return;
    Appear(nextTimeDelay);
}

void AppearAnimUI::Appear(float delay) {
    // Ends a pending wait or running tween, so two do not compete.
    StopRoutine(*routine);
    tween->Cancel();
    transform().SetLocalScale(engine::Vec3(0.f));
    if (delay > 0.f)
        routine = StartRoutine(AppearAfter(delay));
    else
        tween = engine::Tween::Scale(transform(), startScale, duration).SetEase(easeType).SetUnscaled();
}

engine::Routine AppearAnimUI::AppearAfter(float delay) {
    co_await engine::WaitRealSeconds{delay};
    tween = engine::Tween::Scale(transform(), startScale, duration).SetEase(easeType).SetUnscaled();
}

}  // namespace game
