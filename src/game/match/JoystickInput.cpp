/*
 * Turns simulated stick values into a direction within the unit disc and reads keyboard axes
 * through one shared reader.
 */
#include "game/match/JoystickInput.h"

#include <cmath>

namespace game {

void HeadlessJoystick::SetSimulatedValues(float h, float v) {
    if (!std::isfinite(h)) h = 0.f;
    if (!std::isfinite(v)) v = 0.f;
    const float m = std::sqrt(h * h + v * v);
    // Scales both parts alike to keep the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (m > 1.f) h /= m, v /= m;
    hor = h;
    ver = v;
    dragging = m > 0.f;
}

InputAxes::Reader& InputAxes::Current() {
    static Reader reader;
    return reader;
}

float InputAxes::GetAxisRaw(std::string_view axis) {
    const Reader& r = Current();
    return r ? r(axis) : 0.f;
}

void InputAxes::SetReader(Reader reader) { Current() = std::move(reader); }

}  // namespace game
