#pragma once
// The on-screen joystick: a round background (this rect) with a child "Handle" that follows the
// finger within the background's radius. Values in [−1, 1], y up. While no pointer holds it, the
// keyboard (arrows, WASD) and the gamepad's left stick feed the same values; SimulateInput overrides
// both (tests, the scripted player).
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler {
    MM_COMPONENT(Joystick)
public:
    enum class AxisOptions : uint8_t { Both, Horizontal, Vertical };
    /// Fraction of the radius the handle travels at full deflection.
    float handleRange = 1.f;
    /// Deflections shorter than this (fraction of the radius) read as 0.
    float deadZone = 0.1f;
    AxisOptions axisOptions = AxisOptions::Both;
    /// Keyboard and gamepad feed the values while no pointer holds the joystick.
    bool useKeyboardFallback = true;
    /// The handle; the child named "Handle" when not set.
    Ref<RectTransform> handle;

    [[nodiscard]] float Horizontal() const { return Direction().x; }
    [[nodiscard]] float Vertical() const { return Direction().y; }
    [[nodiscard]] Vec2 Direction() const;
    /// A pointer holds it, or the keyboard, stick or simulation deflects it.
    [[nodiscard]] bool IsDragging() const;
    /// Zeroes the pointer and simulated values and re-centres the handle; a finger still down takes
    /// over again at its next move.
    void ClearInput();
    /// Overrides every source until StopSimulating (or ClearInput); (0, 0) reads as not dragged.
    void SimulateInput(float horizontal, float vertical);
    void StopSimulating() { isSimulating = false; }
    [[nodiscard]] bool isSimulatingInput() const { return isSimulating; }
    [[nodiscard]] bool isHeldByPointer() const { return pointerId != kNoPointer; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kLateUpdate; }

private:
    static constexpr int kNoPointer = -1000;
    [[nodiscard]] RectTransform* Handle() const;
    [[nodiscard]] Vec2 Shape(Vec2 v) const;
    [[nodiscard]] Vec2 Fallback() const;
    void FromPointer(const PointerEventData& e);

    int pointerId = kNoPointer;
    Vec2 pointerValue{0.f};
    bool isSimulating = false;
    Vec2 simulated{0.f};
};

}  // namespace engine
