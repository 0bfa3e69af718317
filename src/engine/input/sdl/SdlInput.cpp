/*
 * Feeds SDL events to an Input through Handle, which converts key codes, positions and device ids
 * on the way. Window and finger coordinates become drawable pixels with y up, so SetWindowSize
 * must be kept current for positions to be right. SDL finger ids are mapped to small slots that
 * live from finger down to finger up, and one controller is open at a time, recognised by its
 * instance id. The Input is held by reference and must outlive this object, whose destructor may
 * still report a disconnect to it.
 */
#include "engine/input/sdl/SdlInput.h"

#include "engine/core/Log.h"

namespace engine {

SdlInput::SdlInput(Input& target) : input(target) {}

SdlInput::~SdlInput() {
    // The controller has to be closed while SDL's controller subsystem is still running.
    CloseController();
    if (ownsControllerSystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::StartControllers() {
    // If the subsystem is already running, someone else started it; ownsControllerSystem stays
    // false and the destructor leaves it alone.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Error("input: no game controller support (", SDL_GetError(),
                       "); keyboard, mouse and touch still work");
            return false;
        }
        ownsControllerSystem = true;
    }
    OpenFirstController();
    return true;
}

void SdlInput::ConfigureHints() {
    // With either conversion on, one finger or click could arrive twice, once as a mouse pointer
    // and once as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInput::SetWindowSize(int ww, int wh, int dw, int dh) {
    // A size of at least 1 keeps FromWindow from dividing by zero.
    windowW = ww > 0 ? ww : 1;
    windowH = wh > 0 ? wh : 1;
    // Without a drawable size the window size is used, which makes the scale 1.
    drawableW = dw > 0 ? dw : windowW;
    drawableH = dh > 0 ? dh : windowH;
}

Vec2 SdlInput::FromWindow(int x, int y) const {
    float sx = float(drawableW) / float(windowW), sy = float(drawableH) / float(windowH);
    // SDL counts y from the top, hence the flip. In an 800x600 window with a 1600x1200 drawable,
    // (100, 50) becomes (200, 1100).
    return {float(x) * sx, float(drawableH) - float(y) * sy};
}

Vec2 SdlInput::FromNormalised(float x, float y) const {
    // SDL gives finger positions as fractions from the top-left: y 0.25 on a drawable 1200 high
    // becomes 900.
    return {x * float(drawableW), (1.f - y) * float(drawableH)};
}

int SdlInput::FingerSlot(SDL_FingerID id, bool create) {
    // The used flag must be checked as well as the id, since a freed slot keeps its old id.
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed[size_t(i)] && fingers[size_t(i)] == id) return i;
    if (!create) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingerUsed[size_t(i)]) {
            // The lowest free slot is taken, so the first finger on an untouched screen becomes
            // finger 0.
            fingerUsed[size_t(i)] = true;
            fingers[size_t(i)] = id;
            return i;
        }
    return -1;  // more fingers than we track: ignored
}

void SdlInput::ReleaseFinger(SDL_FingerID id) {
    int slot = FingerSlot(id, false);
    if (slot >= 0) fingerUsed[size_t(slot)] = false;
}

void SdlInput::OpenFirstController() {
    // Makes repeated calls harmless: a controller in use is kept when another is plugged in.
    if (controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks for which SDL has no controller mapping are skipped.
        if (!SDL_IsGameController(i)) continue;
        controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        // The loop index is only a position in the current device list. Later events carry the
        // instance id, so that is what gets stored.
        controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        Log::Info("input: game controller '", SDL_GameControllerName(controller), "' connected");
        input.GamepadConnected(true);
        return;
    }
}

void SdlInput::CloseController() {
    if (!controller) return;
    SDL_GameControllerClose(controller);
    controller = nullptr;
    // -1 is no valid instance id, so events still queued from the closed controller match nothing.
    controllerId = -1;
    // Makes Input release the held buttons and centre the stick.
    input.GamepadConnected(false);
}

Key SdlInput::TranslateScancode(SDL_Scancode code) {
    // Scancodes are physical positions: WASD stays where it is on any keyboard layout.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
    // SDL puts 0 after 9 while Key puts Num0 before Num1, so this range starts at 1 and 0 is
    // handled in the switch. Scancode 3 gives Num1 + 2 = Num3.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return Key(int(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        // Both Enter keys map to one Key, so Input sees them as a single key.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // Android's back button
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            // Input ignores Unknown, so callers can pass the result on unchecked.
            return Key::Unknown;
    }
}

namespace {
// Writes out only when it returns true; buttons without a GamepadButton, such as the stick clicks,
// return false.
bool TranslatePad(uint8_t b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DpadRight;
            return true;
        default:
            return false;
    }
}
// The int16 range is lopsided, so each side has its own divisor: -32768 gives exactly -1 and 32767
// exactly 1.
float StickValue(int16_t v) { return v < 0 ? float(v) / 32768.f : float(v) / 32767.f; }
}  // namespace

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Input ignores repeats of a held key, but after ReleaseAll it no longer counts the
            // key as held. This check stops a repeat from pressing it again.
            if (!e.key.repeat) input.KeyDown(TranslateScancode(e.key.keysym.scancode));
            return true;
        case SDL_KEYUP:
            input.KeyUp(TranslateScancode(e.key.keysym.scancode));
            return true;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes from touches are dropped here, since the finger events
            // already report them.
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.MouseMove(FromWindow(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // SDL orders the buttons left, middle, right, while Input wants left, right, middle.
            // Extra buttons become -1 and are consumed without effect.
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            if (b >= 0)
                input.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, FromWindow(e.button.x, e.button.y));
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.MouseWheel(Vec2(float(e.wheel.x), float(e.wheel.y)));
            return true;
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Only a finger down may claim a slot. Motion and up events of a finger without one,
            // such as an eleventh finger, are ignored.
            int slot = FingerSlot(e.tfinger.fingerId, true);
            if (slot >= 0) input.TouchDown(slot, FromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) input.TouchMove(slot, FromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) input.TouchUp(slot, FromNormalised(e.tfinger.x, e.tfinger.y));
            // Freed after TouchUp, which needs the slot number. A new finger may take the slot in
            // the same frame, as TouchDown reuses the ended entry.
            ReleaseFinger(e.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenFirstController();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Removing some other device leaves the open controller alone.
            if (e.cdevice.which == controllerId) {
                CloseController();
                // Falls back to another controller still plugged in; it must follow the close,
                // because it does nothing while one is open.
                OpenFirstController();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != controllerId) return true;
            // The event carries one axis but GamepadStick replaces both, so the pair is read from
            // the controller. SDL's y points down, hence the minus sign.
            Vec2 s = input.isGamepadConnected() && controller
                         ? Vec2(StickValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                                -StickValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)))
                         : Vec2(0.f);
            input.GamepadStick(s);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            // The order matters: TranslatePad fills b, and b is used only if that succeeded.
            if (e.cbutton.which == controllerId && TranslatePad(e.cbutton.button, b))
                input.GamepadButtonChanged(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.ReleaseAll();
                // ReleaseAll has canceled the fingers, and their up events may never come, so the
                // slots are freed here. Later motion of such a finger finds no slot and is
                // ignored.
                fingerUsed.fill(false);
            }
            return false;  // the window layer handles window events too
        default:
            return false;
    }
}

}  // namespace engine
