/*
 * Start stores the resting position, then SlideIn puts the element past the right edge and tweens
 * it back, directly or after a wait. Nothing moves unless fromOutsideToInside is set.
 */
#include "game/animations/UIElementAnimator.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/animations/UiTweens.h"

namespace game {

void UIElementAnimator::Start() {
    startingPos = transform().position();
    if (startDelay > 0.f)
        StartRoutine(SlideInAfter(startDelay));
    else
        SlideIn();
}

engine::Routine UIElementAnimator::SlideInAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    SlideIn();
}

void UIElementAnimator::SlideIn() {
    if (!fromOutsideToInside) return;
    float halfWidth = 0.f;
    if (const auto* rect = engine::AsRect(transform())) {
        std::array<engine::Vec3, 4> corners;
        rect->GetWorldCorners(corners);
        // Half the width, taken from opposite corners; an object without a rect keeps 0.
        halfWidth = (corners[2].x - corners[0].x) / 2.f;
    }
    const float screenWidth = ScreenPixels(gameObject().world()).x;
    // With a centred pivot, a 300-wide element on a 1920-wide screen starts at 1920 + 150 = 2070,
    // its left edge just at the border.
    transform().SetPosition({screenWidth + halfWidth, transform().position().y, 0.f});
    engine::Tween::Move(transform(), startingPos, animDuration).SetEase(easeType);
}

}  // namespace game
