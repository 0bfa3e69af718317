/*
 * Checks the on-screen joystick against its sources of input: a finger, the keyboard, the gamepad
 * stick and values simulated from code. A finger or a simulated value takes precedence over held
 * keys, and the keys count again once that source lets go. The value is the finger's offset
 * divided by the radius, limited to length 1, and the handle sits at that value times the radius.
 * Each test builds its own JoystickWorld, so no held input leaks between them.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
// The members depend on their order: the base builds the world and root first, then stick uses
// them, then handle looks up a child of stick. That child must exist, since the result is
// dereferenced.
struct JoystickWorld : UiTestWorld {
    Joystick& stick = CreateUiJoystick(world, "Joystick", root(), 300);  // radius 150, at the screen centre
    RectTransform& handle = *AsRect(*stick.transform().Find("Handle"));
    const Vec2 centre{960, 540};
};
}  // namespace

TEST(JoystickWidget, ValuesFromTheFingerWithDeadZoneAndClamp) {
    struct Case {
        Vec2 offset;
        Vec2 expected;
    };
    // Offsets are divided by the radius of 150: 75 gives 0.5, and (300, 300) gives (2, 2), cut
    // back to length 1. (10, 5) is about 0.07 long and reads as zero, while -30 gives a plain
    // -0.2, so values outside the dead zone are not rescaled.
    const Case cases[] = {
        {{75, 0}, {0.5f, 0}},
        {{0, -150}, {0, -1}},
        {{10, 5}, {0, 0}},                   // inside the dead zone
        {{300, 300}, {0.70711f, 0.70711f}},  // beyond the radius
        {{-30, 0}, {-0.2f, 0}},
    };
    for (const Case& c : cases) {
        JoystickWorld w;
        w.driver.TouchDown(0, w.centre + Vec2(1, 0));
        w.driver.MoveFinger(0, w.centre + c.offset);
        EXPECT_NEAR(w.stick.Horizontal(), c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(w.stick.Vertical(), c.expected.y, 1e-4f);
        EXPECT_TRUE(w.stick.IsDragging());  // held, even inside the dead zone
        // The handle follows within the radius.
        EXPECT_NEAR(w.handle.anchoredPosition().x, c.expected.x * 150, 1e-2f);
        EXPECT_NEAR(w.handle.anchoredPosition().y, c.expected.y * 150, 1e-2f);
        w.driver.Release(0);
        EXPECT_FALSE(w.stick.IsDragging());
        EXPECT_EQ(w.handle.anchoredPosition(), Vec2(0.f));
    }
}

TEST(JoystickWidget, KeyboardAndGamepadFeedItWhenNobodyTouches) {
    JoystickWorld w;
    EXPECT_FALSE(w.stick.IsDragging());
    // One key from WASD and one arrow: both sets feed the same direction and can be mixed.
    w.input().PressKey(Key::D);
    w.input().PressKey(Key::Up);
    w.Step();
    EXPECT_NEAR(w.stick.Horizontal(), 0.70711f, 1e-4f);  // a diagonal is not longer than a straight push
    EXPECT_NEAR(w.stick.Vertical(), 0.70711f, 1e-4f);
    EXPECT_TRUE(w.stick.IsDragging());
    EXPECT_GT(w.handle.anchoredPosition().x, 100.f);

    // A finger takes over from the keys.
    w.driver.TouchDown(0, w.centre + Vec2(-75, 1));
    // -75 of 150 gives -0.5 although D is still held and pulls the other way.
    EXPECT_NEAR(w.stick.Horizontal(), -0.5f, 1e-2f);
    w.driver.Release(0);
    // The keys have to go up too, or they would drive the stick again once the finger has lifted.
    w.input().ReleaseKey(Key::D);
    w.input().ReleaseKey(Key::Up);
    w.Step();
    EXPECT_FALSE(w.stick.IsDragging());

    w.input().SetStick({0, -0.9f});
    w.Step();
    EXPECT_LT(w.stick.Vertical(), -0.8f);
    EXPECT_TRUE(w.stick.IsDragging());
    w.input().SetStick({0.05f, 0.05f});  // inside the stick's own dead zone
    // Read without a step in between, so the value follows the gamepad directly.
    EXPECT_FALSE(w.stick.IsDragging());
    // Despite its name the flag also switches off the gamepad, so a full push reads as 0.
    w.stick.useKeyboardFallback = false;
    w.input().SetStick({1, 0});
    EXPECT_EQ(w.stick.Horizontal(), 0.f);
}

TEST(JoystickWidget, SimulatedInputAndClear) {
    JoystickWorld w;
    w.input().PressKey(Key::A);
    w.stick.SimulateInput(0.5f, -0.25f);
    w.Step();
    EXPECT_FLOAT_EQ(w.stick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(w.stick.Vertical(), -0.25f);
    EXPECT_TRUE(w.stick.IsDragging());
    EXPECT_NEAR(w.handle.anchoredPosition().x, 75, 1e-3f);
    // A simulated zero is still a simulation: A is held, but the stick reports idle until
    // ClearInput.
    w.stick.SimulateInput(0, 0);
    EXPECT_FALSE(w.stick.IsDragging());  // simulation overrides the held key
    // Simulated values are limited like a finger's, so 2 becomes 1.
    w.stick.SimulateInput(2, 0);
    EXPECT_FLOAT_EQ(w.stick.Horizontal(), 1.f);
    w.stick.ClearInput();
    EXPECT_EQ(w.handle.anchoredPosition(), Vec2(0.f));
    EXPECT_FALSE(w.stick.isSimulatingInput());
    EXPECT_FLOAT_EQ(w.stick.Horizontal(), -1.f);  // back to the keyboard
}

TEST(JoystickWidget, ClearInputWhileHeldRecentresUntilTheNextMove) {
    JoystickWorld w;
    w.driver.TouchDown(0, w.centre + Vec2(150, 0));
    EXPECT_NEAR(w.stick.Horizontal(), 1.f, 1e-4f);
    // The finger stays down. Value and handle drop to zero at once, but the touch is still
    // tracked, so the next move counts from the same centre: 75 up gives 0.5.
    w.stick.ClearInput();
    EXPECT_EQ(w.stick.Direction(), Vec2(0.f));
    EXPECT_EQ(w.handle.anchoredPosition(), Vec2(0.f));
    w.driver.MoveFinger(0, w.centre + Vec2(0, 75));
    EXPECT_NEAR(w.stick.Vertical(), 0.5f, 1e-4f);
    w.driver.Release(0);
}
