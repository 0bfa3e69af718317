/*
 * Merges simulated input, one pointer and the input axes into a single direction, in that order of
 * priority. Pointer events only store a shaped value; LateUpdate reads Direction and places the
 * handle, so the handle follows whichever source is active. pointerId marks the finger in control,
 * and until it returns to kNoPointer other presses and the axes are ignored.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

RectTransform* Joystick::Handle() const {
    if (RectTransform* h = handle.get()) return h;
    Transform* t = HasOwner() ? transform().Find("Handle") : nullptr;
    return t ? AsRect(*t) : nullptr;
}

Vec2 Joystick::Shape(Vec2 v) const {
    if (axisOptions == AxisOptions::Horizontal) v.y = 0.f;
    if (axisOptions == AxisOptions::Vertical) v.x = 0.f;
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    // Measured after the unused axis is dropped, so sideways drift can't lift a vertical stick out
    // of the dead zone. Values past it are not rescaled: 0.05 reads as 0, 0.15 stays 0.15.
    if (m < deadZone || m == 0.f) return Vec2(0.f);
    // Diagonals keep to the unit circle: (1, 1) becomes about (0.71, 0.71).
    if (m > 1.f) v /= m;
    return Vec2(math::Clamp(v.x, -1.f, 1.f), math::Clamp(v.y, -1.f, 1.f));
}

Vec2 Joystick::Fallback() const {
    if (!useKeyboardFallback || !HasOwner()) return Vec2(0.f);
    const Input& in = InputSystem::Of(gameObject().world());
    return Shape(Vec2(in.GetAxisRaw("Horizontal"), in.GetAxisRaw("Vertical")));
}

Vec2 Joystick::Direction() const {
    if (isSimulating) return Shape(simulated);
    if (pointerId != kNoPointer) return pointerValue;
    return Fallback();
}

bool Joystick::IsDragging() const {
    if (isSimulating) return Direction() != Vec2(0.f);
    return pointerId != kNoPointer || Fallback() != Vec2(0.f);
}

void Joystick::ClearInput() {
    // pointerId stays set, so a finger still down reads as zero and keeps the axes out until it
    // moves or lifts.
    pointerValue = Vec2(0.f);
    isSimulating = false;
    simulated = Vec2(0.f);
    if (RectTransform* h = Handle()) h->SetAnchoredPosition(Vec2(0.f));
}

void Joystick::SimulateInput(float h, float v) {
    isSimulating = true;
    simulated = Vec2(h, v);
}

void Joystick::FromPointer(const PointerEventData& e) {
    const RectTransform* rt = AsRect(transform());
    Vec2 local;
    // When the point can't be converted, the last pointerValue stays in force.
    if (!rt || !ScreenPointToLocalPointInRectangle(*rt, e.position, local)) return;
    UiRect r = rt->rect();
    Vec2 radius = r.size() * 0.5f;
    if (radius.x <= 0.f || radius.y <= 0.f) return;
    // Each axis is divided by its own half size: 50 right of centre on a width of 200 gives 0.5.
    pointerValue = Shape((local - r.center()) / radius);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (pointerId != kNoPointer) return;  // one finger steers at a time
    pointerId = e.pointerId;
    FromPointer(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == pointerId) FromPointer(e);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId) return;
    pointerId = kNoPointer;
    pointerValue = Vec2(0.f);
}

void Joystick::OnDisable() {
    // Frees the stick without waiting for a pointer up; simulated input is kept.
    pointerId = kNoPointer;
    pointerValue = Vec2(0.f);
}

void Joystick::LateUpdate() {
    RectTransform* h = Handle();
    const RectTransform* rt = AsRect(transform());
    if (!h || !rt) return;
    // Full right on a 200 wide background with handleRange 1 puts the handle at x = 100.
    Vec2 target = Direction() * rt->rect().size() * 0.5f * handleRange;
    if (h->anchoredPosition() != target) h->SetAnchoredPosition(target);
}

}  // namespace engine
