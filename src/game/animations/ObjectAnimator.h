#pragma once
// Scales an object at Start or on request: "scalein" pops it to full size with an elastic ease,
// anything else grows it to double size along the authored curve. Game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

namespace game {

class ObjectAnimator : public engine::Component {
    MM_COMPONENT(ObjectAnimator)
public:
    std::string animation;  // "scalein" in any letter case, or anything else
    float tweenTime = 0.f;
    float startDelay = 0.5f;
    engine::Ease ease = engine::kDefaultEase;  // used only when curve has no keys
    engine::AnimationCurve curve;

    void Animate();

    void Start() override { Animate(); }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
