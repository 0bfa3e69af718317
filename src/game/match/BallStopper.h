#pragma once
// A trigger volume that stops the ball dead.
#include "engine/core/Component.h"

namespace game {

class BallStopper : public engine::Component {
    MM_COMPONENT(BallStopper)
public:
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
