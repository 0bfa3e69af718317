#pragma once
// The training defender's foot: a trigger volume on a child of the defender. The ball entering it is
// a touch, reported by the defender found among the foot's ancestors.
#include "engine/core/Component.h"

namespace game {

class AITrainingFoot final : public engine::Component {
    MM_COMPONENT(AITrainingFoot)
public:
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
