/*
 * Checks two game components across scene changes: one sets up the secure store in whichever scene
 * creates it, the other carries its object and data into the next scene. Each test registers scene
 * builders with a world, loads Start and then Main, and inspects what is left. The fixture
 * supplies an empty preference store and counts the installation numbers drawn.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/save/SaveComponents.h"

namespace game {
namespace {

class SaveComponentsTest : public testing::SaveFixture {};

TEST_F(SaveComponentsTest, InitializerInitialisesTheStoreInEveryScene) {
    engine::World world;
    world.RegisterScene("Start",
                        [](engine::World& w) { w.CreateGameObject("SPP").AddComponent<SPPInitializer>(); });
    world.RegisterScene("Main",
                        [](engine::World& w) { w.CreateGameObject("SPP").AddComponent<SPPInitializer>(); });
    world.LoadSceneNow("Start");
    EXPECT_TRUE(SecurePlayerPrefs::isInitialized());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SecurePlayerPrefs::RandKey()));
    const std::string key = SecurePlayerPrefs::Encrypt("x");
    // Main runs the initializer a second time. A repeated draw would raise the count to 2, even
    // though the key would stay the same here.
    world.LoadSceneNow("Main");
    EXPECT_EQ(SecurePlayerPrefs::Encrypt("x"), key);
    EXPECT_EQ(draws, 1);
}

TEST_F(SaveComponentsTest, PersistentDataSurvivesSceneLoads) {
    engine::World world;
    world.RegisterScene("Start", [](engine::World& w) {
        auto& o = w.CreateGameObject("PersistentData");
        o.tag = "CrossManager";
        o.AddComponent<PersistentData>();
    });
    world.RegisterScene("Main", [](engine::World& w) { w.CreateGameObject("Manager"); });
    world.LoadSceneNow("Start");
    world.LoadSceneNow("Main");
    // Main creates no object with this tag, so a match can only be the one built by Start.
    engine::GameObject* kept = world.FindWithTag("CrossManager");
    ASSERT_NE(kept, nullptr);
    auto* data = kept->GetComponent<PersistentData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->lastScene.empty());
    EXPECT_EQ(data->vars, nullptr);
    EXPECT_NE(world.Find("Manager"), nullptr);
}

}  // namespace
}  // namespace game
