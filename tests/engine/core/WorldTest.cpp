#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/KeepThisObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
std::vector<std::string> gCalls;

class Recorder : public Component {
    MM_COMPONENT(Recorder)
public:
    std::string id = "r";
    int value = 0;
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
    bool ReceiveMessage(std::string_view m) override {
        if (m != "OnGoal") return false;
        gCalls.push_back(id + ".OnGoal");
        return true;
    }
};

class Early : public Recorder {
    MM_COMPONENT(Early)
public:
    int ExecutionOrder() const override { return -100; }
};

class Linker : public Component {
    MM_COMPONENT(Linker)
public:
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<Transform>> list;
};

class Thrower : public Component {
    MM_COMPONENT(Thrower)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }
    World world;
    std::vector<std::string> Without(const std::string& fragment) {
        std::vector<std::string> out;
        for (auto& c : gCalls)
            if (c.find(fragment) == std::string::npos) out.push_back(c);
        return out;
    }
};

TEST_F(WorldTest, LifecycleRunsInTheDocumentedOrder) {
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

TEST_F(WorldTest, ExecutionOrderThenCreationOrder) {
    auto& go = world.CreateGameObject("A");
    go.AddComponent<Recorder>().id = "late";
    go.AddComponent<Early>().id = "early";
    gCalls.clear();
    world.Step(0.0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(WorldTest, StartWaitsForADisabledComponentUntilEnabled) {
    auto& go = world.CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    r.SetEnabled(false);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r.SetEnabled(true);
    world.Step(0.0);
    EXPECT_EQ(gCalls.back(), "r.LateUpdate");
    EXPECT_EQ(gCalls[3], "r.OnEnable");
    EXPECT_EQ(gCalls[4], "r.Start");
}

TEST_F(WorldTest, InactiveObjectAwakensWhenActivated) {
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

TEST_F(WorldTest, AwakeBatchLetsABuilderSetFieldsFirst) {
    class Reader : public Component {
        MM_COMPONENT(Reader)
    public:
        int tunable = 1;
        int seenInAwake = 0;
        void Awake() override { seenInAwake = tunable; }
    };
    world.BeginAwakeBatch();
    auto& r = world.CreateGameObject("A").AddComponent<Reader>();
    r.tunable = 42;
    world.EndAwakeBatch();
    EXPECT_EQ(r.seenInAwake, 42);
}

TEST_F(WorldTest, TimeScaleZeroStopsPhysicsAndGameWaitsButNotRealWaits) {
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
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.Update"), 60);
    Time::SetTimeScale(1.f);
    for (int i = 0; i < 31; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(game, 1);
}

TEST_F(WorldTest, FixedStepsFollowScaledTimeAndDeltaTimeReadsTheStep) {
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
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_NEAR(p.steps, 50, 1);
    EXPECT_FLOAT_EQ(p.seen, 0.002f);
}

TEST_F(WorldTest, RefReadsNullAfterDestructionAndRoutineOfDestroyedOwnerNeverResumes) {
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
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(resumed, 0);
}

TEST_F(WorldTest, RoutineCanDestroyItsOwnObjectAndDeactivationStopsRoutines) {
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
    EXPECT_EQ(ticks, before);
}

TEST_F(WorldTest, NestedRoutinesAndUntil) {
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
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(WorldTest, MessageReachesDisabledComponentsAndNoReceiverIsFine) {
    auto& go = world.CreateGameObject("Manager");
    go.AddComponent<Recorder>().id = "a";
    go.AddComponent<Recorder>().id = "b";
    go.GetComponents<Recorder>()[1]->SetEnabled(false);
    gCalls.clear();
    EXPECT_EQ(go.SendMessage("OnGoal"), 2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnGoal", "b.OnGoal"}));
    EXPECT_EQ(go.SendMessage("Unknown"), 0);
}

TEST_F(WorldTest, SurvivingObjectKeepsStateAcrossSceneLoad) {
    world.RegisterScene("One", [](World& w) { w.CreateGameObject("OnlyInOne"); });
    world.RegisterScene("Two", [](World& w) { w.CreateGameObject("OnlyInTwo"); });
    world.LoadSceneNow("One");
    auto& keeper = world.CreateGameObject("Keeper");
    keeper.AddComponent<Recorder>().value = 7;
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
    link.list = {&foot.transform(), &outside.transform()};
    EXPECT_TRUE(gCalls.empty());  // templates never awake
    EXPECT_EQ(world.Find("Rival"), nullptr);

    auto& parent = world.CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& copy =
        world.Instantiate(tpl, {Vec3(1, 2, 3), math::Euler(0, 90, 0), &parent.transform(), "AI Rival"});
    EXPECT_EQ(copy.name, "AI Rival");
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_NEAR(copy.transform().position().x, 1.f, 1e-5f);
    auto* l = copy.GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    GameObject* copiedFoot = &copy.transform().Find("Foot")->gameObject();
    EXPECT_EQ(l->target.get(), copiedFoot);
    EXPECT_EQ(l->recorder.get(), copiedFoot->GetComponent<Recorder>());
    EXPECT_EQ(l->list[0].get(), &copiedFoot->transform());
    EXPECT_EQ(l->list[1].get(), &outside.transform());  // outside the copy: unchanged
    EXPECT_EQ(copiedFoot->GetComponent<Recorder>()->value, 5);
    EXPECT_EQ(copiedFoot->tag, "AI");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(link.target.get(), &foot);  // the template is untouched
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
    auto all = world.FindGameObjectsWithTag("Player");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &player);
    EXPECT_EQ(all[1], &foot);
    EXPECT_EQ(world.Find("PlayBtn"), nullptr);
    EXPECT_EQ(hidden.transform().Find("PlayBtn"), &btn.transform());  // child lookups include inactive
    EXPECT_EQ(world.Find("Player/Foot"), &foot);
    world.Destroy(player);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

TEST_F(WorldTest, SiblingOrderAndReparenting) {
    auto& p = world.CreateGameObject("P");
    auto& a = world.CreateGameObject("a", &p.transform());
    auto& b = world.CreateGameObject("b", &p.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    p.transform().SetPosition({5, 0, 0});
    p.transform().SetLocalScale({2, 2, 2});
    a.transform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(a.transform().position().x, 7.f, 1e-5f);
    a.transform().SetParent(nullptr, true);
    EXPECT_NEAR(a.transform().position().x, 7.f, 1e-5f);
    EXPECT_NEAR(a.transform().localScale().x, 2.f, 1e-5f);
}

TEST_F(WorldTest, ChangeStampMovesOnEveryWriteReadOrNotAndFollowsAncestors) {
    auto& p = world.CreateGameObject("P");
    auto& c = world.CreateGameObject("c", &p.transform());
    const uint64_t seen = c.transform().changeStamp();
    p.transform().SetPosition({1, 0, 0});  // nobody reads a matrix between these writes
    const uint64_t afterFirst = c.transform().changeStamp();
    EXPECT_GT(afterFirst, seen);
    const uint64_t parentSeen = p.transform().changeStamp();
    p.transform().SetPosition({2, 0, 0});
    EXPECT_GT(p.transform().changeStamp(), parentSeen);
    EXPECT_GT(c.transform().changeStamp(), afterFirst);
    const uint64_t any = Transform::AnyChangeStamp();
    c.transform().SetLocalPosition({0, 1, 0});
    EXPECT_GT(Transform::AnyChangeStamp(), any);
    EXPECT_NEAR(c.transform().position().x, 2.f, 1e-6f);
}

TEST_F(WorldTest, ExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    auto& go = world.CreateGameObject("Bad");
    go.AddComponent<Thrower>();
    go.AddComponent<Recorder>();
    LogCapture cap;
    world.Step(1.0 / 60);
    EXPECT_TRUE(cap.Contains("Thrower::Update on 'Bad'"));
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.Update"), gCalls.end());
}

TEST_F(WorldTest, DelayedDestroyOnRealTimeRunsWhilePaused) {
    auto& go = world.CreateGameObject("Sfx");
    Ref<GameObject> ref(go);
    world.Destroy(go, 0.5f, true);
    Time::SetTimeScale(0.f);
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
    carrier.AddComponent<KeepThisObject>();
    world.LoadScene("Main");
    world.Step(1.0 / 60);
    EXPECT_NE(world.Find("MatchSummary"), nullptr);
    EXPECT_EQ(world.Find("Field"), nullptr);
}

}  // namespace
