// The level restarter: a quick match restarted with its whole description, a mode's own hand-over
// plugged in, and jumps to scenes by name.
#include "DiagnosticsFixture.h"
#include "engine/core/Json.h"
#include "game/diagnostics/LevelRestarter.h"
#include "game/match/AIStats.h"
#include "game/match/RivalCustomizationScriptable.h"
#include "game/scenes/PlayfieldScene.h"

namespace game::test {
namespace {

namespace diagNames = diagnostics;

TEST_F(DiagnosticsTest, RestartingAQuickMatchPlaysTheSameDescriptionFromTheStart) {
    engine::GameObject* lento = FindRivalTemplate(world, "rival_lento");
    ASSERT_NE(lento, nullptr);
    MatchSettings s = TimedMatch(90);
    s.goalsToWin = 5;
    s.rivalFit = lento->GetComponent<RivalCustomizationScriptable>();
    s.rivalStats = lento->GetComponent<AIStats>();
    s.rivalDifficulty = RivalDifficulty::slowButGreat;
    LoadMatch(s);
    ShowOverlay();
    Match()->playerGoals = 2;
    Frames(30);

    ASSERT_TRUE(Click(diagNames::kRestart));
    Frames(2);
    ASSERT_EQ(world.ActiveSceneName(), "Playfield");
    GameManager& gm = *Match();
    EXPECT_EQ(gm.playerGoals, 0);
    EXPECT_EQ(gm.goalsToWin, 5);
    EXPECT_TRUE(gm.IsTimed());
    EXPECT_EQ(gm.matchType(), MatchType::quickMatch);
    EXPECT_EQ(gm.rivalDifficulty(), RivalDifficulty::slowButGreat);
    ASSERT_TRUE(gm.rivalFit());
    EXPECT_EQ(gm.rivalFit()->uid, "rival_lento");
    // The match's own restart text leaves the rival's outfit and tuning out: the restarter hands the
    // whole description over instead.
    engine::Json own;
    ASSERT_TRUE(engine::ParseJson(gm.currentMatchJSON, own));
    EXPECT_EQ(own["rivalFit"]["instanceID"], 0);

    // And again: each restart hands the same text over.
    ASSERT_TRUE(Click(diagNames::kRestart));
    Frames(2);
    ASSERT_TRUE(Match()->rivalFit());
    EXPECT_EQ(Match()->rivalFit()->uid, "rival_lento");
    EXPECT_EQ(Match()->goalsToWin, 5);
}

TEST_F(DiagnosticsTest, AMatchStartedWithoutADescriptionRestartsWithTheOneItKeeps) {
    world.LoadSceneNow("Playfield");  // nothing handed over: the match's own defaults
    Frames(2);
    const int goals = Match()->goalsToWin;
    ShowOverlay();
    ASSERT_TRUE(Click(diagNames::kRestart));
    Frames(2);
    EXPECT_EQ(world.ActiveSceneName(), "Playfield");
    EXPECT_EQ(Match()->goalsToWin, goals);
}

/// A mode's hand-over: the scene reads an id under its key and consumes it when built, as a season
/// level or a training would.
class KeyedHandOver final : public SceneHandOver {
public:
    KeyedHandOver(std::string scene, std::string key) : scene(std::move(scene)), key(std::move(key)) {}
    bool Capture(engine::World&, const std::string& name) override {
        if (name != scene) return false;
        kept = lastBuiltWith;
        return true;
    }
    void HandOverAgain(engine::World&) override { engine::PlayerPrefs::SetString(key, kept); }
    [[nodiscard]] std::string Describe() const override { return key + " " + kept; }

    std::string scene, key, kept;
    std::string lastBuiltWith;  // set by the scene's builder
};

TEST_F(DiagnosticsTest, AModesOwnHandOverRestartsItsSceneWithItsDescription) {
    struct Mode {
        const char* scene;
        const char* key;
        const char* description;
    };
    for (const Mode& m : {Mode{"SeasonLevel", "test_level", "season1_level4"},
                          Mode{"TrainingField", "test_training", "dribbling_2"}}) {
        auto handOver = std::make_unique<KeyedHandOver>(m.scene, m.key);
        KeyedHandOver* h = handOver.get();
        overlay->restarter().AddHandOver(std::move(handOver));
        int builds = 0;
        world.RegisterScene(m.scene, [&, h, key = std::string(m.key)](engine::World& w) {
            h->lastBuiltWith = engine::PlayerPrefs::GetString(key, "none");
            engine::PlayerPrefs::SetString(key, "");  // consumed, as the modes do
            w.CreateGameObject("Built with " + h->lastBuiltWith);
            ++builds;
        });
        engine::PlayerPrefs::SetString(m.key, m.description);
        world.LoadSceneNow(m.scene);
        Frames();
        ShowOverlay();
        EXPECT_EQ(overlay->restarter().current(), h) << m.scene;

        ASSERT_TRUE(Click(diagNames::kRestart));
        Frames();
        EXPECT_EQ(builds, 2) << m.scene;
        EXPECT_NE(world.Find(std::string("Built with ") + m.description), nullptr) << m.scene;
    }
}

TEST_F(DiagnosticsTest, JumpsToAnyRegisteredSceneByName) {
    world.LoadSceneNow("Main");
    Frames();
    ShowOverlay();
    for (const char* scene : {"Playfield", "Gallery", "Main"}) {
        ASSERT_TRUE(Click(std::string(diagNames::kScenePrefix) + scene)) << scene;
        Frames();
        EXPECT_EQ(world.ActiveSceneName(), scene);
    }
    EXPECT_FALSE(overlay->restarter().JumpTo(world, "Nowhere"));
    Frames();
    EXPECT_EQ(world.ActiveSceneName(), "Main");
}

}  // namespace
}  // namespace game::test
