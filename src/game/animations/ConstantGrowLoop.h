#pragma once
// Pulses an element: every waitTimeToGrow seconds it grows by growMultiplier and shrinks back.
// Game time. Switching it off and on again carries on from the step it was in.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/animations/NotCopied.h"

namespace game {

class ConstantGrowLoop : public engine::Component {
    MM_COMPONENT(ConstantGrowLoop)
public:
    float growMultiplier = 1.25f;
    float waitTimeToGrow = 1.f;
    float growAnimDur = 0.5f;
    engine::Ref<engine::RectTransform> rect;  // the element to pulse; this object's when unset
    engine::Vec2 startSize{1.f};              // local scale x, y at Start

    void Start() override;
    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    enum class Step { wait, grow, shrink };
    engine::Transform& Target() const;
    engine::Routine WaitToGrow();
    Step step = Step::wait;
    NotCopied<engine::RoutineHandle> waitToGrow;
};

}  // namespace game
