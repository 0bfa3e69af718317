#pragma once
// Spins an element a full turn about an axis every rotateDuration seconds while loop is set.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"
#include "game/animations/NotCopied.h"

namespace game {

class RotateAnimUI : public engine::Component {
    MM_COMPONENT(RotateAnimUI)
public:
    bool loop = true;
    float rotateDuration = 5.f;
    engine::Vec3 rotateAxis{-1.f, 0.f, 0.f};

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    engine::Routine Spin();
    NotCopied<engine::TweenHandle> turn;
};

}  // namespace game
