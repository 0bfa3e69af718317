#pragma once
// The lifecycle most interface animations share: Start remembers the resting state, puts the object
// into its starting state and animates; every later switch-on animates again. The switch-on that
// comes with creation, before Start, does nothing, so an element animates once per appearance.
#include "engine/core/Component.h"

namespace game {

class ReplayingAnim : public engine::Component {
public:
    bool firstStart = false;

    virtual void PreAnimate() {}
    virtual void Animate() = 0;

    void Start() override;
    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

protected:
    /// Reads the resting state (scale, alpha, position) before the first PreAnimate.
    virtual void Remember() {}
};

}  // namespace game
