#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"

namespace engine {
namespace {

void PumpInto(SdlInput& sdl) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl.Handle(e);
}

/// A game controller SDL makes up: nothing needs to be plugged in.
SDL_Joystick* AttachVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return nullptr;
    return SDL_JoystickOpen(index);
}

// Controllers start after the first frame: one plugged in before or after that steers the same way,
// and pulling it out clears what it held.
TEST(SdlControllerTest, APadPluggedInAfterTheStartSteersAndItsRemovalIsSeen) {
    Input input;
    SdlInput sdl(input);
    ASSERT_TRUE(sdl.StartControllers()) << SDL_GetError();
    EXPECT_FALSE(input.isGamepadConnected());

    SDL_Joystick* pad = AttachVirtualPad();
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    PumpInto(sdl);
    EXPECT_TRUE(input.isGamepadConnected());

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    PumpInto(sdl);
    EXPECT_NEAR(input.leftStick().x, 1.f, 1e-3f);
    EXPECT_NEAR(input.leftStick().y, 0.f, 1e-3f);
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::A));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed forward: up on screen
    PumpInto(sdl);
    EXPECT_NEAR(input.leftStick().x, 0.f, 1e-3f);
    EXPECT_NEAR(input.leftStick().y, 1.f, 1e-3f);

    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    PumpInto(sdl);
    EXPECT_FALSE(input.isGamepadConnected());
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
}

}  // namespace
}  // namespace engine
