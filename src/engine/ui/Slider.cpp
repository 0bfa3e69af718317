/*
 * Turns a press or drag along the track into a value and shows that value through the anchors of
 * the fill and handle. FromPointer computes a fraction of the track, and SetNormalizedValue maps
 * it to the range and passes it to SetValue, which clamps, stores, redraws and notifies.
 * LateUpdate refreshes the anchors, so direct changes to the range or direction show without an
 * event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

float Slider::Clamp(float v) const {
    // Sorting the ends lets minValue be the larger one, for a range that runs downwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    current = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float nv = Clamp(v);
    // Compared after clamping, so pushing further against an end sends no event.
    if (nv == current) return;
    current = nv;
    UpdateVisuals();
    onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    return math::InverseLerp(minValue, maxValue, current);
}

void Slider::SetNormalizedValue(float n) {
    // For a range of 10 to 20, n = 0.25 gives 12.5, which wholeNumbers rounds to 13.
    SetValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(n)));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool isReverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        Vec2 lo(0.f), hi(1.f);
        // At n = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed.
        if (isReverse)
            lo[axis] = 1.f - n;
        else
            hi[axis] = n;
        if (f->anchorMin() != lo || f->anchorMax() != hi) f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 lo(0.f), hi(1.f);
        lo[axis] = hi[axis] = isReverse ? 1.f - n : n;
        if (h->anchorMin() != lo || h->anchorMax() != hi) h->SetAnchors(lo, hi);
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    // The fill's parent is the track; without a fill the slider's own rect.
    const RectTransform* track = nullptr;
    // The fill's own rect changes with the value, so it cannot serve as the scale.
    if (RectTransform* f = fillRect.get(); f && f->parent()) track = AsRect(*f->parent());
    if (!track) track = AsRect(transform());
    Vec2 local;
    if (!track || !ScreenPointToLocalPointInRectangle(*track, e.position, local)) return;
    UiRect r = track->rect();
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0.f) return;
    // Local coordinates start at the pivot, hence the subtraction: on a 200 wide track with a
    // centred pivot, x = -50 gives (-50 + 100) / 200 = 0.25.
    float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base records the press first, so OnPressBegan runs before any value change.
    Selectable::OnPointerDown(e);
    FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { FromPointer(e); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

}  // namespace engine
