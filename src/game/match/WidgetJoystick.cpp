/*
 * Passes stick reads and writes on to the joystick widget; without one the stick reads as centred
 * and writes do nothing.
 */
#include "game/match/WidgetJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"

namespace game {

void WidgetJoystick::Awake() {
    if (!widget) widget = gameObject().GetComponent<engine::Joystick>();
}

float WidgetJoystick::Horizontal() const { return widget ? widget->Horizontal() : 0.f; }
float WidgetJoystick::Vertical() const { return widget ? widget->Vertical() : 0.f; }
bool WidgetJoystick::IsDragging() const { return widget && widget->IsDragging(); }

void WidgetJoystick::ClearInput() {
    if (widget) widget->ClearInput();
}

void WidgetJoystick::SetSimulatedValues(float h, float v) {
    if (!widget) return;
    // A centred simulated stick ends the simulation instead of holding the widget at zero.
    if (h == 0.f && v == 0.f)
        widget->StopSimulating();
    else
        widget->SimulateInput(h, v);
}

}  // namespace game
