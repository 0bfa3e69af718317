#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider; the fill and
// handle rects follow the value.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    MM_COMPONENT(Slider)
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    /// Stretched from the start to the value (anchors).
    Ref<RectTransform> fillRect;
    /// Placed at the value (anchors).
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    [[nodiscard]] float value() const { return current; }
    /// Clamped (and rounded for wholeNumbers); notifies when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    [[nodiscard]] float Clamp(float v) const;
    void UpdateVisuals();
    void FromPointer(const PointerEventData& e);
    float current = 0.f;
};

}  // namespace engine
