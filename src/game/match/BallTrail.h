#pragma once
// The ball's trail: on while a hard shot is in flight; drives the ball's trail renderer when it has one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/TrailRenderer.h"

namespace game {

class BallTrail : public engine::Component {
    MM_COMPONENT(BallTrail)
public:
    bool isEmitting = false;
    void Play() {
        isEmitting = true;
        if (auto* r = gameObject().GetComponent<engine::TrailRenderer>()) {
            r->Clear();
            r->emitting = true;
        }
    }
    void Stop() {
        isEmitting = false;
        if (auto* r = gameObject().GetComponent<engine::TrailRenderer>()) r->emitting = false;
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
