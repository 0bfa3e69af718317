/*
 * Checks the order in which the world calls component callbacks, by comparing the shared gCalls
 * list with an expected sequence. Adding a component to an active object runs Awake and OnEnable
 * immediately, while Start and the update callbacks wait for a Step. The tests then vary one
 * condition each: execution order, a disabled component, an inactive parent, a deferred Awake and
 * a throwing callback.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using namespace engine::test;

class LifecycleTest : public test::WorldFixture {};

TEST_F(LifecycleTest, LifecycleRunsInTheDocumentedOrder) {
    auto& go = world.CreateGameObject("A");
    go.AddComponent<Recorder>();
    world.Step(0.02);
    world.Destroy(go);
    world.Step(0.02);
    // a destroyed object leaves the running set at once and goes at the end of the frame
    std::vector<std::string> expected = {"r.Awake",  "r.OnEnable",   "r.Start",     "r.FixedUpdate",
                                         "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    auto& go = world.CreateGameObject("A");
    go.AddComponent<Recorder>().id = "late";
    go.AddComponent<Early>().id = "early";
    // Drops the Awake and OnEnable entries already recorded by AddComponent, leaving just what the
    // frame adds.
    gCalls.clear();
    world.Step(0.0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, StartWaitsForADisabledComponentUntilEnabled) {
    auto& go = world.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    r.SetEnabled(false);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r.SetEnabled(true);
    // A zero-length frame still runs Start, Update and LateUpdate, but no fixed step. Entries 0 to
    // 2 came before, so OnEnable lands at index 3 and Start at 4.
    world.Step(0.0);
    EXPECT_EQ(gCalls.back(), "r.LateUpdate");
    EXPECT_EQ(gCalls[3], "r.OnEnable");
    EXPECT_EQ(gCalls[4], "r.Start");
}

TEST_F(LifecycleTest, InactiveObjectAwakensWhenActivated) {
    auto& parent = world.CreateGameObject("P");
    parent.SetActive(false);
    auto& child = world.CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>();
    world.Step(0.02);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(gCalls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, AwakeBatchLetsABuilderSetFieldsFirst) {
    class Reader : public Component {
        MM_COMPONENT(Reader)
    public:
        int tunable = 1;
        int seenInAwake = 0;
        void Awake() override { seenInAwake = tunable; }
    };
    // Without the batch, Awake would run inside AddComponent and read the default 1 instead of 42.
    world.BeginAwakeBatch();
    auto& r = world.CreateGameObject("A").AddComponent<Reader>();
    r.tunable = 42;
    world.EndAwakeBatch();
    EXPECT_EQ(r.seenInAwake, 42);
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    auto& go = world.CreateGameObject("Bad");
    go.AddComponent<Thrower>();
    go.AddComponent<Recorder>();
    LogCapture cap;
    world.Step(1.0 / 60);
    EXPECT_TRUE(cap.Contains("Thrower::Update on 'Bad'"));
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.Update"), gCalls.end());
}

}  // namespace
