/*
 * Feeds raw key, mouse, touch and stick changes into Input and reads them back as a game would.
 * Changes are visible as soon as they are fed in, and EndFrame closes the frame by clearing
 * one-frame states such as key down, key up and ended touches. Smoothed axes advance separately,
 * through UpdateAxes with an explicit time step. Each test builds its own Input, so no state leaks
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(InputKeys, DownHeldUpAcrossFrames) {
    Input in;
    in.PressKey(Key::Space);
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.EndFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.PressKey(Key::Space);  // a repeat while held is not a new press
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    in.ReleaseKey(Key::Space);
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Space));
    in.EndFrame();
    EXPECT_FALSE(in.GetKeyUp(Key::Space));
}

TEST(InputKeys, TapWithinOneFrameReadsDownAndUp) {
    Input in;
    // Press and release arrive in the same frame; both edges must be readable although the key is
    // no longer held.
    in.TapKey(Key::Enter);
    EXPECT_TRUE(in.GetKeyDown(Key::Enter));
    EXPECT_TRUE(in.GetKeyUp(Key::Enter));
    EXPECT_FALSE(in.GetKey(Key::Enter));
}

TEST(InputKeys, FocusLossReleasesEverything) {
    Input in;
    in.PressKey(Key::W);
    in.MouseButton(0, true, {5, 5});
    in.TouchDown(3, {10, 10});
    in.SetStick({1, 0});
    in.EndFrame();
    in.ReleaseAll();
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_TRUE(in.GetKeyUp(Key::W));
    EXPECT_FALSE(in.GetMouseButton(0));
    // GetTouch takes a position in the list, not a finger id, so finger 3 is at index 0. The
    // canceled touch stays readable until EndFrame removes it.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.f);
    in.EndFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputKeys, NamesRoundTrip) {
    for (int i = 1; i < int(Key::Count); ++i) EXPECT_EQ(KeyFromName(KeyName(Key(i))), Key(i));
    EXPECT_EQ(KeyFromName("nope"), Key::Unknown);
}

TEST(InputAxes, RawFromArrowsAndWasd) {
    struct Case {
        std::vector<Key> keys;
        float h, v;
    };
    // Opposite keys cancel to 0, and a diagonal gives 1 on both axes without being normalized.
    const Case cases[] = {
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::Up, Key::D}, 1, 1},
        {{Key::S}, 0, -1},
        {{Key::Left, Key::Right}, 0, 0},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        Input in;
        for (Key k : c.keys) in.PressKey(k);
        EXPECT_EQ(in.GetAxisRaw("Horizontal"), c.h);
        EXPECT_EQ(in.GetAxisRaw("Vertical"), c.v);
    }
}

TEST(InputAxes, SmoothedRisesFallsAndSnapsOnReversal) {
    Input in;
    in.PressKey(Key::Right);
    in.UpdateAxes(0.1f);
    // The axis moves 3 units per second, so 0.1 s gives 0.3; the ten updates that follow would
    // overshoot and are held at 1.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-5f);
    for (int i = 0; i < 10; ++i) in.UpdateAxes(0.1f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.f);
    in.ReleaseKey(Key::Right);
    in.PressKey(Key::Left);
    in.UpdateAxes(0.1f);
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.3f, 1e-5f);  // through 0 at once, not a slow glide back
    in.ReleaseKey(Key::Left);
    // With no key held the value falls back at the same rate: 0.3 - 3 * 0.05 = 0.15, still
    // negative in sign.
    in.UpdateAxes(0.05f);
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.15f, 1e-5f);
}

TEST(InputAxes, StickDeadZoneAndLargerSourceWins) {
    Input in;
    // A length of about 0.11 falls inside the dead zone and reads as zero.
    in.SetStick({0.1f, 0.05f});
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.f);
    in.SetStick({1.f, 0.f});
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1.f);
    in.SetStick({0.5f, -0.5f});
    in.PressKey(Key::W);
    // The key gives 1 and the stick -0.5; the larger magnitude wins and the two are not summed.
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 1.f);
    EXPECT_GT(in.GetAxisRaw("Horizontal"), 0.f);
    EXPECT_LT(in.GetAxisRaw("Horizontal"), 0.5f);  // rescaled past the dead zone
    // Disconnecting must clear the stick, or its last tilt would go on steering.
    in.GamepadConnected(false);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.f);
}

TEST(InputAxes, UnknownAxisLogsAndReadsZero) {
    LogCapture log;
    Input in;
    EXPECT_EQ(in.GetAxis("Mouse Z"), 0.f);
    EXPECT_TRUE(log.Contains("Mouse Z"));
}

TEST(InputTouch, PhasesAcrossFrames) {
    Input in;
    in.TouchDown(0, {10, 20});
    in.TouchDown(1, {100, 200});
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.EndFrame();
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
    in.TouchMove(1, {110, 200});
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
    // The delta is the movement since the last frame: 110 - 100 = 10 in x.
    EXPECT_EQ(in.GetTouch(1).deltaPosition, Vec2(10, 0));
    in.TouchUp(0, {10, 20});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.EndFrame();
    ASSERT_EQ(in.touchCount(), 1);
    // Finger 0 left the list at EndFrame, so finger 1 moved down to index 0. Code that follows one
    // finger must compare fingerId, not the index.
    EXPECT_EQ(in.GetTouch(0).fingerId, 1);
    EXPECT_EQ(in.GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST(InputTouch, MouseActsAsFingerZeroWithoutTouches) {
    Input in;
    EXPECT_EQ(in.touchCount(), 0);
    in.MouseButton(0, true, {50, 60});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(50, 60));
    in.EndFrame();
    in.MouseMove({55, 60});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    in.EndFrame();
    in.MouseButton(0, false, {55, 60});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.EndFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // With simulation off, the same press must not show up as a touch.
    in.simulateMouseWithTouches = false;
    in.MouseButton(0, true, {1, 1});
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputPointerEvents, OrderedAndClearedEachFrame) {
    Input in;
    in.TouchDown(2, {1, 1});
    in.MouseButton(0, true, {5, 5});
    // The finger lifts at a different place from where it landed, so a move is queued ahead of the
    // up event.
    in.TouchUp(2, {3, 1});
    const auto& ev = in.PointerEvents();
    ASSERT_EQ(ev.size(), 5u);  // finger down, mouse move, mouse down, finger move, finger up
    EXPECT_EQ(ev[0].pointerId, 2);
    EXPECT_EQ(ev[0].type, PointerEventType::Down);
    // The mouse has its own pointer id, which keeps its events apart from those of finger 2 in the
    // shared list.
    EXPECT_EQ(ev[2].pointerId, kMousePointerId);
    EXPECT_EQ(ev[2].type, PointerEventType::Down);
    EXPECT_EQ(ev[4].type, PointerEventType::Up);
    in.EndFrame();
    EXPECT_TRUE(in.PointerEvents().empty());
}
