#pragma once
// Slides an element in from beyond the right edge of the screen to where it rests, once, after an
// optional delay (game time).
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Easing.h"

namespace game {

class UIElementAnimator : public engine::Component {
    MM_COMPONENT(UIElementAnimator)
public:
    bool fromOutsideToInside = false;
    engine::Ease easeType = engine::kDefaultEase;
    float startDelay = 0.f;
    float animDuration = 1.f;
    engine::Vec3 endScale{1.f};  // not used by the slide
    engine::Vec3 startingPos{0.f};

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void SlideIn();
    engine::Routine SlideInAfter(float delay);
};

}  // namespace game
