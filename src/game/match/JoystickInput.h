#pragma once
// What the footballers read from the on-screen stick, and the keyboard axes used without one.
// The engine's joystick widget is bound to these by a small adapter component; headless runs, tests
// and the scripted player use HeadlessJoystick.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class JoystickInput : public engine::Component {
public:
    /// −1 … 1.
    [[nodiscard]] virtual float Horizontal() const = 0;
    /// −1 … 1.
    [[nodiscard]] virtual float Vertical() const = 0;
    /// A finger (or the mouse, or a simulated hand) holds the handle.
    [[nodiscard]] virtual bool IsDragging() const = 0;
    virtual void ClearInput() = 0;
    /// Holds the stick at (h, v) as a hand would; (0, 0) lets it go. Values are clamped to the unit disc.
    virtual void SetSimulatedValues(float h, float v) = 0;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// A stick with no widget behind it: only simulated values.
class HeadlessJoystick final : public JoystickInput {
    MM_COMPONENT(HeadlessJoystick)
public:
    [[nodiscard]] float Horizontal() const override { return hor; }
    [[nodiscard]] float Vertical() const override { return ver; }
    [[nodiscard]] bool IsDragging() const override { return dragging; }
    void ClearInput() override { hor = ver = 0.f, dragging = false; }
    void SetSimulatedValues(float h, float v) override;

private:
    float hor = 0.f, ver = 0.f;
    bool dragging = false;
};

/// The raw keyboard axes "Horizontal" and "Vertical" (−1, 0 or 1), read through a replaceable function.
class InputAxes {
public:
    using Reader = std::function<float(std::string_view axis)>;
    /// 0 for every axis until a reader is set (headless).
    [[nodiscard]] static float GetAxisRaw(std::string_view axis);
    static void SetReader(Reader reader);

private:
    static Reader& Current();
};

}  // namespace game
