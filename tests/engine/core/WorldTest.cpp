/*
 * Exercises the world's object bookkeeping: scene loads, copying templates, lookups and delayed
 * destruction. LoadScene and Destroy take effect during a later Step, so the tests look at the
 * world both before and after stepping. Copies and lookups, by contrast, give their results
 * immediately.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/KeepThisObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

using namespace engine::test;

class WorldTest : public test::WorldFixture {};

TEST_F(WorldTest, SurvivingObjectKeepsStateAcrossSceneLoad) {
    world.RegisterScene("One", [](World& w) { w.CreateGameObject("OnlyInOne"); });
    world.RegisterScene("Two", [](World& w) { w.CreateGameObject("OnlyInTwo"); });
    world.LoadSceneNow("One");
    auto& keeper = world.CreateGameObject("Keeper");
    keeper.AddComponent<Recorder>().value = 7;
    // Exempts the keeper from the scene change; OnlyInOne has no such mark and goes.
    keeper.DontDestroyOnLoad();
    world.LoadScene("Two");
    EXPECT_NE(world.Find("OnlyInOne"), nullptr);  // the load takes effect at the end of the frame
    world.Step(1.0 / 60);
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_EQ(world.Find("OnlyInOne"), nullptr);
    ASSERT_NE(world.Find("OnlyInTwo"), nullptr);
    ASSERT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("Keeper")->GetComponent<Recorder>()->value, 7);
    LogCapture cap;
    // An unregistered name must leave the current scene in place and log the name, instead of
    // unloading first and finding nothing to load.
    world.LoadScene("Nowhere");
    world.Step(1.0 / 60);
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_TRUE(cap.Contains("Nowhere"));
}

TEST_F(WorldTest, InstantiateDeepCopiesAndRemapsInnerReferences) {
    auto& tpl = world.CreateTemplate("Rival");
    auto& foot = world.CreateTemplate("Foot", &tpl.transform());
    foot.tag = "AI";
    auto& rec = foot.AddComponent<Recorder>();
    rec.value = 5;
    auto& outside = world.CreateGameObject("Outside");
    auto& link = tpl.AddComponent<Linker>();
    link.target = &foot;
    link.recorder = &rec;
    // One entry lies inside the template and one outside, to show that a copy redirects just the
    // references into its own hierarchy.
    link.list = {&foot.transform(), &outside.transform()};
    EXPECT_TRUE(gCalls.empty());  // templates never awake
    EXPECT_EQ(world.Find("Rival"), nullptr);

    auto& parent = world.CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& copy =
        world.Instantiate(tpl, {Vec3(1, 2, 3), math::Euler(0, 90, 0), &parent.transform(), "AI Rival"});
    EXPECT_EQ(copy.name, "AI Rival");
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    // The given position is in world space: the parent sits at x = 10, yet the copy ends up at 1,
    // not 11.
    EXPECT_NEAR(copy.transform().position().x, 1.f, 1e-5f);
    auto* l = copy.GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    // The name override applies to the root of the copy; children keep theirs, so Foot can still
    // be looked up.
    GameObject* copiedFoot = &copy.transform().Find("Foot")->gameObject();
    EXPECT_EQ(l->target.get(), copiedFoot);
    EXPECT_EQ(l->recorder.get(), copiedFoot->GetComponent<Recorder>());
    EXPECT_EQ(l->list[0].get(), &copiedFoot->transform());
    EXPECT_EQ(l->list[1].get(), &outside.transform());  // outside the copy: unchanged
    EXPECT_EQ(copiedFoot->GetComponent<Recorder>()->value, 5);
    EXPECT_EQ(copiedFoot->tag, "AI");
    // One pair of calls, from the Recorder on the copied foot, made during Instantiate without a
    // Step.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(link.target.get(), &foot);  // the template is untouched
    // Instantiating a component copies the object that owns it and returns the matching component
    // of the copy.
    auto& rc = world.Instantiate(rec);
    EXPECT_EQ(rc.value, 5);
    EXPECT_EQ(rc.gameObject().name, "Foot");
}

TEST_F(WorldTest, FindsAreDeterministicAndSkipInactiveAndPending) {
    auto& player = world.CreateGameObject("Player");
    player.tag = "Player";
    auto& foot = world.CreateGameObject("Foot", &player.transform());
    foot.tag = "Player";
    auto& hidden = world.CreateGameObject("Panel");
    auto& btn = world.CreateGameObject("PlayBtn", &hidden.transform());
    hidden.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), &player);
    // The order is part of the contract: the player comes before the child created after it.
    auto all = world.FindGameObjectsWithTag("Player");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &player);
    EXPECT_EQ(all[1], &foot);
    EXPECT_EQ(world.Find("PlayBtn"), nullptr);
    EXPECT_EQ(hidden.transform().Find("PlayBtn"), &btn.transform());  // child lookups include inactive
    EXPECT_EQ(world.Find("Player/Foot"), &foot);
    world.Destroy(player);
    // The child Foot carries the same tag, so null here shows that a pending destroy hides the
    // children too.
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

TEST_F(WorldTest, DelayedDestroyOnRealTimeRunsWhilePaused) {
    auto& go = world.CreateGameObject("Sfx");
    Ref<GameObject> ref(go);
    // The last argument counts the delay in real time, so a time scale of zero does not hold it
    // up.
    world.Destroy(go, 0.5f, true);
    Time::SetTimeScale(0.f);
    // 29 frames are about 0.483 s, just short of the delay; two more make about 0.517 s and pass
    // it.
    for (int i = 0; i < 29; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 2; ++i) world.Step(1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, KeepThisObjectCarrierSurvivesTheLoadAndIsFoundByName) {
    world.RegisterScene("Main", [](World&) {});
    world.RegisterScene("Playfield", [](World& w) { w.CreateGameObject("Field"); });
    world.LoadSceneNow("Playfield");
    auto& carrier = world.CreateGameObject("MatchSummary");
    // No explicit DontDestroyOnLoad call here: the component alone must carry its object through
    // the load.
    carrier.AddComponent<KeepThisObject>();
    world.LoadScene("Main");
    world.Step(1.0 / 60);
    EXPECT_NE(world.Find("MatchSummary"), nullptr);
    EXPECT_EQ(world.Find("Field"), nullptr);
}

}  // namespace
