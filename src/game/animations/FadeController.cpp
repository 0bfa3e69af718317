/*
 * Drives the alpha of the texts under the object and keeps the tween handles so that the next call
 * can cancel them. Fade and FadeStart both go through StopFades first, so older tweens never
 * compete with the new alpha.
 */
#include "game/animations/FadeController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/animations/UiTweens.h"

namespace game {

void FadeController::Awake() { rectTransform = engine::AsRect(transform()); }

void FadeController::StopFades() {
    for (auto& f : *fades) f.Cancel();
    fades->clear();
    // A fade-in right after a fade-out must not be hidden by the older fade's pending hide.
    StopRoutine(*hide);
}

void FadeController::Fade(float opacity) {
    StopFades();
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true))
        fades->push_back(TweenAlpha(*text, opacity, fadeInDelay).SetEase(engine::Ease::linear));
    if (opacity > 0.f) return;
    // With the defaults the tween ends at 0.2 s and the hide follows at 0.3 s; a fadeOutDelay
    // shorter than fadeInDelay would cut the fade off.
    if (gameObject().activeInHierarchy()) hide = StartRoutine(HideAfter(fadeOutDelay));
}

void FadeController::FadeStart() {
    StopFades();
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true)) text->color.a = 0.f;
}

engine::Routine FadeController::HideAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    gameObject().SetActive(false);
}

}  // namespace game
