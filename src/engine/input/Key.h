#pragma once
// The keys and gamepad buttons the game reads; backends translate their own codes into these.
#include <cstdint>
#include <string_view>

namespace engine {

enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// "Left", "A", "Num5", "F11"...; "Unknown" for Key::Unknown or out of range.
[[nodiscard]] std::string_view KeyName(Key key);
/// The key of a name given by KeyName; Key::Unknown when none matches.
[[nodiscard]] Key KeyFromName(std::string_view name);
/// "A", "Start", "DpadUp"...; "Unknown" out of range.
[[nodiscard]] std::string_view GamepadButtonName(GamepadButton button);
/// The button of a name given by GamepadButtonName; GamepadButton::Count when none matches.
[[nodiscard]] GamepadButton GamepadButtonFromName(std::string_view name);

}  // namespace engine
