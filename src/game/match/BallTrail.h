#pragma once
// The ball's trail: on while a hard shot is in flight.
// FIXME: the look code draws it; for now it is only its switch.
#include "engine/core/Component.h"

namespace game {

class BallTrail : public engine::Component {
    MM_COMPONENT(BallTrail)
public:
    bool isEmitting = false;
    void Play() { isEmitting = true; }
    void Stop() { isEmitting = false; }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
