#pragma once
// Fades an interface group in, holds it, fades it out, then disables or destroys it (or neither).
// The menu's full-screen fader times its callbacks from the durations below.
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/NotCopied.h"
#include "game/animations/ReplayingAnim.h"

namespace game {

enum class AnimPostAction { none = 0, destroy = 1, disable = 2 };

class InOutOpacityAnimUI : public ReplayingAnim {
    MM_COMPONENT(InOutOpacityAnimUI)
public:
    AnimPostAction animPostAction = AnimPostAction::none;
    float startDelay = 0.f;
    float maxOpacity = 1.f;
    engine::Ease enterEase = engine::kDefaultEase;  // kept for the authors; the fades use the default curve
    float enterDuration = 0.25f;
    engine::Ease exitEase = engine::kDefaultEase;
    float exitDuration = 0.25f;
    float stayDuration = 1.f;
    float startAlpha = 1.f;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// Seconds from the start until fully shown: startDelay + enterDuration.
    [[nodiscard]] float GetRealEnterDuration() const { return startDelay + enterDuration; }
    [[nodiscard]] float GetEnterDuration() const { return enterDuration; }
    [[nodiscard]] float GetExitDuratoin() const { return exitDuration; }
    /// enterDuration + stayDuration + exitDuration (the start delay not included).
    [[nodiscard]] float GetTotalDuration() const { return enterDuration + stayDuration + exitDuration; }
    [[nodiscard]] float GetRealTotalDuration() const { return GetTotalDuration() + startDelay; }

    void Awake() override;
    void PreAnimate() override;
    void Animate() override;

private:
    engine::Routine Run();
    NotCopied<engine::RoutineHandle> routine;
};

}  // namespace game
