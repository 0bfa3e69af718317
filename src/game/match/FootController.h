#pragma once
// Marks a footballer's foot point (the child "Foot"): the ball's holder and the centre of its sensor.
#include "engine/core/Component.h"

namespace game {

class FootController final : public engine::Component {
    MM_COMPONENT(FootController)
public:
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
