/*
 * Sends messages to an object with an enabled and a disabled recorder, and checks the count of
 * components that handled them.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

using namespace engine::test;

class GameObjectTest : public test::WorldFixture {};

TEST_F(GameObjectTest, MessageReachesDisabledComponentsAndNoReceiverIsFine) {
    auto& go = world.CreateGameObject("Manager");
    go.AddComponent<Recorder>().id = "a";
    go.AddComponent<Recorder>().id = "b";
    go.GetComponents<Recorder>()[1]->SetEnabled(false);
    // Drops what adding and disabling the components logged, so that message entries remain.
    gCalls.clear();
    EXPECT_EQ(go.SendMessage("OnGoal"), 2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnGoal", "b.OnGoal"}));
    EXPECT_EQ(go.SendMessage("Unknown"), 0);
}

}  // namespace
