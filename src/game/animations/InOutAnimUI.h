#pragma once
// Scales an element in, holds it, scales it out and destroys it (or its parent). Runs on real time.
#include "engine/core/MathUtil.h"
#include "engine/tween/Easing.h"
#include "game/animations/NotCopied.h"
#include "game/animations/ReplayingAnim.h"

namespace game {

class InOutAnimUI : public ReplayingAnim {
    MM_COMPONENT(InOutAnimUI)
public:
    float startDelay = 0.f;
    engine::Ease enterEase = engine::kDefaultEase;
    float enterDuration = 0.25f;
    float stayDuration = 3.f;
    engine::Ease outEase = engine::kDefaultEase;
    float outDuration = 0.25f;
    bool destroyParent = false;
    engine::Vec3 startScale{1.f};

    void SetDuration(float val) { stayDuration = val; }
    /// enterDuration + outDuration.
    [[nodiscard]] float GetInOutDuration() const { return enterDuration + outDuration; }

    void PreAnimate() override;
    void Animate() override;

protected:
    void Remember() override;

private:
    engine::Routine Run();
    NotCopied<engine::RoutineHandle> routine;
};

}  // namespace game
