#pragma once
// Grows an element from nothing to its authored scale when it first appears and, if asked, on every
// later appearance. Runs on real time.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"
#include "game/animations/NotCopied.h"

namespace game {

class AppearAnimUI : public engine::Component {
    MM_COMPONENT(AppearAnimUI)
public:
    engine::Ease easeType = engine::kDefaultEase;
    float duration = 1.f;
    float startDelay = 0.f;
    bool animateNextTime = true;
    float nextTimeDelay = 0.f;
    bool firstStart = false;
    engine::Vec3 startScale{1.f};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void Appear(float delay);
    engine::Routine AppearAfter(float delay);
    NotCopied<engine::RoutineHandle> routine;
    NotCopied<engine::TweenHandle> tween;
};

}  // namespace game
