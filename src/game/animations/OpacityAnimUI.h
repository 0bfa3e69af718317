#pragma once
// The alpha twin of AppearAnimUI: fades a canvas group up to its authored alpha when it appears.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/NotCopied.h"

namespace game {

class OpacityAnimUI : public engine::Component {
    MM_COMPONENT(OpacityAnimUI)
public:
    engine::Ease easeType = engine::kDefaultEase;
    float duration = 1.f;
    float startDelay = 0.f;
    bool animateNextTime = true;
    float nextTimeDelay = 0.f;
    bool firstStart = false;
    float startAlpha = 1.f;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void FadeUp(float delay, bool clearFirst);
    engine::Routine FadeUpAfter(float delay);
    NotCopied<engine::RoutineHandle> routine;
    NotCopied<engine::TweenHandle> tween;
};

}  // namespace game
