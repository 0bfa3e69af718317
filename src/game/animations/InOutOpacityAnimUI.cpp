/*
 * Drives a canvas group's alpha through the ReplayingAnim steps: PreAnimate clears it, and Animate
 * restarts a coroutine that fades in, holds, fades out and applies animPostAction.
 */
#include "game/animations/InOutOpacityAnimUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/animations/UiTweens.h"

namespace game {

using engine::WaitRealSeconds;

void InOutOpacityAnimUI::Awake() {
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    // A missing group is added, so the fade has an alpha to drive.
    if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
    startAlpha = canvasGroup->alpha;
}

void InOutOpacityAnimUI::PreAnimate() {
    if (canvasGroup) canvasGroup->alpha = 0.f;
}

void InOutOpacityAnimUI::Animate() {
    // A run still waiting would otherwise start its fade-out or post action during the new one.
    StopRoutine(*routine);
    routine = StartRoutine(Run());
}

engine::Routine InOutOpacityAnimUI::Run() {
    if (startDelay > 0.f) co_await WaitRealSeconds{startDelay};
    if (canvasGroup) TweenAlpha(*canvasGroup, maxOpacity, enterDuration);
    co_await WaitRealSeconds{enterDuration};
    co_await WaitRealSeconds{stayDuration};
    if (canvasGroup) TweenAlpha(*canvasGroup, 0.f, exitDuration);
    co_await WaitRealSeconds{exitDuration};
    // After disable, a later switch-on replays the fade through OnEnable; destroy ends it for
    // good, and none leaves the object active.
    switch (animPostAction) {
        case AnimPostAction::disable:
            gameObject().SetActive(false);
            break;
        case AnimPostAction::destroy:
            gameObject().world().Destroy(gameObject());
            break;
        case AnimPostAction::none:
            break;
    }
}

}  // namespace game
