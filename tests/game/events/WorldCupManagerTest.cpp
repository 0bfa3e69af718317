// The World Cup headless on the shipped teams: the end of the event to the minute, the saved team
// lists, qualifying and group outcomes at their edges, the knock-out draw, every award once, a
// restart, and saves that are damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/collection/InventoryManager.h"
#include "game/events/TeamCatalogue.h"
#include "game/events/WorldCupManager.h"
#include "game/events/WorldCupSettings.h"
#include "game/events/WorldCupTeams.h"
#include "game/save/SavedKeys.h"
#include "game/story/RewardManager.h"
#include "game/support/MenuTestWorld.h"

namespace game {
namespace {

// One object carries the inventory, the rewards and the World Cup manager, wired to the shipped
// teams, a settable clock and a result notice. Tests choose a team, hand in results through Play
// and read the outcome from the manager and from the saved keys, which is where the tournament's
// progress lives.
class WorldCupTest : public testing::MenuWorldTest {
protected:
    WorldCupTest() {
        engine::Random::Seed(22);
        // PlayMatch asks for this scene, but no match is played here: the scene is empty and the
        // result is handed in directly.
        world.RegisterScene("Playfield", [](engine::World&) {});
        savedKeys::worldCupPlayedInitialAnimation.Set(1);
        manager = &world.CreateGameObject("Manager");
        inventory = &AddInventoryComponents(*manager);
        rewards = &manager->AddComponent<RewardManager>();
        wc = &manager->AddComponent<WorldCupManager>();
        // Read day first, so 2 January. The clock starts at noon on 1 January, which leaves the
        // event open for twelve hours unless a test moves it.
        wc->dateLimit = "02/01/2023";
        wc->clock = [this] { return now; };
        wc->reopenPanel = [this] { ++reopened; };
        std::vector<engine::Ref<TeamScriptable>>* groups[] = {&wc->group1, &wc->group2, &wc->group3,
                                                              &wc->group4, &wc->group5, &wc->group6,
                                                              &wc->group7, &wc->group8};
        for (TeamScriptable* t : EnsureTeamTemplates(world, TeamCatalogue::Shared())) {
            wc->teams.emplace_back(t);
            // Groups are numbered from 1 and the array from 0: a team of group 5 goes to
            // groups[4], which is group5. Each template must carry a group from 1 to 8.
            groups[t->group - 1]->emplace_back(t);
        }
        notice = &engine::CreateUiCanvas(world, "RoundCompletedNot").gameObject();
        engine::GameObject& box = engine::CreateUiElement(world, "Panel", notice->transform()).gameObject();
        resultTxt = &engine::CreateUiText(world, "ResultTxt", box.transform(), "");
        subResultTxt = &engine::CreateUiText(world, "SubResultTxt", box.transform(), "");
        // Starts hidden, so a test that finds it active knows the manager showed it.
        notice->SetActive(false);
        wc->roundCompletedNot = notice;
        // Stepped last, so whatever the components do in their first frame finds the teams, the
        // date and the notice in place.
        Frames(1);
    }

    // Confirming does more than store the team: it also draws the knock-out field and the rival of
    // each knock-out stage, so tests can read those right after this call.
    void Choose(const std::string& id) {
        wc->PreSelectTeam(id, nullptr);
        wc->ConfirmTeamSelection();
    }
    /// Plays the current stage's next match to that result.
    void Play(MatchResult result) {
        const std::string before = savedKeys::worldCupLastMatch.Get();
        // Starting the match saves the rival's id under worldCupLastMatch, which is how the tests
        // learn whom the player met and whether a match began at all.
        wc->PlayMatch();
        ASSERT_NE(savedKeys::worldCupLastMatch.Get(), "") << "no match started";
        wc->OnMatchEnded(result, "");
        (void)before;
    }
    // Gets to a stage from 1 to 5 by winning everything. Qualifying takes seven wins and the group
    // two, and each of those stages is left through TryNextStage; from stage 2 a win moves on by
    // itself. Stage 4 therefore takes 7 + 2 + 2 = 11 matches. It chooses the team itself, so the
    // tournament must be fresh or just reset.
    void ReachStage(int stage) {
        Choose("ARG");
        for (int i = 0; i < 7; ++i) Play(MatchResult::playerWon);
        wc->TryNextStage();
        if (stage == 1) return;
        Play(MatchResult::playerWon);
        Play(MatchResult::playerWon);
        wc->TryNextStage();
        while (wc->GetCurrentStage() < stage) Play(MatchResult::playerWon);
    }
    int Packs(PackType t) const { return savedKeys::Packs(t).Get(); }

    LocalDateTime now{2023, 1, 1, 12, 0, 0};
    // How often the manager asked for its panel to be opened again.
    int reopened = 0;
    engine::GameObject* manager = nullptr;
    InventoryManager* inventory = nullptr;
    RewardManager* rewards = nullptr;
    WorldCupManager* wc = nullptr;
    engine::GameObject* notice = nullptr;
    engine::Text* resultTxt = nullptr;
    engine::Text* subResultTxt = nullptr;
};

TEST_F(WorldCupTest, TheEventIsOpenUntilMidnightOfTheLimitDayAndNoMatchStartsAfter) {
    Choose("ARG");
    // One minute before and one minute after the limit, which falls at 00:00 on 2 January: that
    // day itself is already outside the event.
    now = {2023, 1, 1, 23, 59, 0};
    EXPECT_TRUE(wc->IsWorldCupActive());
    wc->PlayMatch();
    EXPECT_NE(savedKeys::worldCupLastMatch.Get(), "");
    // Cleared because the match just started left a rival here; only an empty key can show that
    // the next PlayMatch started nothing.
    savedKeys::worldCupLastMatch.Set("");
    now = {2023, 1, 2, 0, 1, 0};
    EXPECT_FALSE(wc->IsWorldCupActive());
    wc->PlayMatch();
    EXPECT_EQ(savedKeys::worldCupLastMatch.Get(), "");
}

TEST_F(WorldCupTest, AnUnreadableLimitKeepsTheEventOpenAndTheShippedLimitIsFarAhead) {
    // Empty, year first, a day February doesn't have, a thirteenth month and a missing year. A
    // limit that can't be read counts as no limit, so a typing mistake can't shut the event.
    for (const char* bad : {"", "2023-01-02", "31/02/2030", "1/13/2030", "02/01"}) {
        wc->dateLimit = bad;
        EXPECT_TRUE(wc->IsWorldCupActive()) << bad;
    }
    const auto shipped = ParseDayFirstDate(WorldCupDateLimit());
    ASSERT_TRUE(shipped.has_value());
    EXPECT_GE(shipped->year, 2030);
    // The order of day and month matters: read the other way round, this would be 1 February.
    EXPECT_EQ(*ParseDayFirstDate("02/01/2023"), (LocalDateTime{2023, 1, 2, 0, 0, 0}));
}

TEST(WorldCupTeamList, SplitsAndAppendsWithoutSignsAtTheEnds) {
    EXPECT_EQ(SplitTeamList("ARG*BRA*FRA"), (std::vector<std::string>{"ARG", "BRA", "FRA"}));
    // An empty text is a list of no teams, not a list with one empty name; appending to it
    // likewise must not put a sign in front.
    EXPECT_TRUE(SplitTeamList("").empty());
    EXPECT_EQ(AppendToTeamList("ARG*BRA*FRA", "ESP"), "ARG*BRA*FRA*ESP");
    EXPECT_EQ(AppendToTeamList("", "ESP"), "ESP");
}

TEST_F(WorldCupTest, ADamagedListReadsUnknownTeamsAsEmptyEntries) {
    // The unknown id keeps its place as a null entry, so the teams after it don't shift. Whoever
    // walks the list has to check for null.
    const auto read = wc->ReadTeamList("ARG*XXX*BRA");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->id, "ARG");
    EXPECT_EQ(read[1], nullptr);
    EXPECT_EQ(read[2]->id, "BRA");
}

// QualyStatus is 0 while undecided, 1 once qualified and 2 once out. The defeat between the sixth
// and seventh win shows that the wins needn't come in a row and that a lost match still counts as
// played, which makes eight.
TEST_F(WorldCupTest, SevenQualifyingWinsQualifyAndPayTheTeamsShirtOnce) {
    Choose("ARG");
    for (int i = 0; i < 6; ++i) Play(MatchResult::playerWon);
    Play(MatchResult::rivalWon);
    EXPECT_EQ(wc->QualyStatus(), 0);
    Play(MatchResult::playerWon);
    EXPECT_EQ(wc->QualyStatus(), 1);
    EXPECT_EQ(wc->GetPlayedMatches(0), 8);
    EXPECT_EQ(SplitTeamList(savedKeys::worldCupPlayedTeamsInQualy.Get()).size(), 8u);
    wc->TryNextStage();
    EXPECT_EQ(wc->GetCurrentStage(), 1);
    ASSERT_TRUE(rewards->IsPresenting());
    EXPECT_EQ(rewards->CurrentReward()->objectId, "shirt-sky-stripes");
    // Dismisses the shirt, so that a reward presented after the second TryNextStage could only be
    // a new one.
    rewards->NextReward();
    wc->TryNextStage();  // at stage 1 with no group wins: nothing more is paid
    EXPECT_FALSE(rewards->IsPresenting());
    // One for each of the eight matches ended; moving to the next stage doesn't ask for the panel.
    EXPECT_EQ(reopened, 8);
}

// Qualifying has ten matches. After 6 wins and 3 others one is left, so seven can still be
// reached; the tie in the tenth leaves it at 6 and settles it. A tie costs as much as a defeat.
TEST_F(WorldCupTest, QualifyingIsLostOnceSevenWinsCanNoLongerBeReached) {
    Choose("ARG");
    for (int i = 0; i < 6; ++i) Play(MatchResult::playerWon);
    for (int i = 0; i < 3; ++i) Play(i == 0 ? MatchResult::tie : MatchResult::rivalWon);
    EXPECT_EQ(wc->QualyStatus(), 0) << "6 wins, 3 defeats: the seventh win is still there";
    Play(MatchResult::tie);
    EXPECT_EQ(wc->QualyStatus(), 2);
    // Being out takes effect only with this call, which closes the tournament at stage 0 instead
    // of moving on.
    wc->TryNextStage();
    EXPECT_TRUE(wc->IsRoundCompleted());
    EXPECT_EQ(wc->GetStageCompleted(), 0);
    EXPECT_FALSE(wc->WonRound());
}

TEST_F(WorldCupTest, GroupOutcomesFollowWinsAndDefeats) {
    struct Case {
        std::vector<MatchResult> results;
        int stageAfter;
        bool ended;
    };
    using R = MatchResult;
    // Two wins go through and two matches without a win end it, whichever comes first. One win and
    // one defeat leave it open, so a third match decides: a win makes two wins, while a tie, a win
    // and a defeat make two matches not won.
    const Case cases[] = {
        {{R::playerWon, R::playerWon}, 2, false},       {{R::rivalWon, R::tie}, 1, true},
        {{R::playerWon, R::rivalWon}, 1, false},        {{R::playerWon, R::rivalWon, R::playerWon}, 2, false},
        {{R::tie, R::playerWon, R::rivalWon}, 1, true},
    };
    for (const Case& c : cases) {
        wc->ResetWorldCup();
        ReachStage(1);
        std::set<std::string> met;
        for (R r : c.results) {
            Play(r);
            met.insert(savedKeys::worldCupLastMatch.Get());
        }
        // The set drops repeated ids, so it is as large as the number of matches only if every
        // rival was different.
        EXPECT_EQ(met.size(), c.results.size()) << "a group rival is met once";
        for (const std::string& id : met)
            EXPECT_EQ(wc->GetTeamByID(id)->group, wc->GetTeamByID("ARG")->group);
        wc->TryNextStage();
        EXPECT_EQ(wc->GetCurrentStage(), c.stageAfter) << c.results.size();
        EXPECT_EQ(wc->IsRoundCompleted(), c.ended) << c.results.size();
    }
}

// The draw is made on choosing the team. Spain is in group 5, so neither it nor its group rivals
// may turn up in the field, and the four opponents must be different teams taken from that field.
TEST_F(WorldCupTest, TheKnockOutFieldAndRivalsComeFromOutsideTheGroupWithoutRepeats) {
    Choose("ESP");
    const auto field = SplitTeamList(savedKeys::worldCupTeamsInRoundOf16.Get());
    ASSERT_EQ(field.size(), 14u);
    EXPECT_EQ(std::set<std::string>(field.begin(), field.end()).size(), 14u);
    for (const std::string& id : field) {
        EXPECT_NE(id, "ESP");
        EXPECT_NE(wc->GetTeamByID(id)->group, 5) << id;
    }
    std::set<std::string> rivals;
    // Stages 2 to 5 are the knock-out rounds, with the semi-final at 4 and the final at 5.
    for (int s = 2; s <= 5; ++s) {
        const std::string id = savedKeys::WorldCupRivalStage(s).Get();
        EXPECT_TRUE(std::find(field.begin(), field.end(), id) != field.end()) << id;
        rivals.insert(id);
    }
    EXPECT_EQ(rivals.size(), 4u);
    EXPECT_EQ(SplitTeamList(savedKeys::worldCupTeamsInQualy.Get()).size(), 10u);
}

TEST_F(WorldCupTest, ATieInAKnockOutRoundEndsTheWorldCupThere) {
    ReachStage(2);
    EXPECT_EQ(wc->GetNextRival()->id, savedKeys::WorldCupRivalStage(2).Get());
    Play(MatchResult::tie);
    EXPECT_EQ(wc->GetStageCompleted(), 2);
    // Going out this early pays no pack; the first one comes with a defeat in the semi-final.
    for (PackType t : allPackTypes) EXPECT_EQ(Packs(t), 0);
    wc->PlayMatch();  // ended: no match starts
    // The key still names the rival of the tied match, so it is emptied before the second attempt
    // to make a new start visible.
    savedKeys::worldCupLastMatch.Set("");
    wc->PlayMatch();
    EXPECT_EQ(savedKeys::worldCupLastMatch.Get(), "");
}

// A lost semi-final, a lost final and a won final each pay one pack of a different kind, and only
// the last adds a title.
TEST_F(WorldCupTest, EachKnockOutAwardIsPaidOnce) {
    struct Case {
        int stage;
        MatchResult result;
        PackType pack;
        int timesWon;
        const char* notice;
        const char* subNotice;
    };
    const Case cases[] = {
        {4, MatchResult::rivalWon, PackType::wc1RandomItems, 0, "¡ELIMINADO!", "LLEGASTE HASTA SEMIS"},
        {5, MatchResult::rivalWon, PackType::wc2RandomItems, 0, "¡ELIMINADO!", "LLEGASTE HASTA FINAL"},
        {5, MatchResult::playerWon, PackType::wc3RandomItems, 1, "¡GANASTE!", "¡GANASTE LA FINAL!"}};
    for (const Case& c : cases) {
        wc->ResetWorldCup();
        // Packs and titles survive ResetWorldCup, so they are zeroed by hand; otherwise the second
        // case would still see the pack of the first.
        for (PackType t : allPackTypes) savedKeys::Packs(t).Set(0);
        savedKeys::worldCupTimesWon.Set(0);
        ReachStage(c.stage);
        ASSERT_EQ(wc->GetCurrentStage(), c.stage);
        Play(c.result);
        wc->OnMatchEnded(c.result, "");  // a second hand-over of the same match pays nothing
        for (PackType t : allPackTypes) EXPECT_EQ(Packs(t), t == c.pack ? 1 : 0) << ToName(t);
        EXPECT_EQ(savedKeys::worldCupTimesWon.Get(), c.timesWon);
        EXPECT_EQ(wc->WonRound(), c.timesWon == 1);
        EXPECT_TRUE(notice->activeSelf());
        EXPECT_EQ(resultTxt->text, c.notice);
        EXPECT_EQ(subResultTxt->text, c.subNotice);
        // Hidden again, so that the next case finds it active only if its own result showed it.
        notice->SetActive(false);
    }
}

TEST_F(WorldCupTest, RestartingClearsTheRoadAndKeepsTheTitlesAndTheQualifyingDraw) {
    ReachStage(5);
    Play(MatchResult::playerWon);
    // Kept to compare after the reset: the ten qualifying rivals stay the same, while the
    // knock-out draw is thrown away and made anew when a team is chosen.
    const std::string qualy = savedKeys::worldCupTeamsInQualy.Get();
    wc->ResetWorldCup();
    EXPECT_EQ(wc->GetSelectedTeam(), nullptr);
    EXPECT_FALSE(wc->IsRoundCompleted());
    EXPECT_EQ(wc->GetCurrentStage(), 0);
    EXPECT_EQ(wc->GetWins(0), 0);
    EXPECT_EQ(savedKeys::worldCupPlayOffRivalsSet.Get(), 0);
    EXPECT_EQ(savedKeys::worldCupTeamsInRoundOf16.Get(), "");
    EXPECT_EQ(savedKeys::WorldCupRivalStage(5).Get(), "");
    EXPECT_EQ(savedKeys::worldCupTimesWon.Get(), 1);
    EXPECT_EQ(savedKeys::worldCupTeamsInQualy.Get(), qualy);
    Choose("BRA");
    EXPECT_EQ(wc->GetSelectedTeam()->id, "BRA");
    // The flag went to 0 with the reset, so 1 here means that choosing a team has drawn the
    // knock-out rivals again.
    EXPECT_EQ(savedKeys::worldCupPlayOffRivalsSet.Get(), 1);
}

// Reading damaged values must not rewrite them. Stage 9 reads as 0 and an id outside the catalogue
// as no team, yet both saved values are still there afterwards.
TEST_F(WorldCupTest, AStageOutOfRangeReadsAsQualifyingAndAnUnknownTeamIsKept) {
    Choose("ARG");
    savedKeys::worldCupStage.Set(9);
    EXPECT_EQ(wc->GetCurrentStage(), 0);
    EXPECT_EQ(savedKeys::worldCupStage.Get(), 9) << "the saved value stays until the player moves on";
    savedKeys::worldCupSelectedTeam.Set("ATL");
    // Refreshing the panel is where a missing team could be written back as empty, so the saved id
    // is checked after it.
    wc->UpdateUI();
    EXPECT_EQ(wc->GetSelectedTeam(), nullptr);
    EXPECT_EQ(savedKeys::worldCupSelectedTeam.Get(), "ATL");
}

}  // namespace
}  // namespace game
