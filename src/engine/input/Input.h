#pragma once
// Backend-neutral input state: keyboard, mouse, touches, one gamepad and the "Horizontal"/"Vertical"
// axes. Backends (and tests, and the scripted player) feed it events; the frame reads it.
//
// Frame protocol: events arrive before the frame (the backend pumps them, tests inject them);
// UpdateAxes runs at the start of the frame; EndFrame clears the one-frame flags (down/up, pointer
// events, ended touches). InputSystem does both for a World.
//
// Screen positions are in pixels of the drawable, origin at the bottom-left, y up.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/input/Key.h"

namespace engine {

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};
    Vec2 deltaPosition{0.f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// The mouse's pointer id in pointer events; fingers use their own ids (0 and up).
constexpr int kMousePointerId = -1;

enum class PointerEventType : uint8_t { Down, Move, Up, Cancel };

/// One pointer change, in arrival order; the event system routes these.
struct PointerEvent {
    int pointerId = kMousePointerId;
    PointerEventType type = PointerEventType::Move;
    Vec2 position{0.f};
    int button = 0;  // mouse button; 0 for fingers
};

class Input {
public:
    Input();

    // [SECTION] events (backends, tests, the scripted player)
    void KeyDown(Key key);  // a repeat of a held key is ignored
    void KeyUp(Key key);
    void MouseMove(Vec2 position);
    /// Buttons 0 (left), 1 (right), 2 (middle).
    void MouseButton(int button, bool isDown, Vec2 position);
    void MouseWheel(Vec2 delta);
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void TouchCancel(int fingerId);
    void GamepadConnected(bool isConnected);
    /// Left stick, each axis in [-1, 1], y up.
    void GamepadStick(Vec2 value);
    void GamepadButtonChanged(GamepadButton button, bool isDown);
    /// Focus loss: every held key, button and finger goes up (no key stays stuck).
    void ReleaseAll();

    // Injection shortcuts for tests and the scripted player.
    void PressKey(Key key) { KeyDown(key); }
    void ReleaseKey(Key key) { KeyUp(key); }
    /// Down and up within the same frame: GetKeyDown and GetKeyUp both read true this frame.
    void TapKey(Key key) {
        KeyDown(key);
        KeyUp(key);
    }
    void MovePointer(Vec2 position) { MouseMove(position); }
    void SetStick(Vec2 value) {
        GamepadConnected(true);
        GamepadStick(value);
    }

    // [SECTION] frame
    /// Moves the smoothed axes towards their raw values; dt in seconds of real time.
    void UpdateAxes(float dt);
    void EndFrame();

    // [SECTION] keyboard
    [[nodiscard]] bool GetKey(Key key) const { return Flags(key) & kHeld; }
    [[nodiscard]] bool GetKeyDown(Key key) const { return Flags(key) & kDown; }
    [[nodiscard]] bool GetKeyUp(Key key) const { return Flags(key) & kUp; }
    [[nodiscard]] bool anyKey() const;
    [[nodiscard]] bool anyKeyDown() const;

    // [SECTION] mouse
    [[nodiscard]] bool GetMouseButton(int button) const { return MouseFlags(button) & kHeld; }
    [[nodiscard]] bool GetMouseButtonDown(int button) const { return MouseFlags(button) & kDown; }
    [[nodiscard]] bool GetMouseButtonUp(int button) const { return MouseFlags(button) & kUp; }
    [[nodiscard]] Vec2 mousePosition() const { return mousePos; }
    [[nodiscard]] Vec2 mouseScrollDelta() const { return wheel; }

    // [SECTION] touches
    /// Real fingers; with none, a mouse with button 0 down, held or just released counts as finger 0.
    [[nodiscard]] int touchCount() const;
    /// index in [0, touchCount()); out of range gives a default Touch.
    [[nodiscard]] Touch GetTouch(int index) const;
    bool simulateMouseWithTouches = true;

    // [SECTION] gamepad
    [[nodiscard]] bool isGamepadConnected() const { return padConnected; }
    /// Left stick after the radial dead zone, rescaled so it still reaches 1.
    [[nodiscard]] Vec2 leftStick() const;
    [[nodiscard]] bool GetGamepadButton(GamepadButton b) const { return PadFlags(b) & kHeld; }
    [[nodiscard]] bool GetGamepadButtonDown(GamepadButton b) const { return PadFlags(b) & kDown; }
    [[nodiscard]] bool GetGamepadButtonUp(GamepadButton b) const { return PadFlags(b) & kUp; }

    // [SECTION] axes "Horizontal" (left/right arrows, A/D, stick x) and "Vertical" (up/down, W/S, stick y)
    /// Keys move the value towards ±1 at axisSensitivity per second, back to 0 at axisGravity per
    /// second, and a reversal snaps through 0 first; the stick is read as is. The larger of the two wins.
    /// An unknown name logs one error and reads 0.
    [[nodiscard]] float GetAxis(std::string_view name) const;
    /// −1, 0 or 1 from the keys (both directions held: 0), or the stick's value when larger.
    [[nodiscard]] float GetAxisRaw(std::string_view name) const;
    float axisSensitivity = 3.f;
    float axisGravity = 3.f;
    float stickDeadZone = 0.15f;

    // [SECTION] pointer events of this frame, in order (mouse buttons 0..2 and fingers)
    [[nodiscard]] const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents; }

private:
    static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
    [[nodiscard]] uint8_t Flags(Key k) const { return k < Key::Count ? keys[size_t(k)] : 0; }
    [[nodiscard]] uint8_t MouseFlags(int b) const { return b >= 0 && b < 3 ? mouse[size_t(b)] : 0; }
    [[nodiscard]] uint8_t PadFlags(GamepadButton b) const {
        return b < GamepadButton::Count ? pad[size_t(b)] : 0;
    }
    [[nodiscard]] float KeyAxis(int axis) const;
    [[nodiscard]] int AxisIndex(std::string_view name) const;
    Touch* FindTouch(int fingerId);
    void Push(int id, PointerEventType type, Vec2 pos, int button = 0);

    std::array<uint8_t, size_t(Key::Count)> keys{};
    std::array<uint8_t, 3> mouse{};
    std::array<uint8_t, size_t(GamepadButton::Count)> pad{};
    Vec2 mousePos{0.f};
    Vec2 mouseDelta{0.f};
    Vec2 wheel{0.f};
    std::vector<Touch> touches;
    std::vector<PointerEvent> pointerEvents;
    bool padConnected = false;
    Vec2 stick{0.f};
    std::array<float, 2> smoothed{};
};

}  // namespace engine
