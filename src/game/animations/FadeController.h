#pragma once
// Fades the texts under one interface element in or out, and hides the element after a fade-out.
// The match uses it for the golden-goal caption.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/animations/NotCopied.h"

namespace game {

class FadeController : public engine::Component {
    MM_COMPONENT(FadeController)
public:
    engine::Ref<engine::RectTransform> rectTransform;
    float fadeInDelay = 0.2f;   // seconds of a fade, either way
    float fadeOutDelay = 0.3f;  // seconds from the start of a fade-out until the element is hidden

    /// Tweens the texts' alpha to opacity over fadeInDelay (linear); 0 or less also hides the element
    /// fadeOutDelay seconds later (game time). A new fade replaces one under way.
    void Fade(float opacity);
    /// Makes the texts transparent at once, without hiding.
    void FadeStart();
    [[nodiscard]] float GetFadeInDelay() const { return fadeInDelay; }
    [[nodiscard]] float GetFadeOutDelay() const { return fadeOutDelay; }

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void StopFades();
    engine::Routine HideAfter(float seconds);
    NotCopied<std::vector<engine::TweenHandle>> fades;
    NotCopied<engine::RoutineHandle> hide;
};

}  // namespace game
