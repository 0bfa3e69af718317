/*
 * Runs whole matches through their manager and checks how they are set up, scored, ended,
 * restarted and abandoned. A match is described before loading, by settings stored as JSON, by a
 * carrier object in the world, or by neither, in which case the scene's own values apply. Goals
 * are then reported to the manager directly, and the effects are read from the manager, the
 * footballers, the clock and the UI. The tests also follow what outlives a scene: the stored
 * settings, the summary object and the shared advert service.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchSummary.h"

namespace game::test {
namespace {

class GameManagerTest : public MatchTest {
protected:
    // The fallback tells a key that was never written from one that was written and then cleared.
    std::string Key() { return engine::PlayerPrefs::GetString(savedKeys::matchSettings.Name(), "<absent>"); }
    std::string ScoreText() {
        return world.Find("Canvas/MatchUI/GlobalScore")->GetComponent<engine::Text>()->text;
    }
};

TEST_F(GameManagerTest, AJsonDescriptionIsUsedOnceAndARestartStoresItAgain) {
    MatchSettings s;
    s.matchType = MatchType::quickMatch;
    s.storyID = "quick";
    s.goalsToWin = 4;
    s.playerStartGoals = 1;
    s.rival = Rival("rival_regular");
    s.rivalDifficulty = RivalDifficulty::bad;
    StoreSettings(s);
    LoadAndPlay();
    // Loading consumes the stored description, so a later match cannot pick it up by accident.
    EXPECT_EQ(Key(), "");
    EXPECT_EQ(gm->matchType(), MatchType::quickMatch);
    EXPECT_EQ(gm->goalsToWin, 4);
    EXPECT_EQ(gm->playerGoals, 1);
    EXPECT_EQ(ScoreText(), "1-0");
    ASSERT_TRUE(gm->rivalFit());
    EXPECT_EQ(gm->rivalFit()->uid, "rival_regular");
    EXPECT_FLOAT_EQ(RivalCtl().accuracy, 0.75f);  // the template's own stats win over rivalDifficulty

    // The restart copy drops the outfit, tuning and difficulty members.
    MatchSettings kept = s;
    kept.rivalDifficulty = RivalDifficulty::none;
    EXPECT_EQ(gm->currentMatchJSON, kept.ToJson());

    gm->RestartMatch();
    // The description is written back before the scene is reloaded, because the new manager reads
    // it during its own start.
    EXPECT_EQ(Key(), kept.ToJson());
    EXPECT_TRUE(world.IsSceneLoadPending());
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Playfield");
    // The old manager went away with its scene, so the pointer must be fetched again before it is
    // used.
    gm = world.Find("Manager")->GetComponent<GameManager>();
    Frames(1);
    EXPECT_EQ(Key(), "");
    EXPECT_EQ(gm->goalsToWin, 4);
}

TEST_F(GameManagerTest, AnUnreadableDescriptionPlaysTheScenesOwnMatchAndIsCleared) {
    // A string where a number is expected makes the whole description unusable.
    savedKeys::matchSettings.Set(R"({"goalsToWin":"lots"})");
    // Capturing has to begin before the load, as that is when the message is written.
    engine::LogCapture log;
    LoadAndPlay();
    EXPECT_EQ(Key(), "");
    EXPECT_TRUE(log.Contains("wrong type"));
    EXPECT_EQ(gm->goalsToWin, 2);
    EXPECT_FALSE(gm->isTimed);
    EXPECT_TRUE(gm->currentMatchJSON.empty());
    EXPECT_TRUE(gm->Rival());
    gm->RestartMatch();
    // No usable description was kept, so there is nothing to restart from and the call has no
    // effect.
    EXPECT_FALSE(world.IsSceneLoadPending());
}

TEST_F(GameManagerTest, ADefinitionIsAppliedAfterTheJsonAndDestroyed) {
    MatchSettings s;
    s.goalsToWin = 7;
    s.isTimed = true;
    s.durationInSeconds = 45;
    StoreSettings(s);
    // Sets some of the same members as the JSON with other values. Goals to win goes from 7 to 3,
    // which shows that the definition is applied second.
    MatchScriptable def;
    def.matchType = MatchType::worldCup;
    def.storyId = "wc";
    def.goalsToWin = 3;
    def.aiStartGoals = 1;
    def.fixedWinner = "";
    def.rival = Rival("rival_crack");
    def.localFlag = "flag-ar";
    def.visitingFlag = "flag-br";
    CreateMatchCarrier(world, def);
    LoadAndPlay();
    Frames(1);
    EXPECT_FALSE(world.Find("MatchScriptable"));
    EXPECT_EQ(gm->matchType(), MatchType::worldCup);
    EXPECT_EQ(gm->goalsToWin, 3);
    EXPECT_EQ(gm->rivalGoals, 1);
    EXPECT_TRUE(gm->isTimed);  // from the JSON; the definition is untimed but does not undo it
    EXPECT_EQ(gm->rivalFit()->uid, "rival_crack");
    EXPECT_FLOAT_EQ(RivalCtl().GetMoveSpeed(), RivalCtl().staticSpeed);  // goat
    EXPECT_TRUE(world.Find("Canvas/MatchUI/Flags")->activeSelf());
    EXPECT_EQ(world.Find("Canvas/MatchUI/Flags/FlagLocal/Image")->GetComponent<engine::Image>()->sprite.name,
              "flag-ar");
    MatchSettings kept;
    kept.matchType = MatchType::worldCup;
    kept.storyID = "wc";
    kept.goalsToWin = 3;
    kept.rivalStartGoals = 1;
    // The restart copy follows the definition and not the mixture being played: it holds 10
    // seconds instead of the JSON's 45, and it is not marked as timed although this match is.
    kept.durationInSeconds = 10;
    kept.rival = def.rival;
    EXPECT_EQ(gm->currentMatchJSON, kept.ToJson());
}

TEST_F(GameManagerTest, AFixedWinnerAiGivesTheRivalTheUpperHand) {
    MatchScriptable def;
    def.fixedWinner = "AI";
    def.rival = Rival("rival_torpe");
    CreateMatchCarrier(world, def);
    LoadAndPlay();
    // The value is kept in lower case, so its spelling in the definition does not matter.
    EXPECT_EQ(gm->fixedWinner(), "ai");
    EXPECT_TRUE(PlayerCtl().activeInaccuracy);
    EXPECT_FLOAT_EQ(RivalCtl().accuracy, 1.f);
    EXPECT_FLOAT_EQ(PlayerCtl().GetSpeed(), 0.75f * 6.f);  // 0.75 × the bad preset's speed, before goat
}

TEST_F(GameManagerTest, EachSideScoresResetsAndResumesAfterTheRealTimePauseEvenFrozen) {
    // A goal on the left counts for the rival. One on the right, or with no side given, counts for
    // the player, and the side also decides where the ball is put.
    struct Case {
        GoalSide side;
        int player, rival;
        const char* ballSpot;  // object whose position the ball takes; "" = kick-off spot
    } cases[] = {{GoalSide::left, 0, 1, "BallResetPlayer"},
                 {GoalSide::right, 1, 0, "BallResetRival"},
                 {GoalSide::none, 1, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        TearDown();
        SetUp();
        LoadAndPlay();
        Frames(2);
        // Both footballers are moved away from their kick-off places and the ball is held at a
        // foot. The checks after the goal can then tell a real reset from positions that never
        // changed.
        Player().transform().SetPosition({3.f, 1.5f, 5.f});
        gm->Rival()->SetPosition({-8.f, 1.5f, -5.f});
        Ball().AttachBall(*Player().transform().Find("Foot"));
        gm->OnGoal(c.side);
        EXPECT_EQ(gm->playerGoals, c.player);
        EXPECT_EQ(gm->rivalGoals, c.rival);
        EXPECT_FALSE(Ball().AttachedObject());
        const engine::Vec3 ball = world.FindWithTag("Ball")->transform().position();
        if (std::string(c.ballSpot).empty())
            EXPECT_EQ(ball, gm->initBallPosition);
        else
            EXPECT_NEAR(ball.x, world.Find(c.ballSpot)->transform().position().x, 1e-4);
        EXPECT_EQ(Player().transform().position(), engine::Vec3(-6.f, 1.5f, 0.f));
        EXPECT_NEAR(Player().transform().eulerAngles().y, 90.f, 1e-3);
        EXPECT_EQ(gm->Rival()->position(), engine::Vec3(6.f, 1.5f, 0.f));
        EXPECT_NEAR(gm->Rival()->eulerAngles().y, 270.f, 1e-3);
        EXPECT_FALSE(PlayerCtl().canMove);
        EXPECT_TRUE(Ui().goalPanel->activeSelf());
        EXPECT_TRUE(Cams().scorerCam->activeSelf());

        engine::Time::SetTimeScale(0.f);  // the pause screen does not hold the goal pause
        // Brackets the 2-second pause: at 1.9 seconds the player is still locked and at 2.1 free
        // again. Simulated time stands still throughout, so the pause must be counting real time.
        RunReal(1.9);
        EXPECT_FALSE(PlayerCtl().canMove);
        RunReal(0.2);
        EXPECT_TRUE(PlayerCtl().canMove);
        EXPECT_TRUE(RivalCtl().canMove);
        EXPECT_TRUE(Ui().matchUI->activeSelf());
        EXPECT_FALSE(Ui().goalPanel->activeSelf());
        EXPECT_TRUE(Cams().mainCamera->activeSelf());
    }
}

TEST_F(GameManagerTest, AnUntimedMatchEndsWhenASideReachesTheGoals) {
    LoadAndPlay();
    // With no description stored, the scene's own target of 2 goals applies. The first goal leaves
    // the match running and the second ends it.
    GoalAndPause(GoalSide::right);
    EXPECT_FALSE(Ui().isPostMatchShown);
    GoalAndPause(GoalSide::right);
    EXPECT_TRUE(Ui().isPostMatchShown);
    EXPECT_EQ(Ui().shownResult, MatchResult::playerWon);
    EXPECT_TRUE(PlayerCtl().stayStill);
    EXPECT_FALSE(PlayerCtl().canMove);
    EXPECT_TRUE(Cams().postCamera->activeSelf());
    ASSERT_TRUE(Ui().postMatchContinueAction);
    Ui().postMatchContinueAction();
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    auto* summary = world.Find("MatchSummary")->GetComponent<MatchSummary>();
    EXPECT_EQ(summary->winner, "player");
    EXPECT_EQ(summary->playerGoals, 2);
}

TEST_F(GameManagerTest, ATimedMatchIgnoresGoalsToWinAndEndsByTheClock) {
    MatchSettings s;
    s.isTimed = true;
    s.durationInSeconds = 20;
    // A target of 1 would end an untimed match at the first goal, yet two goals are scored here
    // and play goes on.
    s.goalsToWin = 1;
    StoreSettings(s);
    LoadAndPlay();
    EXPECT_TRUE(Timer().isTimerOn);
    GoalAndPause(GoalSide::right);
    GoalAndPause(GoalSide::right);
    EXPECT_FALSE(Ui().isPostMatchShown);
    EXPECT_TRUE(PlayerCtl().canMove);
    EXPECT_NEAR(Timer().currentTime, 0.f, 0.2f);  // the clock stood still in the pauses
    // Stops just short of the 20 seconds, and the next 0.2 seconds carry the clock over the limit.
    RunReal(19.9);
    EXPECT_FALSE(Ui().isPostMatchShown);
    RunReal(0.2);
    EXPECT_TRUE(Ui().isPostMatchShown);
    EXPECT_EQ(Ui().shownResult, MatchResult::playerWon);
}

TEST_F(GameManagerTest, LoseMatchRunsTheClockOutWithTheRivalAhead) {
    MatchSettings s;
    s.isTimed = true;
    s.playerStartGoals = 2;
    StoreSettings(s);
    LoadAndPlay();
    gm->LoseMatch();
    // Starting from 2-0, the rival is lifted to 5, ahead of the player's goals.
    EXPECT_EQ(gm->rivalGoals, 5);
    // The match is not ended inside the call. The timer needs a few frames to find the clock
    // expired and report the result.
    Frames(3);
    EXPECT_TRUE(Ui().isPostMatchShown);
    EXPECT_EQ(Ui().shownResult, MatchResult::rivalWon);
}

TEST_F(GameManagerTest, ATimedDrawGoesToGoldenGoalAndTheNextGoalDecides) {
    for (GoalSide decider : {GoalSide::left, GoalSide::right}) {
        SCOPED_TRACE(int(decider));
        TearDown();
        SetUp();
        MatchSettings s;
        s.isTimed = true;
        s.durationInSeconds = 10;
        s.playerStartGoals = 1;
        s.rivalStartGoals = 1;
        StoreSettings(s);
        LoadAndPlay();
        RunReal(10.1);
        EXPECT_TRUE(gm->goldenMatch);
        EXPECT_FALSE(Ui().isPostMatchShown);
        EXPECT_TRUE(Ui().goldenGoalText->activeSelf());
        EXPECT_FALSE(PlayerCtl().canMove);
        // The steps of the golden goal announcement add up to 1.5 seconds. The last 0.05 is a
        // margin for the frame in which play resumes.
        RunReal(0.2 + 1.0 + 0.3 + 0.05);
        EXPECT_TRUE(PlayerCtl().canMove);
        EXPECT_FALSE(PlayerCtl().stayStill);
        EXPECT_TRUE(Ui().goldenBadge->activeSelf());
        EXPECT_FALSE(gm->isTimed);
        // The match turns into an untimed one with the target one above the level score: from 1-1
        // the next goal makes 2 and decides it.
        EXPECT_EQ(gm->goalsToWin, 2);
        RivalCtl().SetStayStill(true);  // this test scores the deciding goal itself
        RunReal(5.0);                   // an expired clock no longer ends the match
        EXPECT_FALSE(Ui().isPostMatchShown);
        GoalAndPause(decider);
        EXPECT_TRUE(Ui().isPostMatchShown);
        EXPECT_EQ(Ui().shownResult,
                  decider == GoalSide::left ? MatchResult::rivalWon : MatchResult::playerWon);
    }
}

TEST_F(GameManagerTest, ThreeRivalsComeOnInTurnAtTwoAndFourGoals) {
    MatchSettings s;
    s.rivals = {Rival("rival_rapido"), Rival("rival_regular"), Rival("rival_crack")};
    s.goalsPerRival = 2;
    // This target is replaced: three rivals at 2 goals each make 6, the value checked after the
    // first goal.
    s.goalsToWin = 99;
    StoreSettings(s);
    LoadAndPlay();
    // The two rivals not yet playing wait beside the pitch, and each leaves the watchers when it
    // comes on.
    ASSERT_EQ(gm->watchers.size(), 2u);
    EXPECT_EQ(gm->watchers[0]->transform().position(), engine::Vec3(22.f, 1.5f, 14.f));
    EXPECT_EQ(gm->rivalFit()->uid, "rival_rapido");
    // A Ref turns false when its object is destroyed, so it can be tested after the change of
    // rival, where a raw pointer would dangle.
    engine::Ref<engine::Transform> first = gm->Rival();

    GoalAndPause(GoalSide::right);  // 1-0
    EXPECT_EQ(gm->goalsToWin, 6);
    EXPECT_EQ(gm->curRivalIndex, 0);
    GoalAndPause(GoalSide::right);  // 2-0: the second rival
    EXPECT_EQ(gm->curRivalIndex, 1);
    EXPECT_EQ(gm->rivalFit()->uid, "rival_regular");
    EXPECT_FALSE(first);
    EXPECT_NE(gm->Rival(), nullptr);
    EXPECT_FALSE(gm->watchers[0]);
    EXPECT_TRUE(gm->watchers[1]);
    GoalAndPause(GoalSide::left);  // 2-1
    // Four goals have been scored in total, but the change depends on the player's goals alone,
    // which are still 2.
    GoalAndPause(GoalSide::left);  // 2-2: rival goals change nothing
    EXPECT_EQ(gm->curRivalIndex, 1);
    GoalAndPause(GoalSide::right);  // 3-2
    EXPECT_EQ(gm->curRivalIndex, 1);
    GoalAndPause(GoalSide::right);  // 4-2: the third rival
    EXPECT_EQ(gm->curRivalIndex, 2);
    EXPECT_EQ(gm->rivalFit()->uid, "rival_crack");
    EXPECT_FALSE(gm->watchers[1]);
    GoalAndPause(GoalSide::right);  // 5-2
    EXPECT_FALSE(Ui().isPostMatchShown);
    GoalAndPause(GoalSide::right);  // 6-2: the end
    // Six goals would call for a fourth rival at index 3. The index stays at 2 and the match ends
    // instead.
    EXPECT_EQ(gm->curRivalIndex, 2);
    EXPECT_TRUE(Ui().isPostMatchShown);
    EXPECT_EQ(Ui().shownResult, MatchResult::playerWon);
}

TEST_F(GameManagerTest, AbandoningAtFiveNilReportsNilThreeLost) {
    MatchSettings s;
    s.matchType = MatchType::storyModeMatch;
    s.storyID = "7";
    s.playerStartGoals = 5;
    s.goalsToWin = 10;
    StoreSettings(s);
    auto* ads = new AdsDouble;
    AdService::SetShared(ads);
    LoadAndPlay();
    gm->AbandonMatch();
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    auto* summaries = world.Find("MatchSummary");
    ASSERT_TRUE(summaries);
    auto* summary = summaries->GetComponent<MatchSummary>();
    EXPECT_EQ(summary->matchType, MatchType::storyModeMatch);
    EXPECT_EQ(summary->storyId, "7");
    EXPECT_EQ(summary->winner, "abandon");
    EXPECT_EQ(summary->result, MatchResult::rivalWon);
    // The goals really scored are dropped: a 5-0 lead is reported as a 0-3 defeat.
    EXPECT_EQ(summary->playerGoals, 0);
    EXPECT_EQ(summary->rivalGoals, 3);
    EXPECT_EQ(world.FindObjectsOfType<MatchSummary>().size(), 1u);
    EXPECT_EQ(ads->playCounts, 1);
    EXPECT_EQ(ads->checks, 1);
    // The shared pointer is cleared before the double is deleted, so the service never points to
    // freed memory.
    AdService::SetShared(nullptr);
    delete ads;
}

TEST_F(GameManagerTest, APaidRestartShortOfCoinsOffersTheAdvertAndSpendsNothing) {
    MatchSettings s;
    s.goalsToWin = 5;
    StoreSettings(s);
    AdsDouble ads;
    AdService::SetShared(&ads);
    Load();
    auto& coins = AddCoinsDouble();
    // One coin short of the price of 100, the closest balance that must still be refused.
    coins.coins = 99;
    world.Step(kFrame);
    gm->RestartWithCoins();
    EXPECT_EQ(coins.coins, 99);
    EXPECT_TRUE(Ui().cantAffordUI->activeSelf());
    EXPECT_FALSE(world.IsSceneLoadPending());
    ASSERT_TRUE(Ui().cantAffordContinueAction);
    Ui().cantAffordContinueAction();
    EXPECT_EQ(ads.adsShown, 1);
    EXPECT_FALSE(world.IsSceneLoadPending());
    // The advert only stores its reward callback, and the test calls it to play the part of a
    // finished advert. Until then no restart may be requested.
    ads.pendingReward();
    EXPECT_TRUE(world.IsSceneLoadPending());
    EXPECT_EQ(Key(), gm->currentMatchJSON);
}

TEST_F(GameManagerTest, APaidRestartWithEnoughCoinsRestartsAtOnceAndNeedsBothServices) {
    MatchSettings s;
    StoreSettings(s);
    Load();
    auto& coins = AddCoinsDouble();
    coins.coins = 150;
    world.Step(kFrame);
    // The coins would be enough, but without an advert service the method stops before it tries to
    // spend.
    gm->RestartWithCoins();  // no advert manager: nothing
    EXPECT_EQ(coins.spendCalls, 0);
    EXPECT_FALSE(world.IsSceneLoadPending());
    AdsDouble ads;
    AdService::SetShared(&ads);
    gm->RestartWithCoins();
    // The price of 100 is taken from 150, and the restart follows without the cannot-afford panel.
    EXPECT_EQ(coins.coins, 50);
    EXPECT_TRUE(world.IsSceneLoadPending());
    EXPECT_FALSE(Ui().cantAffordUI->activeSelf());
}

TEST_F(GameManagerTest, ControlGroupsFollowPossession) {
    LoadAndPlay();
    // Both groups are held by pointer because one of them is hidden at any check, and a lookup by
    // path would not find it.
    engine::GameObject* offensive = gm->offensiveControls.get();
    engine::GameObject* defensive = gm->defensiveControls.get();
    ASSERT_TRUE(offensive && defensive);
    EXPECT_FALSE(offensive->activeSelf());
    EXPECT_TRUE(defensive->activeSelf());
    Ball().AttachBall(*Player().transform().Find("Foot"));
    Frames(1);
    EXPECT_TRUE(PlayerCtl().hasBall);
    EXPECT_TRUE(offensive->activeSelf());
    EXPECT_FALSE(defensive->activeSelf());
}

TEST_F(GameManagerTest, AddGoalCountsByTagOnly) {
    LoadAndPlay();
    // The tag names the goal that was hit, so the point goes to the opposite side. One hit on the
    // player's goal and two on the rival's make 2-1, and an unknown tag is ignored.
    gm->AddGoal("PlayerGoal");
    gm->AddGoal("RivalGoal");
    gm->AddGoal("RivalGoal");
    gm->AddGoal("Other");
    EXPECT_EQ(gm->playerGoals, 2);
    EXPECT_EQ(gm->rivalGoals, 1);
    EXPECT_EQ(ScoreText(), "2-1");
    // This call only counts. Unlike OnGoal it starts no celebration and does not lock the
    // footballers.
    EXPECT_TRUE(PlayerCtl().canMove);
}

}  // namespace
}  // namespace game::test
