#pragma once
// Pops an object up to maxScale and back to nothing, then destroys it. Game time.
#include "engine/core/Component.h"

namespace game {

class AppearAndVanish : public engine::Component {
    MM_COMPONENT(AppearAndVanish)
public:
    float enterDuration = 0.f;  // not used: both halves take duration / 2
    float duration = 1.f;
    float maxScale = 1.f;

    void SetDuration(float val) { duration = val; }

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    engine::Routine Run();
};

}  // namespace game
