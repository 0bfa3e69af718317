#pragma once
// Moves an object from its resting place (or fromPos) to toPos every time it is switched on, the
// first time included. Game time.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"
#include "game/animations/NotCopied.h"

namespace game {

class MoveFromTo : public engine::Component {
    MM_COMPONENT(MoveFromTo)
public:
    bool fromPosIsStartPos = false;
    engine::Vec3 fromPos{0.f};  // world
    engine::Vec3 toPos{0.f};    // local
    float duration = 1.f;
    engine::Ease easeType = engine::kDefaultEase;
    engine::Vec3 initPos{0.f};  // world position at creation

    /// The length of one move: duration.
    [[nodiscard]] float GetTotalDuration() const { return duration; }

    void Awake() override;
    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    NotCopied<engine::TweenHandle> tween;
};

}  // namespace game
