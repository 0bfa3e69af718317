#pragma once
// Floats an element back and forth by moveBy forever (game time); switching it off stops it.
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"
#include "game/animations/NotCopied.h"
#include "game/animations/ReplayingAnim.h"

namespace game {

class MoveYAndBackAnim : public ReplayingAnim {
    MM_COMPONENT(MoveYAndBackAnim)
public:
    float moveDuration = 5.f;
    engine::Vec3 moveBy{0.f, 3.f, 0.f};
    engine::Vec3 startPos{0.f};  // anchored position, z 0

    void Animate() override;
    void OnDisable() override;

protected:
    void Remember() override;

private:
    NotCopied<engine::TweenHandle> tween;
};

}  // namespace game
