// The road into a match: a record as JSON under the match-settings key, or an authored definition on
// the carrier "MatchScriptable"; both end in the same applied record and the same restart copy.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/core/Json.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchStart.h"

namespace game::test {
namespace {

class MatchStartTest : public MatchTest {
protected:
    /// A definition that sets every member it has, with three rivals and a power-up template.
    MatchScriptable FullDefinition() {
        engine::GameObject& puTemplate = world.CreateTemplate("RivalPowerUps");
        MatchScriptable def;
        def.matchType = MatchType::storyModeMatch;
        def.storyId = "level-7";
        def.localFlag = "flag-ar";
        def.visitingFlag = "flag-br";
        def.fixedWinner = "AI";
        def.timedMatch = true;
        def.secondsLeft = 45;
        def.rival = Rival("rival_torpe");
        def.goalsToWin = 4;
        def.rivals = {Rival("rival_rapido"), Rival("rival_regular"), Rival("rival_crack")};
        def.playerStartGoals = 1;
        def.aiStartGoals = 2;
        def.aiPowerUpController = &puTemplate.AddComponent<AIPowerUpController>();
        def.goalsPerRival = 2;
        return def;
    }
    /// Lets the load that a start asked for happen, then runs the match's first frame.
    void PlayStartedMatch() {
        Frames(1);
        ASSERT_EQ(world.ActiveSceneName(), "Playfield");
        manager = world.Find("Manager");
        gm = manager->GetComponent<GameManager>();
        Frames(1);
    }
    /// What the match made of its description, as text that compares whole.
    std::string Applied() {
        return gm->matchSettings.ToJson() + " goals " + std::to_string(gm->playerGoals) + "-" +
               std::to_string(gm->rivalGoals) + " to " + std::to_string(gm->goalsToWin) + " timed " +
               std::to_string(gm->isTimed) + " clock " + std::to_string(Timer().maxTime) + " watchers " +
               std::to_string(gm->watchers.size()) + " outfit " +
               (gm->rivalFit() ? gm->rivalFit()->uid : "-");
    }
};

TEST_F(MatchStartTest, ADefinitionAndItsRecordAsJsonGiveTheSameMatch) {
    const MatchScriptable def = FullDefinition();

    StartMatch(world, def.ToSettings());
    PlayStartedMatch();
    EXPECT_EQ(savedKeys::matchSettings.Get(), "");
    const std::string byJson = Applied();
    const std::string restartByJson = gm->currentMatchJSON;

    StartMatch(world, def);
    PlayStartedMatch();
    EXPECT_FALSE(world.Find("MatchScriptable"));
    EXPECT_EQ(Applied(), byJson);
    EXPECT_EQ(gm->currentMatchJSON, restartByJson);

    // What the record says, and what only the definition adds.
    EXPECT_EQ(gm->matchType(), MatchType::storyModeMatch);
    EXPECT_EQ(gm->storyId(), "level-7");
    EXPECT_EQ(gm->rivals().size(), 3u);
    EXPECT_EQ(gm->goalsPerRival(), 2);
    EXPECT_EQ(gm->aiPu(), def.aiPowerUpController.get());
    EXPECT_EQ(gm->rivalFit()->uid, "rival_rapido");  // rivals[0] goes before rival
    EXPECT_EQ(gm->fixedWinner(), "ai");
    EXPECT_EQ(gm->localFlag(), "flag-ar");
    EXPECT_EQ(gm->visitingFlag(), "flag-br");
    EXPECT_NE(byJson.find("goals 1-2 to 4 timed 1 clock 45 watchers 2"), std::string::npos) << byJson;
}

TEST_F(MatchStartTest, ADefinitionsNumbersAreHeldToTheRangesOfAJsonDescription) {
    struct Case {
        int secondsLeft, goalsToWin, playerStartGoals, aiStartGoals, goalsPerRival;
    } cases[] = {
        {0, 0, -3, -1, -2}, {-5, 1, 0, 0, 0}, {1000000, 5000, 5000, 99999999, 5000}, {90, 4, 1, 2, 3}};
    for (const Case& c : cases) {
        MatchScriptable def;
        def.timedMatch = true;
        def.secondsLeft = c.secondsLeft;
        def.goalsToWin = c.goalsToWin;
        def.playerStartGoals = c.playerStartGoals;
        def.aiStartGoals = c.aiStartGoals;
        def.goalsPerRival = c.goalsPerRival;
        engine::Json j = engine::Json::object();
        j["isTimed"] = true;
        j["durationInSeconds"] = c.secondsLeft;
        j["goalsToWin"] = c.goalsToWin;
        j["playerStartGoals"] = c.playerStartGoals;
        j["rivalStartGoals"] = c.aiStartGoals;
        j["goalsPerRival"] = c.goalsPerRival;
        const auto fromJson = MatchSettings::FromJson(engine::DumpJson(j));
        ASSERT_TRUE(fromJson);
        EXPECT_EQ(def.ToSettings().ToJson(), fromJson->ToJson()) << c.secondsLeft << " " << c.goalsToWin;
    }
}

TEST_F(MatchStartTest, TheRestartCopyKeepsEveryMemberButOutfitTuningAndDifficultyOnBothRoads) {
    engine::GameObject* quick = Rival("rival_rapido");
    engine::GameObject* crack = Rival("rival_crack");
    MatchSettings described = FullDefinition().ToSettings();
    described.rivalFit = crack->GetComponent<RivalCustomizationScriptable>();
    described.rivalStats = quick->GetComponent<AIStats>();
    described.rivalDifficulty = RivalDifficulty::goat;
    const MatchScriptable def = FullDefinition();

    for (bool byDefinition : {false, true}) {
        SCOPED_TRACE(byDefinition ? "definition" : "json");
        TearDown();
        SetUp();
        if (byDefinition)
            StartMatch(world, def);
        else
            StartMatch(world, described);
        PlayStartedMatch();
        engine::Json kept;
        ASSERT_TRUE(engine::ParseJson(gm->currentMatchJSON, kept)) << gm->currentMatchJSON;
        EXPECT_EQ(kept["matchType"], int(MatchType::storyModeMatch));
        EXPECT_EQ(kept["storyID"], "level-7");
        EXPECT_EQ(kept["isTimed"], true);
        EXPECT_EQ(kept["durationInSeconds"], 45);
        EXPECT_EQ(kept["goalsToWin"], 4);
        EXPECT_EQ(kept["playerStartGoals"], 1);
        EXPECT_EQ(kept["rivalStartGoals"], 2);
        EXPECT_EQ(kept["rival"]["instanceID"], Rival("rival_torpe")->GetInstanceID());
        ASSERT_EQ(kept["rivals"].size(), 3u);
        EXPECT_EQ(kept["rivals"][2]["instanceID"], crack->GetInstanceID());
        EXPECT_EQ(kept["goalsPerRival"], 2);
        EXPECT_NE(kept["aiPowerUpController"]["instanceID"], 0);
        // Dropped: a restart dresses and tunes the rival from its template again.
        EXPECT_EQ(kept["rivalFit"]["instanceID"], 0);
        EXPECT_EQ(kept["rivalStats"]["instanceID"], 0);
        EXPECT_EQ(kept["rivalDifficulty"], 0);
        // The flags and the fixed winner are not members of the record: a restart has none.
        EXPECT_EQ(gm->currentMatchJSON.find("flag-"), std::string::npos);

        // The restart travels the JSON road and keeps the same copy.
        const std::string restart = gm->currentMatchJSON;
        gm->RestartMatch();
        PlayStartedMatch();
        EXPECT_EQ(gm->currentMatchJSON, restart);
        EXPECT_EQ(gm->fixedWinner(), "");
    }
}

TEST_F(MatchStartTest, TheMatchReadsTheCataloguesKeyAndOneCarrierTravelsAtATime) {
    MatchScriptable first, second;
    first.goalsToWin = 8;
    second.goalsToWin = 9;
    StartMatch(world, first);
    StartMatch(world, second);
    PlayStartedMatch();
    EXPECT_EQ(gm->matchSentString, savedKeys::matchSettings.Name());
    EXPECT_EQ(gm->goalsToWin, 9);
    EXPECT_EQ(world.FindObjectsOfType<MatchScriptable>(true).size(), 0u);
}

}  // namespace
}  // namespace game::test
