#pragma once
// Rolls a vertical scroll view's content up slowly while its screen shows, from the top each time it
// opens; a drag, the mouse wheel, the arrow keys or the D-pad take over from the roll.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class CreditsRoll : public engine::Component {
    MM_COMPONENT(CreditsRoll)
public:
    engine::Ref<engine::ScrollRect> scroll;
    float startDelay = 1.5f;  // real seconds at the top before the roll starts
    float rollSpeed = 45.f;   // canvas units per second
    float keySpeed = 700.f;   // canvas units per second with an arrow held
    float wheelStep = 90.f;   // canvas units per notch

    /// How far the content has moved from the top, in canvas units.
    [[nodiscard]] float Offset() const;

    void OnEnable() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    void MoveBy(float units);
    float waited = 0.f;
    bool isTakenOver = false;
};

}  // namespace game
