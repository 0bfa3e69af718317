/*
 * Collects input events into state that the frame can query. Each key, mouse button and pad button
 * is one byte of held, down and up bits: the event methods set them, the queries test them, and
 * EndFrame keeps just the held bit. Mouse and finger changes also go into an ordered pointer event
 * queue. GetAxis depends on UpdateAxes having run after the frame's key events, while GetAxisRaw
 * reads the keys directly. EndFrame must come after the frame's readers, because it erases what
 * they look at.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Indexed by the value of Key, so the order must match the enum. The static_assert below catches a
// wrong count but not two swapped names.
constexpr std::string_view kKeyNames[] = {
    "Unknown",  "A",         "B",       "C",        "D",    "E",         "F",         "G",
    "H",        "I",         "J",       "K",        "L",    "M",         "N",         "O",
    "P",        "Q",         "R",       "S",        "T",    "U",         "V",         "W",
    "X",        "Y",         "Z",       "Num0",     "Num1", "Num2",      "Num3",      "Num4",
    "Num5",     "Num6",      "Num7",    "Num8",     "Num9", "Left",      "Right",     "Up",
    "Down",     "Space",     "Enter",   "Escape",   "Tab",  "Backspace", "LeftShift", "RightShift",
    "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1",   "F2",        "F3",        "F4",
    "F5",       "F6",        "F7",      "F8",       "F9",   "F10",       "F11",       "F12"};
static_assert(std::size(kKeyNames) == size_t(Key::Count));
constexpr std::string_view kPadNames[] = {
    "A",      "B",        "X",        "Y",        "Start", "Back", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
static_assert(std::size(kPadNames) == size_t(GamepadButton::Count));

// Compares by magnitude and keeps the sign: 0.5 and -0.8 give -0.8. A tie returns the first
// argument, which callers use for the keys.
float Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

std::string_view KeyName(Key key) { return key < Key::Count ? kKeyNames[size_t(key)] : kKeyNames[0]; }

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < size_t(Key::Count); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return Key::Unknown;
}

std::string_view GamepadButtonName(GamepadButton b) {
    return b < GamepadButton::Count ? kPadNames[size_t(b)] : "Unknown";
}

GamepadButton GamepadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < size_t(GamepadButton::Count); ++i)
        if (kPadNames[i] == name) return GamepadButton(i);
    // Count means no match, since value 0 is a real button (A).
    return GamepadButton::Count;
}

Input::Input() {
    touches.reserve(16);
    pointerEvents.reserve(64);
}

// [SECTION] events

void Input::KeyDown(Key key) {
    if (key == Key::Unknown || key >= Key::Count) return;
    uint8_t& f = keys[size_t(key)];
    // A repeat must not set kDown again, or GetKeyDown would be true in a later frame of the same
    // press.
    if (f & kHeld) return;
    f |= kHeld | kDown;
}

void Input::KeyUp(Key key) {
    if (key == Key::Unknown || key >= Key::Count) return;
    uint8_t& f = keys[size_t(key)];
    if (!(f & kHeld)) return;
    // kDown survives the release, so a tap within one frame goes from 3 (held, down) to 6 (down,
    // up) and both edges can be read.
    f = uint8_t((f & ~kHeld) | kUp);
}

void Input::MouseMove(Vec2 position) {
    if (position == mousePos) return;
    // Adds up, since several moves can arrive in one frame; it must be computed before mousePos is
    // overwritten.
    mouseDelta += position - mousePos;
    mousePos = position;
    Push(kMousePointerId, PointerEventType::Move, position);
}

void Input::MouseButton(int button, bool isDown, Vec2 position) {
    if (button < 0 || button > 2) return;
    // Moving first puts a Move ahead of the Down or Up in the queue when the position changed. It
    // also applies the position when the button state turns out to be a duplicate.
    MouseMove(position);
    uint8_t& f = mouse[size_t(button)];
    if (isDown == bool(f & kHeld)) return;
    if (isDown)
        f |= kHeld | kDown;
    else
        f = uint8_t((f & ~kHeld) | kUp);
    // Each button has its own negative pointer id: 0, 1 and 2 give -1, -2 and -3, clear of finger
    // ids. Move events use -1 alone.
    Push(kMousePointerId - button, isDown ? PointerEventType::Down : PointerEventType::Up, position, button);
}

void Input::MouseWheel(Vec2 delta) { wheel += delta; }

Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::TouchDown(int fingerId, Vec2 position) {
    // Negative ids belong to the mouse buttons.
    if (fingerId < 0) return;
    Touch* t = FindTouch(fingerId);
    if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
        TouchMove(fingerId, position);  // a lost up: treat as a move of the finger still down
        return;
    }
    // A finger that ended earlier in this frame is still listed, and its entry is reused so that
    // an id occurs once. The touch then shows the new Began, while the queue keeps the earlier Up
    // as well.
    if (!t) t = &touches.emplace_back();
    *t = Touch{fingerId, position, Vec2(0.f), TouchPhase::Began};
    Push(fingerId, PointerEventType::Down, position);
}

void Input::TouchMove(int fingerId, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    if (t->position == position) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began stays for the whole frame in which the finger landed, even if it also moved.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    Push(fingerId, PointerEventType::Move, position);
}

void Input::TouchUp(int fingerId, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // The last stretch of movement counts towards deltaPosition and is queued as a Move before the
    // Up.
    TouchMove(fingerId, position);
    t = FindTouch(fingerId);
    // The entry stays listed until EndFrame so the frame can see the Ended phase.
    t->phase = TouchPhase::Ended;
    Push(fingerId, PointerEventType::Up, position);
}

void Input::TouchCancel(int fingerId) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    t->phase = TouchPhase::Canceled;
    Push(fingerId, PointerEventType::Cancel, t->position);
}

void Input::GamepadConnected(bool isConnected) {
    padConnected = isConnected;
    if (!isConnected) {
        stick = Vec2(0.f);
        // Going through GamepadButtonChanged gives each held button its up flag, so readers see a
        // normal release.
        for (size_t i = 0; i < pad.size(); ++i) GamepadButtonChanged(GamepadButton(i), false);
    }
}

void Input::GamepadStick(Vec2 value) {
    // Clamped per axis, so a diagonal can still be longer than 1; leftStick limits the length.
    stick = Vec2(math::Clamp(value.x, -1.f, 1.f), math::Clamp(value.y, -1.f, 1.f));
}

void Input::GamepadButtonChanged(GamepadButton button, bool isDown) {
    if (button >= GamepadButton::Count) return;
    uint8_t& f = pad[size_t(button)];
    if (isDown == bool(f & kHeld)) return;
    if (isDown)
        f |= kHeld | kDown;
    else
        f = uint8_t((f & ~kHeld) | kUp);
}

void Input::ReleaseAll() {
    for (size_t i = 1; i < keys.size(); ++i) KeyUp(Key(i));
    // Passing the current position means no Move is queued, just an Up for each held button.
    for (int b = 0; b < 3; ++b) MouseButton(b, false, mousePos);
    for (Touch& t : touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            // Fingers are canceled rather than ended, so a reader can tell an interrupted touch
            // from a completed one.
            t.phase = TouchPhase::Canceled;
            Push(t.fingerId, PointerEventType::Cancel, t.position);
        }
    for (size_t i = 0; i < pad.size(); ++i) GamepadButtonChanged(GamepadButton(i), false);
    stick = Vec2(0.f);
}

void Input::Push(int id, PointerEventType type, Vec2 pos, int button) {
    pointerEvents.push_back(PointerEvent{id, type, pos, button});
}

// [SECTION] frame

void Input::UpdateAxes(float dt) {
    for (int axis = 0; axis < 2; ++axis) {
        float target = KeyAxis(axis);
        float& v = smoothed[size_t(axis)];
        // From 0.8 with target -1, sensitivity 3 and dt 0.1, the value restarts at 0 and steps by
        // 0.3 to -0.3, instead of easing down through 0.5.
        if (target != 0.f && v != 0.f && (target > 0.f) != (v > 0.f)) v = 0.f;  // reversal snaps through 0
        if (target != 0.f)
            v = math::MoveTowards(v, target, axisSensitivity * dt);
        else
            v = math::MoveTowards(v, 0.f, axisGravity * dt);
    }
}

void Input::EndFrame() {
    // A key just pressed goes from 3 to 1 and one just released from 4 to 0.
    for (auto& f : keys) f &= kHeld;
    for (auto& f : mouse) f &= kHeld;
    for (auto& f : pad) f &= kHeld;
    // Finished touches must go before the loop below, which would otherwise turn them Stationary
    // and keep them alive.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.f);
    }
    pointerEvents.clear();
    mouseDelta = Vec2(0.f);
    wheel = Vec2(0.f);
}

// [SECTION] queries

bool Input::anyKey() const {
    // Covers keys and mouse buttons; gamepad buttons and touches do not count.
    return std::any_of(keys.begin(), keys.end(), [](uint8_t f) { return f & kHeld; }) ||
           std::any_of(mouse.begin(), mouse.end(), [](uint8_t f) { return f & kHeld; });
}

bool Input::anyKeyDown() const {
    return std::any_of(keys.begin(), keys.end(), [](uint8_t f) { return f & kDown; }) ||
           std::any_of(mouse.begin(), mouse.end(), [](uint8_t f) { return f & kDown; });
}

int Input::touchCount() const {
    if (!touches.empty()) return int(touches.size());
    // Tests the whole byte, not just kHeld, so the frame of the release still has a touch to
    // report as Ended.
    return simulateMouseWithTouches && mouse[0] != 0 ? 1 : 0;
}

Touch Input::GetTouch(int index) const {
    // Once a real finger is listed, the mouse is no longer offered as a touch.
    if (!touches.empty()) return index >= 0 && index < int(touches.size()) ? touches[size_t(index)] : Touch{};
    if (index != 0 || touchCount() == 0) return Touch{};
    Touch t;
    t.fingerId = 0;
    t.position = mousePos;
    t.deltaPosition = mouseDelta;
    if (mouse[0] & kDown)
        t.phase = TouchPhase::Began;
    else if (mouse[0] & kUp)
        t.phase = TouchPhase::Ended;
    else
        t.phase = mouseDelta != Vec2(0.f) ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

Vec2 Input::leftStick() const {
    if (!padConnected) return Vec2(0.f);
    float m = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    // Also keeps a centred stick from reaching the division by m below.
    if (m <= stickDeadZone) return Vec2(0.f);
    // With a dead zone of 0.15, a length of 0.575 becomes 0.425 / 0.85 = 0.5. The min caps
    // diagonals: (1, 1) comes out as about (0.71, 0.71).
    float scaled = std::min(1.f, (m - stickDeadZone) / (1.f - stickDeadZone));
    return stick * (scaled / m);
}

float Input::KeyAxis(int axis) const {
    auto held = [&](Key a, Key b) { return GetKey(a) || GetKey(b); };
    // The bool becomes 0 or 1, so holding both Right and D still counts as 1.
    float plus = axis == 0 ? held(Key::Right, Key::D) : held(Key::Up, Key::W);
    float minus = axis == 0 ? held(Key::Left, Key::A) : held(Key::Down, Key::S);
    return plus - minus;
}

int Input::AxisIndex(std::string_view name) const {
    if (name == "Horizontal") return 0;
    if (name == "Vertical") return 1;
    // Shared by every Input, so a name is logged once per run, not once per frame. std::less<>
    // allows lookup by string_view without building a string.
    static std::set<std::string, std::less<>> reported;
    if (!reported.count(name)) {
        reported.emplace(name);
        Log::Error("input: unknown axis '", name, "' reads 0");
    }
    return -1;
}

float Input::GetAxis(std::string_view name) const {
    int axis = AxisIndex(name);
    if (axis < 0) return 0.f;
    Vec2 s = leftStick();
    return Larger(smoothed[size_t(axis)], axis == 0 ? s.x : s.y);
}

float Input::GetAxisRaw(std::string_view name) const {
    int axis = AxisIndex(name);
    if (axis < 0) return 0.f;
    Vec2 s = leftStick();
    // Uses the keys as they are now, so a press shows without waiting for UpdateAxes.
    return Larger(KeyAxis(axis), axis == 0 ? s.x : s.y);
}

}  // namespace engine
