/*
 * Runs tweens through whole world steps and checks values, callbacks and the number of active
 * tweens at exact frames. The static Tween functions start a tween and return a handle for setting
 * options, and the world's TweenSystem advances it during Step. A tween may be bound to an object
 * or component, and that binding decides what CancelAll, destruction and a scene load do to it.
 * The system has to be added to the world before any tween starts, which the fixture does.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// 16 frames make 0.25 s, 32 make 0.5 s and 64 make 1 s, the durations used most below.
constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so frame counts land on the durations

// Holds plain values that tweens reach only through getter and setter lambdas, as opposed to the
// built-in transform tweens.
class Fader : public Component {
    MM_COMPONENT(Fader)
public:
    float alpha = 1.f;
    Vec4 color{1.f};
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

// Starts a zero-length tween from inside Update.
class SnapOnUpdate : public Component {
    MM_COMPONENT(SnapOnUpdate)
public:
    bool done = false;
    void Update() override {
        // Without the flag, every later frame would start another tween.
        if (done) return;
        done = true;
        Tween::MoveLocal(transform(), Vec3(5.f, 0.f, 0.f), 0.f);
    }
};

class TweenTest : public ::testing::Test {
protected:
    World world;
    // Declared after the world because members are initialised in order and this one calls into
    // it.
    TweenSystem& tweens = world.AddSubsystem<TweenSystem>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    Transform& Make(const char* name) { return world.CreateGameObject(name).transform(); }
};

TEST_F(TweenTest, ReachesTheEndValueExactlyAtItsDurationAndCompletesOnce) {
    Transform& t = Make("A");
    int completed = 0;
    Tween::MoveLocal(t, Vec3(4.f, 2.f, 0.f), 0.5f).SetEase(Ease::linear).OnComplete([&] { ++completed; });
    // 16 of 32 frames: x is half of 4. After 15 more the tween is one frame short of its end, so
    // completion must still be pending.
    Frames(16);
    EXPECT_NEAR(t.localPosition().x, 2.f, 1e-4f);
    Frames(15);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.localPosition(), Vec3(4.f, 2.f, 0.f));
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedAndGameTimeOnesWait) {
    Transform& real = Make("Real");
    Transform& game = Make("Game");
    Time::SetTimeScale(0.f);
    Tween::Scale(real, 0.f, 0.25f).SetUnscaled();
    Tween::Scale(game, 0.f, 0.25f);
    // These 0.25 s of real time finish the unscaled tween, while the other gains nothing at time
    // scale 0.
    Frames(16);
    EXPECT_EQ(real.localScale(), Vec3(0.f));
    EXPECT_EQ(game.localScale(), Vec3(1.f));

    // slow motion: half speed takes twice as long
    Time::SetTimeScale(0.5f);
    // At half speed 16 frames add only 0.125 s of the 0.25 s, so the tween needs all 32.
    Frames(16);
    EXPECT_TRUE(Tween::IsTweening(game.gameObject()));
    Frames(16);
    EXPECT_FALSE(Tween::IsTweening(game.gameObject()));
    EXPECT_EQ(game.localScale(), Vec3(0.f));
}

TEST_F(TweenTest, DelayWaitsThenTakesTheStartValueOfThatMoment) {
    Transform& t = Make("A");
    int started = 0;
    Tween::MoveX(t, 10.f, 0.25f).SetEase(Ease::linear).SetDelay(0.25f).OnStart([&] { ++started; });
    Frames(8);
    t.SetPosition(Vec3(2.f, 7.f, 1.f));  // moved during the delay
    // The delay ends on this sixteenth frame, and only now is the start value read: 2, not the 0
    // at creation.
    Frames(8);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(t.position().x, 2.f);
    Frames(8);
    // Halfway from 2 to 10 is 6. Had the start been taken at creation, this would be 5.
    EXPECT_NEAR(t.position().x, 6.f, 1e-4f);
    Frames(8);
    EXPECT_EQ(t.position(), Vec3(10.f, 7.f, 1.f));  // the other coordinates untouched
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, LoopsRestartOrPingPong) {
    Transform& endless = Make("Endless");
    Transform& twice = Make("Twice");
    Transform& restart = Make("Restart");
    int completed = 0;
    // Without a count the ping-pong never ends. A count is in legs, not round trips, so
    // SetPingPong(2) goes up and back once and finishes at 0, while SetLoops(2) jumps back to the
    // start and finishes at 4.
    Tween::MoveLocalY(endless, 4.f, 0.5f).SetEase(Ease::linear).SetPingPong();
    Tween::MoveLocalY(twice, 4.f, 0.5f).SetEase(Ease::linear).SetPingPong(2).OnComplete([&] { ++completed; });
    Tween::MoveLocalY(restart, 4.f, 0.5f).SetEase(Ease::linear).SetLoops(2);

    Frames(32);  // end of the first leg
    EXPECT_NEAR(endless.localPosition().y, 4.f, 1e-4f);
    Frames(16);  // half way back
    EXPECT_NEAR(endless.localPosition().y, 2.f, 1e-4f);
    EXPECT_NEAR(restart.localPosition().y, 2.f, 1e-4f);  // second run from the start
    Frames(16);
    EXPECT_NEAR(endless.localPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(twice.localPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(restart.localPosition().y, 4.f, 1e-4f);
    EXPECT_EQ(completed, 1);
    // Four legs of 32 frames are two full round trips, so the endless tween is back at 0.
    Frames(32 * 4);
    EXPECT_TRUE(Tween::IsTweening(endless.gameObject()));
    EXPECT_NEAR(endless.localPosition().y, 0.f, 1e-3f);  // whole number of round trips
    EXPECT_FALSE(Tween::IsTweening(restart.gameObject()));
}

TEST_F(TweenTest, CancelByTargetStopsOnlyThatObjectsTweens) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    auto& fader = a.gameObject().AddComponent<Fader>();
    int completed = 0;
    Tween::MoveLocal(a, Vec3(1.f), 0.5f).OnComplete([&] { ++completed; });
    // The first argument binds this tween to the component, which is how CancelAll on its game
    // object finds it.
    Tween::Float(
        fader, [&] { return fader.alpha; }, [&](float v) { fader.alpha = v; }, 0.f, 0.5f)
        .OnComplete([&] { ++completed; });
    Tween::MoveLocal(b, Vec3(1.f), 0.5f);
    Frames(8);
    // Cancelling leaves values where they were, neither restored nor finished, so both must still
    // match after the wait.
    const Vec3 stoppedAt = a.localPosition();
    const float stoppedAlpha = fader.alpha;
    Tween::CancelAll(a.gameObject());
    // With the 8 before, this is 48 frames, enough for the untouched 0.5 s tween to finish.
    Frames(40);
    EXPECT_EQ(a.localPosition(), stoppedAt);
    EXPECT_EQ(fader.alpha, stoppedAlpha);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(b.localPosition(), Vec3(1.f));
}

TEST_F(TweenTest, CancelByIdAndCompleteOnCancel) {
    Transform& t = Make("A");
    int completed = 0;
    TweenHandle plain = Tween::MoveLocalX(t, 8.f, 1.f).OnComplete([&] { ++completed; });
    Frames(4);
    plain.Cancel();
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(completed, 0);

    // The hardest case for finishing on cancel: the delay has not run out and the ping-pong has no
    // end of its own. Cancelling must still apply the target scale of 3 and report completion
    // once.
    TweenHandle finishing =
        Tween::Scale(t, 3.f, 1.f).SetPingPong().SetDelay(5.f).SetCompleteOnCancel().OnComplete([&] {
            ++completed;
        });
    Frames(4);
    Tween::Cancel(finishing.id());
    EXPECT_EQ(t.localScale(), Vec3(3.f));
    EXPECT_EQ(completed, 1);
    Frames(4);
    EXPECT_EQ(completed, 1);

    // an old handle never reaches the tween that reuses its slot
    TweenHandle next = Tween::MoveLocalZ(t, 1.f, 1.f);
    plain.Cancel();
    finishing.SetDelay(9.f);
    EXPECT_TRUE(next.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    auto& go = world.CreateGameObject("Doomed");
    auto& fader = go.AddComponent<Fader>();
    int calls = 0;
    Tween::Move(go.transform(), Vec3(1.f), 0.5f).OnUpdate([&](float) { ++calls; }).OnComplete([&] {
        ++calls;
    });
    // Finishing on cancel would normally write the end value, but here the setter holds a
    // reference to a component that is gone, so destruction must skip it.
    Tween::Color(
        fader, [&] { return fader.color; },
        [&](const Vec4& c) {
            fader.color = c;
            ++calls;
        },
        Vec4(0.f), 1.f)
        .SetCompleteOnCancel();
    Tween::DelayedCall(fader, 0.25f, [&] { ++calls; });
    Tween::Value(fader, 0.f, 1.f, 1.f, [&](float) { ++calls; });
    Frames(2);
    world.Destroy(go);
    Frames(1);
    // Calls made up to the destruction are allowed, so the count restarts here. The 80 frames last
    // 1.25 s, longer than the longest of these tweens.
    calls = 0;
    Frames(80);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RotationsTurnWholeRevolutionsAndReachTargets) {
    Transform& spinner = Make("Spinner");
    Transform& turner = Make("Turner");
    int turns = 0;
    // A full turn starts and ends at the same orientation, so blending between the two end
    // rotations would not move at all. The angle itself has to be tweened, which the 180 degrees
    // at half time shows.
    Tween::RotateAround(spinner, Vec3(-1.f, 0.f, 0.f), 360.f, 1.f).SetEase(Ease::linear).OnComplete([&] {
        ++turns;
    });
    Tween::Rotate(turner, Vec3(0.f, 90.f, 0.f), 0.5f);
    Frames(32);
    EXPECT_NEAR(math::Angle(spinner.localRotation(), math::Identity()), 180.f, 0.1f);
    EXPECT_NEAR(math::Angle(turner.rotation(), math::Euler(0.f, 90.f, 0.f)), 0.f, 0.05f);
    Frames(32);
    EXPECT_EQ(turns, 1);
    EXPECT_NEAR(math::Angle(spinner.localRotation(), math::Identity()), 0.f, 0.1f);
}

TEST_F(TweenTest, ValuesColoursCurvesAndDelayedCalls) {
    auto& go = world.CreateGameObject("UI");
    auto& fader = go.AddComponent<Fader>();
    std::vector<float> values;
    Tween::Value(10.f, 20.f, 0.25f, [&](float v) { values.push_back(v); }).SetEase(Ease::linear);
    Tween::Color(
        fader, [&] { return fader.color; }, [&](const Vec4& c) { fader.color = c; }, Vec4(1, 0, 0, 0), 0.25f);
    // an authored curve over 0..2 that overshoots in the middle
    AnimationCurve curve({{0.f, 0.f, 0.f, 0.f}, {1.f, 2.f, 0.f, 0.f}, {2.f, 1.f, 0.f, 0.f}});
    // The tween's 0.5 s are stretched over the curve's own time range of 0 to 2, so frame 16 reads
    // the curve at time 1, its peak of 2.
    Tween::Float(
        fader, [&] { return fader.alpha; }, [&](float v) { fader.alpha = v; }, 0.f, 0.5f)
        .SetFrom(1.f)
        .SetEase(curve);
    bool called = false;
    Tween::DelayedCall(0.25f, [&] { called = true; }).SetUnscaled();
    Frames(16);
    EXPECT_NEAR(fader.alpha, -1.f, 1e-4f);  // 1 + (0 - 1) * 2 at the peak
    EXPECT_TRUE(called);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.size(), 16u);  // one value per frame, the first after one frame of time
    // One frame of 16 over a span of 10: 10 + 10 / 16.
    EXPECT_FLOAT_EQ(values.front(), 10.625f);
    EXPECT_FLOAT_EQ(values.back(), 20.f);
    EXPECT_EQ(fader.color, Vec4(1, 0, 0, 0));
    Frames(16);
    EXPECT_NEAR(fader.alpha, 0.f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationAppliesInTheFrameThatMadeIt) {
    auto& go = world.CreateGameObject("Snap");
    go.AddComponent<SnapOnUpdate>();
    // The tween is created during this step's Update and must be applied before the same step
    // ends.
    Frames(1);
    EXPECT_EQ(go.transform().localPosition(), Vec3(5.f, 0.f, 0.f));
}

TEST_F(TweenTest, CallbacksMayChainCancelThemselvesAndThrow) {
    Transform& t = Make("A");
    LogCapture log;
    // The thrown error is expected, so output is silenced; the capture must still receive the
    // message.
    Log::SetQuiet(true);
    // Declared ahead of the tween so the lambda can capture it by reference and see the handle
    // assigned afterwards.
    TweenHandle self;
    int updates = 0;
    self = Tween::MoveLocalX(t, 1.f, 1.f).OnUpdate([&](float) {
        if (++updates == 3) self.Cancel();
    });
    // The second tween is started from inside a completion callback, while the system is still at
    // work, and its own callback then throws. Neither may stop the other tweens from running.
    Tween::MoveLocalY(t, 1.f, 0.125f).OnComplete([&] {
        Tween::MoveLocalZ(t, 2.f, 0.125f).OnComplete([] { throw std::runtime_error("bad callback"); });
    });
    Frames(40);
    Log::SetQuiet(false);
    EXPECT_EQ(updates, 3);
    EXPECT_LT(t.localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 1.f);
    EXPECT_FLOAT_EQ(t.localPosition().z, 2.f);
    EXPECT_TRUE(log.Contains("bad callback"));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, SceneUnloadDropsTweensBoundToNothing) {
    world.RegisterScene("Next", [](World&) {});
    bool called = false;
    Transform& kept = Make("Kept");
    kept.gameObject().DontDestroyOnLoad();
    // Bound to no object, so the scene load drops it. The move below belongs to an object that
    // survives the load and therefore carries on.
    Tween::DelayedCall(0.5f, [&] { called = true; });
    Tween::MoveLocal(kept, Vec3(1.f), 0.5f);
    world.LoadScene("Next");
    Frames(40);
    EXPECT_FALSE(called);
    EXPECT_EQ(kept.localPosition(), Vec3(1.f));
}

}  // namespace
