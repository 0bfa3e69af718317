/*
 * Checks that destruction is deferred: finds skip the object immediately, its references turn
 * false after the next Step, and a routine waiting on it does not resume.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {

using namespace engine::test;

class ObjectTest : public test::WorldFixture {};

TEST_F(ObjectTest, RefReadsNullAfterDestructionAndRoutineOfDestroyedOwnerNeverResumes) {
    auto& go = world.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> cref(r);
    int resumed = 0;
    auto routine = [&]() -> Routine {
        co_await WaitSeconds{0.1f};
        ++resumed;
    };
    r.StartRoutine(routine());
    world.Destroy(go);
    EXPECT_EQ(world.Find("A"), nullptr);  // finds skip it at once
    EXPECT_TRUE(ref);                     // still alive until the end of the frame
    world.Step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    // Thirty frames make 0.5 s, well past the 0.1 s wait.
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(resumed, 0);
}

}  // namespace
