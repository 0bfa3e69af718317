/*
 * Picks one of two scale tweens by the animation name, compared in lower case.
 */
#include "game/animations/ObjectAnimator.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void ObjectAnimator::Animate() {
    std::string lower = animation;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "scalein") {
        // All values are fixed here: tweenTime, startDelay, ease and curve have no effect on this
        // branch.
        engine::Tween::Scale(transform(), 1.f, 1.f).SetDelay(0.5f).SetEase(engine::Ease::inOutElastic);
        return;
    }
    auto grow = engine::Tween::Scale(transform(), 2.f, tweenTime).SetDelay(startDelay);
    if (curve.empty())
        grow.SetEase(ease);
    else
        grow.SetEase(curve);
}

}  // namespace game
