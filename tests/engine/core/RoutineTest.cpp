/*
 * Drives coroutines attached to a component through world frames and checks when they resume or
 * stop. Local counters and lists captured by reference record the progress, so they must outlive
 * the routines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreFixture.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {

using namespace engine::test;

class RoutineTest : public test::WorldFixture {};

TEST_F(RoutineTest, RoutineCanDestroyItsOwnObjectAndDeactivationStopsRoutines) {
    auto& go = world.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    int after = 0;
    auto selfDestroy = [&](GameObject& g) -> Routine {
        co_await NextFrame{};
        world.Destroy(g);
        ++after;  // still runs up to the next wait
        co_await NextFrame{};
        ++after;
    };
    r.StartRoutine(selfDestroy(go));
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
    // The increment after Destroy ran, but the one behind the second wait did not, because the
    // owner was gone by then.
    EXPECT_EQ(after, 1);

    auto& b = world.CreateGameObject("B");
    auto& rb = b.AddComponent<Recorder>();
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = rb.StartRoutine(forever());
    world.Step(1.0 / 60);
    EXPECT_TRUE(h.IsRunning());
    b.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    int before = ticks;
    b.SetActive(true);
    world.Step(1.0 / 60);
    // Reactivating the object does not revive a routine that deactivation stopped; it would have
    // to be started again.
    EXPECT_EQ(ticks, before);
}

TEST_F(RoutineTest, NestedRoutinesAndUntil) {
    auto& r = world.CreateGameObject("A").AddComponent<Recorder>();
    std::vector<int> order;
    bool flag = false;
    auto inner = [&]() -> Routine {
        order.push_back(1);
        co_await Until{[&] { return flag; }};
        order.push_back(2);
    };
    auto outer = [&]() -> Routine {
        order.push_back(0);
        co_await inner();
        order.push_back(3);
    };
    RoutineHandle h = r.StartRoutine(outer());
    world.Step(1.0 / 60);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    flag = true;
    world.Step(1.0 / 60);
    // One frame is enough for the condition to pass, the inner routine to finish and the outer one
    // to continue after it.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
