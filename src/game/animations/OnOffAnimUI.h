#pragma once
// Slides an element up from below the screen to where it rests, on every appearance. Real time.
#include "engine/core/MathUtil.h"
#include "engine/tween/Easing.h"
#include "game/animations/ReplayingAnim.h"

namespace game {

class OnOffAnimUI : public ReplayingAnim {
    MM_COMPONENT(OnOffAnimUI)
public:
    engine::Ease easeType = engine::kDefaultEase;
    float duration = 0.5f;
    engine::Vec3 startPos{0.f};

    /// Puts the element at y = −(screen height in pixels), x and z kept.
    void PreAnimate() override;
    void Animate() override;

protected:
    void Remember() override;
};

}  // namespace game
