/*
 * Pins down the JSON form of a match description and what reading it back tolerates. Text that is
 * malformed, too deep, too large or wrongly typed is refused whole with one log line, whereas
 * missing members, numbers out of range and references that lead nowhere are repaired one by one.
 * References travel as instance ids and resolve to loaded templates, which is why several tests
 * need the fixture's world. One test follows a list with a hole in it through a full match, and
 * the last checks the summary written when a match ends.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/core/Json.h"
#include "game/match/MatchSummary.h"

namespace game::test {
namespace {

using engine::Json;

// A parse failure is reported but does not stop the caller, since a fatal assertion cannot be used
// in a function that returns a value.
Json Parsed(const std::string& text) {
    Json j;
    EXPECT_TRUE(engine::ParseJson(text, j)) << text;
    return j;
}

class MatchSettingsTest : public MatchTest {};

TEST_F(MatchSettingsTest, DefaultsWriteTheFourteenMembersInOrder) {
    // The text is compared whole, so the order of members counts, and an unset reference must
    // appear as instanceID 0 rather than be left out.
    EXPECT_EQ(
        MatchSettings{}.ToJson(),
        R"({"matchType":0,"storyID":"","isTimed":false,"durationInSeconds":60,"goalsToWin":3,)"
        R"("playerStartGoals":0,"rivalStartGoals":0,"rivalFit":{"instanceID":0},"rivalStats":{"instanceID":0},)"
        R"("rivalDifficulty":0,"rival":{"instanceID":0},"rivals":[],"goalsPerRival":0,)"
        R"("aiPowerUpController":{"instanceID":0}})");
}

TEST_F(MatchSettingsTest, EveryMemberRoundTripsAndReferencesResolveToLoadedTemplates) {
    engine::GameObject* quick = Rival("rival_rapido");
    engine::GameObject* crack = Rival("rival_crack");
    // It has to be a template: an id that belongs to a live object reads back as none.
    engine::GameObject& puTemplate = world.CreateTemplate("RivalPowerUps");
    auto& pu = puTemplate.AddComponent<AIPowerUpController>();
    ASSERT_TRUE(quick && crack);

    MatchSettings s;
    s.matchType = MatchType::storyModeMatch;
    s.storyID = "level-7";
    s.isTimed = true;
    s.durationInSeconds = 90;
    s.goalsToWin = 4;
    s.playerStartGoals = 1;
    s.rivalStartGoals = 2;
    s.rivalFit = quick->GetComponent<RivalCustomizationScriptable>();
    s.rivalStats = crack->GetComponent<AIStats>();
    s.rivalDifficulty = RivalDifficulty::slowButGreat;
    s.rival = quick;
    s.rivals = {quick, crack};
    s.goalsPerRival = 2;
    s.aiPowerUpController = &pu;

    const Json j = Parsed(s.ToJson());
    // Walks the members in the order Json holds them; the expected list is not alphabetical, so a
    // sorting container would fail here.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"matchType", "storyID", "isTimed", "durationInSeconds",
                                              "goalsToWin", "playerStartGoals", "rivalStartGoals", "rivalFit",
                                              "rivalStats", "rivalDifficulty", "rival", "rivals",
                                              "goalsPerRival", "aiPowerUpController"}));
    // Enumerations are written as their numbers, so renumbering them would change the meaning of
    // stored descriptions.
    EXPECT_EQ(j["matchType"], 4);
    EXPECT_EQ(j["rivalDifficulty"], 5);
    EXPECT_EQ(j["isTimed"], true);
    EXPECT_EQ(j["rivalFit"]["instanceID"], s.rivalFit->GetInstanceID());
    EXPECT_EQ(j["rivals"][1]["instanceID"], crack->GetInstanceID());

    // The references are compared by address below: reading must find the same loaded objects, not
    // equal copies.
    auto back = MatchSettings::FromJson(s.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->matchType, MatchType::storyModeMatch);
    EXPECT_EQ(back->storyID, "level-7");
    EXPECT_TRUE(back->isTimed);
    EXPECT_EQ(back->durationInSeconds, 90);
    EXPECT_EQ(back->goalsToWin, 4);
    EXPECT_EQ(back->playerStartGoals, 1);
    EXPECT_EQ(back->rivalStartGoals, 2);
    EXPECT_EQ(back->rivalFit.get(), s.rivalFit.get());
    EXPECT_EQ(back->rivalStats.get(), s.rivalStats.get());
    EXPECT_EQ(back->rivalDifficulty, RivalDifficulty::slowButGreat);
    EXPECT_EQ(back->rival.get(), quick);
    ASSERT_EQ(back->rivals.size(), 2u);
    EXPECT_EQ(back->rivals[1].get(), crack);
    EXPECT_EQ(back->goalsPerRival, 2);
    EXPECT_EQ(back->aiPowerUpController.get(), &pu);
}

// Absence is no error, unlike a member that is present with the wrong type.
TEST_F(MatchSettingsTest, MissingMembersKeepTheirDefaults) {
    auto s = MatchSettings::FromJson(R"({"isTimed":true})");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isTimed);
    EXPECT_EQ(s->durationInSeconds, 60);
    EXPECT_EQ(s->goalsToWin, 3);
    EXPECT_FALSE(s->rival);
    EXPECT_TRUE(s->rivals.empty());
}

TEST_F(MatchSettingsTest, MalformedTextOrWrongMemberTypesReadAsAbsentWithALogLine) {
    // From the third entry on the text is valid JSON and fails by shape alone. Nothing is
    // converted: 1 is not taken for true, "3" for a number, or 2.5 for 2, and one bad member
    // rejects the whole description.
    const char* cases[] = {
        "",
        "{\"matchType\":",
        "[1,2,3]",
        R"({"isTimed":1})",
        R"({"goalsToWin":"3"})",
        R"({"goalsToWin":2.5})",
        R"({"storyID":7})",
        R"({"rivals":{"instanceID":3}})",
        R"({"rival":5})",
        R"({"rivalFit":{"instanceID":"12"}})",
    };
    for (const char* text : cases) {
        // A fresh capture for each text keeps the count at one per refusal.
        engine::LogCapture log;
        EXPECT_FALSE(MatchSettings::FromJson(text)) << text;
        EXPECT_EQ(log.ErrorCount(), 1) << text;
    }
}

TEST_F(MatchSettingsTest, DeeplyNestedOrHugeDescriptionsAreRefusedWithALogLine) {
    // The brackets are balanced and "s" is not a member of the record, so depth alone is the
    // reason for refusal.
    const std::string deep = "{\"s\": " + std::string(110000, '[') + std::string(110000, ']') + ", \"b\": 0}";
    // Well-formed too, but its string alone holds 5 * 2^20 = 5,242,880 characters.
    const std::string huge = "{\"storyID\": \"" + std::string(5u << 20, 'a') + "\"}";
    for (const std::string* text : {&deep, &huge}) {
        engine::LogCapture log;
        EXPECT_FALSE(MatchSettings::FromJson(*text));
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(text == &deep ? "nested deeper" : "over the limit"));
    }
}

// Two kinds of repair: plain numbers move to the nearest bound, so a duration of -4 becomes 1 and
// starting goals of -3 become 0, while an unknown enumeration value such as 9 becomes the neutral
// one, since its nearest neighbour would mean a different match.
TEST_F(MatchSettingsTest, NumbersAreClampedAndUnknownEnumerationValuesFallBack) {
    auto s = MatchSettings::FromJson(
        R"({"matchType":9,"durationInSeconds":-4,"goalsToWin":0,"playerStartGoals":-3,)"
        R"("rivalStartGoals":99999999,"rivalDifficulty":-1,"goalsPerRival":5000})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->matchType, MatchType::undefined);
    EXPECT_EQ(s->durationInSeconds, 1);
    EXPECT_EQ(s->goalsToWin, 1);
    EXPECT_EQ(s->playerStartGoals, 0);
    EXPECT_EQ(s->rivalStartGoals, MatchSettingsLimits::maxGoals);
    EXPECT_EQ(s->rivalDifficulty, RivalDifficulty::none);
    EXPECT_EQ(s->goalsPerRival, MatchSettingsLimits::maxGoals);
    // The upper bound of the duration needs its own text, as the one above already uses that
    // member for the lower bound.
    EXPECT_EQ(MatchSettings::FromJson(R"({"durationInSeconds":1000000})")->durationInSeconds,
              MatchSettingsLimits::maxDuration);
}

TEST_F(MatchSettingsTest, ReferencesToLiveObjectsOrTheWrongTypeReadAsNone) {
    Load();
    engine::GameObject* quick = Rival("rival_rapido");
    // This id does belong to an object, but to one living in the scene and not to a template.
    const int liveBall = world.FindWithTag("Ball")->GetInstanceID();
    const int outfit = quick->GetComponent<RivalCustomizationScriptable>()->GetInstanceID();
    const int body =
        EnsureMatchTemplates(world).rivalBody->GetInstanceID();  // a template, but no rival outfit
    // Starting from the default text means each reference below already has its object, and only
    // the id is replaced.
    Json j = Parsed(MatchSettings{}.ToJson());
    j["rival"]["instanceID"] = liveBall;
    j["rivalStats"]["instanceID"] = outfit;  // an outfit is not a tuning
    j["rivalFit"]["instanceID"] = 987654;
    // The unusable entry comes first, so dropping it would shift the good one to index 0.
    j["rivals"] = Json::array({Json{{"instanceID", body}}, Json{{"instanceID", quick->GetInstanceID()}}});
    auto s = MatchSettings::FromJson(engine::DumpJson(j));
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->rival);
    EXPECT_FALSE(s->rivalStats);
    EXPECT_FALSE(s->rivalFit);
    // The entry that names no rival keeps its place, read as none.
    ASSERT_EQ(s->rivals.size(), 2u);
    EXPECT_FALSE(s->rivals[0]);
    EXPECT_EQ(s->rivals[1].get(), quick);
}

TEST_F(MatchSettingsTest, AHoleInTheRivalsListKeepsTheCountSoThreeRivalsAtTwoGoalsPlayToSix) {
    engine::GameObject* quick = Rival("rival_rapido");
    engine::GameObject* crack = Rival("rival_crack");
    ASSERT_TRUE(quick && crack);
    // The middle rival names nothing: none, and a reference that no longer resolves.
    for (int missing : {0, 987654}) {
        SCOPED_TRACE(missing);
        engine::Time::SetTimeScale(1.f);  // the first round ended on the result screen
        Json j = Parsed(MatchSettings{}.ToJson());
        // The hole sits in the middle, where a lost entry would both shorten the match and bring
        // the last rival on too early.
        j["rivals"] =
            Json::array({Json{{"instanceID", quick->GetInstanceID()}}, Json{{"instanceID", missing}},
                         Json{{"instanceID", crack->GetInstanceID()}}});
        j["goalsPerRival"] = 2;
        // Deliberately out of reach: with a list of rivals the target is 3 rivals * 2 goals = 6,
        // and this value must give way to it.
        j["goalsToWin"] = 99;
        savedKeys::matchSettings.Set(engine::DumpJson(j));
        LoadAndPlay();
        ASSERT_EQ(gm->rivals().size(), 3u);
        EXPECT_EQ(gm->watchers.size(), 2u) << "both waiting rivals stand by the pitch";
        // GoalAndPause waits out each celebration before the next goal. Two goals use up the first
        // rival, so the index moves from 0 to 1.
        for (int goal = 1; goal <= 2; ++goal) GoalAndPause(GoalSide::right);
        EXPECT_EQ(gm->goalsToWin, 6);
        EXPECT_EQ(gm->curRivalIndex, 1);
        EXPECT_FALSE(gm->rivalFit()) << "the missing rival plays as the scene's default rival";
        EXPECT_NE(gm->Rival(), nullptr);
        // Goals three and four use up the missing rival as they would a real one, which brings on
        // index 2.
        for (int goal = 3; goal <= 4; ++goal) GoalAndPause(GoalSide::right);
        EXPECT_EQ(gm->curRivalIndex, 2);
        ASSERT_TRUE(gm->rivalFit());
        EXPECT_EQ(gm->rivalFit()->uid, "rival_crack");
        EXPECT_FALSE(Ui().isPostMatchShown) << "4-0 is not the end";
        for (int goal = 5; goal <= 6; ++goal) GoalAndPause(GoalSide::right);
        EXPECT_TRUE(Ui().isPostMatchShown);
        EXPECT_EQ(Ui().shownResult, MatchResult::playerWon);
    }
}

// Needs no world: a summary is a plain value filled from two scores.
TEST(MatchSummaryTest, ResultFollowsTheScoreAndAbandonAlwaysReportsZeroToThree) {
    struct Case {
        int player, rival;
        MatchResult result;
        const char* winner;
    } cases[] = {{2, 1, MatchResult::playerWon, "player"},
                 {0, 3, MatchResult::rivalWon, "ai"},
                 {1, 1, MatchResult::tie, "tie"}};
    for (const Case& c : cases) {
        MatchSummary s;
        s.SetFinalScore(c.player, c.rival);
        EXPECT_EQ(s.result, c.result);
        EXPECT_EQ(s.winner, c.winner);
    }
    MatchSummary s;
    // A 5-0 lead is set first to prove that abandoning overwrites it: the report says 0-3, and its
    // winner is "abandon" rather than "ai".
    s.SetFinalScore(5, 0);
    s.SetAbandoned();
    EXPECT_EQ(s.ToJson(),
              R"({"matchType":0,"result":1,"storyId":"","winner":"abandon","playerGoals":0,"rivalGoals":3})");
}

}  // namespace
}  // namespace game::test
