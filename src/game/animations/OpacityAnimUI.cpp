/*
 * Start and OnEnable both go through FadeUp, which drops any earlier fade and then tweens the
 * alpha to startAlpha, at once or after a real-time wait.
 */
#include "game/animations/OpacityAnimUI.h"

#include "engine/core/GameObject.h"
#include "game/animations/UiTweens.h"

namespace game {

void OpacityAnimUI::Awake() {
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
    // Read before any fade clears the alpha; read later, it could become a target of 0.
    startAlpha = canvasGroup->alpha;
}

void OpacityAnimUI::Start() {
    // Without a delay the alpha is not cleared first: the group simply stays at its authored alpha.
    FadeUp(startDelay, startDelay > 0.f);
    firstStart = true;
}

void OpacityAnimUI::OnEnable() {
    // firstStart is set at the end of Start, so an earlier switch-on does not start a second fade.
    if (!firstStart || !animateNextTime) return;
    FadeUp(nextTimeDelay, true);
}

void OpacityAnimUI::FadeUp(float delay, bool clearFirst) {
    if (!canvasGroup) return;
    // Both must go: a pending wait would start another tween, and a running one would keep writing
    // the alpha.
    StopRoutine(*routine);
    tween->Cancel();
    if (clearFirst) canvasGroup->alpha = 0.f;
    if (delay > 0.f)
        routine = StartRoutine(FadeUpAfter(delay));
    else
        tween = TweenAlpha(*canvasGroup, startAlpha, duration).SetEase(easeType).SetUnscaled();
}

engine::Routine OpacityAnimUI::FadeUpAfter(float delay) {
    co_await engine::WaitRealSeconds{delay};
    if (canvasGroup) tween = TweenAlpha(*canvasGroup, startAlpha, duration).SetEase(easeType).SetUnscaled();
}

}  // namespace game
