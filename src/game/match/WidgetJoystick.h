#pragma once
// Binds the footballers' stick input to the on-screen joystick widget on the same object (or the one
// set). Simulated values override the widget, as for a hand on it.
#include "engine/core/Object.h"
#include "game/match/JoystickInput.h"

namespace engine {
class Joystick;
}

namespace game {

class WidgetJoystick final : public JoystickInput {
    MM_COMPONENT(WidgetJoystick)
public:
    engine::Ref<engine::Joystick> widget;  // on the same object when not set

    void Awake() override;
    [[nodiscard]] float Horizontal() const override;
    [[nodiscard]] float Vertical() const override;
    [[nodiscard]] bool IsDragging() const override;
    void ClearInput() override;
    void SetSimulatedValues(float h, float v) override;
};

}  // namespace game
