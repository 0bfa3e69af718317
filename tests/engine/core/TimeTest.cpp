/*
 * Checks how time scale and fixed step length affect callbacks and waits. Game waits and fixed
 * steps follow scaled time, while real waits and Update carry on at scale zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

using namespace engine::test;

class TimeTest : public test::WorldFixture {};

TEST_F(TimeTest, TimeScaleZeroStopsPhysicsAndGameWaitsButNotRealWaits) {
    auto& go = world.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    int game = 0, real = 0;
    auto gameWait = [&]() -> Routine {
        co_await WaitSeconds{0.5f};
        ++game;
    };
    auto realWait = [&]() -> Routine {
        co_await WaitRealSeconds{0.5f};
        ++real;
    };
    r.StartRoutine(gameWait());
    r.StartRoutine(realWait());
    Time::SetTimeScale(0.f);
    gCalls.clear();
    world.Run(0.0);
    // Sixty frames are one real second, enough for the 0.5 s real wait, while game time stands
    // still.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.Update"), 60);
    Time::SetTimeScale(1.f);
    // Thirty frames would land right on 0.5 s; the extra one keeps rounding from deciding the
    // result.
    for (int i = 0; i < 31; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(game, 1);
}

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndDeltaTimeReadsTheStep) {
    class StepProbe : public Component {
        MM_COMPONENT(StepProbe)
    public:
        int steps = 0;
        float seen = 0;
        void FixedUpdate() override {
            ++steps;
            seen = Time::deltaTime();
        }
    };
    auto& p = world.CreateGameObject("A").AddComponent<StepProbe>();
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(p.steps, 50);
    EXPECT_FLOAT_EQ(p.seen, 0.02f);
    Time::SetTimeScale(0.1f);
    Time::SetFixedDeltaTime(0.002f);
    p.steps = 0;
    // One second at scale 0.1 is 0.1 s of game time, or 50 steps of 0.002; the remainder carried
    // between frames may shift that by one.
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_NEAR(p.steps, 50, 1);
    EXPECT_FLOAT_EQ(p.seen, 0.002f);
}

}  // namespace
