// The match display: clock, golden goal, post-match panel and its confirmation, cannot-afford panel,
// pause screen and the controls wired to the footballer. Buttons are clicked by object name.
#include <gtest/gtest.h>

#include <string>

#include "MatchFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/match/MatchSummary.h"
#include "game/match/PauseMenu.h"
#include "game/match/PostMenu.h"
#include "game/match/WidgetJoystick.h"

namespace game::test {
namespace {

// Objects are addressed by their path in the scene. The lookup does not return hidden ones, so a
// null result is how these tests see that a panel is closed. Panels held by pointer, such as the
// match UI, are checked through activeSelf instead.
class DisplayTest : public MatchTest {
protected:
    engine::GameObject* Obj(const std::string& path) { return world.Find(path); }
    /// Clicks the active button at that path; false when there is none.
    bool Click(const std::string& path) {
        // A true result only means that a button was found and clicked. A press that a panel on
        // top swallows still returns true, so tests must check the effect of the press separately.
        engine::GameObject* o = world.Find(path);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!b) return false;
        b->Click();
        return true;
    }
    // Falls back to a marker string when the object is hidden or has no text, so a comparison
    // fails with a readable message instead of dereferencing null.
    std::string TextAt(const std::string& path) {
        engine::GameObject* o = world.Find(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Must run before the match is loaded, because the stored settings are read during the load.
    void Timed(int seconds) {
        MatchSettings s;
        s.isTimed = true;
        s.durationInSeconds = seconds;
        StoreSettings(s);
    }
};

TEST_F(DisplayTest, KeysHoldTheActionButtonAndPauseAsTheScreenButtonsDo) {
    engine::Input& input = world.AddSubsystem<engine::InputSystem>().input();
    LoadAndPlay();
    input.PressKey(engine::Key::Space);
    Frames(2);
    EXPECT_TRUE(PlayerCtl().actionPressed);
    input.ReleaseKey(engine::Key::Space);
    Frames(1);
    EXPECT_FALSE(PlayerCtl().actionPressed);
    auto* pause = manager->GetComponent<PauseMenu>();
    // A tap is a press and release in one call, enough for a toggle. The action key above needs
    // separate press and release calls because the test looks at the state while it is held.
    input.TapKey(engine::Key::Escape);
    Frames(1);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    input.TapKey(engine::Key::Escape);
    Frames(1);
    EXPECT_FALSE(pause->IsPaused());
}

TEST_F(DisplayTest, TheClockCountsDownWholeSecondsAndEndsTheFrameAfterItExpires) {
    Timed(60);
    LoadAndPlay();
    world.Step(kFrame);
    EXPECT_EQ(TextAt("Canvas/MatchUI/TimeTxt"), "60");
    EXPECT_EQ(Timer().previewTimer->text, "60");
    // Stops with close to 30 seconds left, well away from 30.5 and 29.5 where the rounded text
    // would change, so a frame more or less does not matter.
    RunReal(30.0 - 2 * kFrame);
    EXPECT_EQ(TextAt("Canvas/MatchUI/TimeTxt"), "30");
    TimerController& timer = Timer();
    // Steps one frame at a time to stop on the very frame in which the count passes 60. The
    // assertion also bounds the loop: if the timer were switched off early, the count could stop
    // growing and the loop would never finish.
    while (timer.currentTime <= 60.f) {
        ASSERT_TRUE(timer.isTimerOn);
        world.Step(kFrame);
    }
    EXPECT_TRUE(timer.isTimerOn);  // the count has only just passed 60
    // The limit is noticed one frame after it is passed. With the score level, the expiry starts
    // the golden goal phase instead of ending the match.
    world.Step(kFrame);
    EXPECT_FALSE(timer.isTimerOn);
    EXPECT_TRUE(gm->goldenMatch);  // 0-0 at the whistle
}

TEST_F(DisplayTest, TheRemainingTimeIsRoundedHalfToEven) {
    Timed(10);
    LoadAndPlay();
    TimerController& timer = Timer();
    // Halves go to the even neighbour: 0.5 played leaves 9.5 and shows 10, 1.5 leaves 8.5 and
    // shows 8, 9.5 leaves 0.5 and shows 0. The last case is first cut to 2.500 and then shows 2,
    // while rounding 2.5004 directly would give 3.
    const struct {
        float current;
        int shown;
    } cases[] = {{0.f, 10}, {0.5f, 10}, {1.5f, 8},   {2.4f, 8},
                 {9.5f, 0}, {8.5f, 2},  {7.4996f, 2}};  // 2.5004 left reads as 2.500 to the millisecond
    for (const auto& c : cases) {
        // The count is written directly and no frame is run, so only the rounding is under test.
        timer.currentTime = c.current;
        EXPECT_EQ(timer.RemainingSeconds(), c.shown) << c.current;
    }
}

TEST_F(DisplayTest, InTheGoldenGoalPhaseAnExpiredClockNoLongerEndsTheMatch) {
    Timed(10);
    LoadAndPlay();
    // The flag is set by hand, without playing to a draw, to isolate its effect on the timer.
    gm->goldenMatch = true;
    TimerController& timer = Timer();
    // One second past the 10-second limit. Without the flag the next frames would switch the timer
    // off, so 30 frames with it still on show that the expiry is ignored.
    timer.currentTime = 11.f;
    Frames(30);
    EXPECT_TRUE(timer.isTimerOn);
    EXPECT_FALSE(Ui().isPostMatchShown);
}

TEST_F(DisplayTest, ALostSeasonMapMatchOffersTheRestartAndConfirmsBeforeLeaving) {
    MatchSettings s;
    s.matchType = MatchType::storyModeMatch;
    StoreSettings(s);
    LoadAndPlay();
    // The result is handed straight to the UI, so no goals have to be played. A loss in this mode
    // is the combination that brings both the restart button and the confirmation.
    Ui().SetPostMatch(MatchResult::rivalWon, MatchType::storyModeMatch);
    EXPECT_EQ(TextAt("Canvas/PostMatchUI/ResultText"), "PERDISTE");
    EXPECT_FALSE(Ui().matchUI->activeSelf());
    ASSERT_NE(Obj("Canvas/PostMatchUI/PostMatchRestartBtn"), nullptr);
    ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchContinueBtn"));
    // The first press only opens the dialog. Neither the scene load nor the summary may exist
    // until the player has confirmed.
    EXPECT_FALSE(world.IsSceneLoadPending());
    EXPECT_EQ(world.Find("MatchSummary"), nullptr);
    EXPECT_EQ(TextAt("Canvas/ConfirmationUI/Panel/Title"), "¿SEGURO?");
    EXPECT_EQ(TextAt("Canvas/ConfirmationUI/Panel/Body/Text"),
              "SI VAS AL MENÚ TENDRÁS QUE ESPERAR QUE TU JUGADOR RECARGUE SU ENERGÍA");
    // "no" closes the dialog and stays
    ASSERT_TRUE(Click("Canvas/ConfirmationUI/Panel/CancelBtn"));
    // The closed dialog is destroyed rather than hidden, and it is gone once a frame has run.
    world.Step(kFrame);
    EXPECT_EQ(Obj("Canvas/ConfirmationUI"), nullptr);
    EXPECT_FALSE(world.IsSceneLoadPending());
    // "yes" leaves with a summary
    ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchContinueBtn"));
    ASSERT_TRUE(Click("Canvas/ConfirmationUI/Panel/ContinueBtn"));
    EXPECT_TRUE(world.IsSceneLoadPending());
    // The summary is created before the scene changes, since it has to carry the result over into
    // the next scene.
    engine::GameObject* summary = world.Find("MatchSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetComponent<MatchSummary>()->matchType, MatchType::storyModeMatch);
}

TEST_F(DisplayTest, ContinuePressedAgainAndAgainOpensOneDialogThatTakesTheInput) {
    engine::Input& input = world.AddSubsystem<engine::InputSystem>().input();
    // The key answers at the end of this test need the event and UI systems as well as the input.
    // They are added before the match is loaded.
    world.AddSubsystem<engine::EventSystem>(world);
    world.AddSubsystem<engine::UiSystem>(world);
    MatchSettings s;
    s.matchType = MatchType::storyModeMatch;
    StoreSettings(s);
    LoadAndPlay();
    Ui().SetPostMatch(MatchResult::rivalWon, MatchType::storyModeMatch);
    Ui().SetPostMatch(MatchResult::rivalWon, MatchType::storyModeMatch);  // the button holds two listeners
    auto dialogs = [&] {
        // Counts the children by hand because a lookup by path would return a single object and
        // hide a duplicate. Dialogs already marked for destruction are skipped, as they stay in
        // the hierarchy until the frame ends.
        int n = 0;
        for (engine::Transform* t : world.Find("Canvas")->transform().Children())
            n += t->gameObject().name == "ConfirmationUI" && !t->gameObject().IsPendingDestroy();
        return n;
    };
    // A scripted player pressing every frame, by the button and by the action it holds.
    for (int i = 0; i < 30; ++i) {
        // One pass can ask up to three times: twice through the two listeners on the button and
        // once through the action itself. Over 30 frames that makes up to 90 requests, and one
        // dialog must come of them.
        Click("Canvas/PostMatchUI/PostMatchContinueBtn");
        Ui().postMatchContinueAction();
        Frames(1);
    }
    EXPECT_EQ(dialogs(), 1);
    EXPECT_FALSE(world.IsSceneLoadPending());
    // Nothing under the dialog takes a press: the restart would have spent coins.
    auto& coins = AddCoinsDouble();
    coins.coins = 1000;
    EXPECT_TRUE(Click("Canvas/PostMatchUI/PostMatchRestartBtn"));
    EXPECT_EQ(coins.spendCalls, 0);
    // Escape answers the dialog "no" and does not pause the match beneath it.
    input.TapKey(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_FALSE(manager->GetComponent<PauseMenu>()->IsPaused());
    // Asked again, Enter answers with the focused "SÍ" and the match is left once.
    Click("Canvas/PostMatchUI/PostMatchContinueBtn");
    Frames(1);
    EXPECT_EQ(dialogs(), 1);
    input.TapKey(engine::Key::Enter);
    // This single frame handles the key, runs the leave action and completes the change to the new
    // scene.
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    ASSERT_NE(world.Find("MatchSummary"), nullptr);
}

TEST_F(DisplayTest, TheCannotAffordPanelKeepsThePressesFromTheResultUnderIt) {
    MatchSettings s;
    s.matchType = MatchType::storyModeMatch;
    StoreSettings(s);
    AdsDouble ads;
    // The restart does nothing unless an advert service is registered, so the double must be in
    // place before the button is clicked.
    AdService::SetShared(&ads);
    LoadAndPlay();
    auto& coins = AddCoinsDouble();
    Ui().SetPostMatch(MatchResult::rivalWon, MatchType::storyModeMatch);
    ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchRestartBtn"));
    ASSERT_NE(Obj("Canvas/CantAffordUI"), nullptr);
    // Both buttons are still found and clicked, but the panel above them takes the presses. The
    // spend count therefore stays at the 1 from the first click, and the continue button opens no
    // confirmation.
    ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchRestartBtn"));
    ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchContinueBtn"));
    EXPECT_EQ(coins.spendCalls, 1);
    EXPECT_EQ(Obj("Canvas/ConfirmationUI"), nullptr);
    ASSERT_TRUE(Click("Canvas/CantAffordUI/Panel/CantAffordCloseBtn"));
    world.Step(kFrame);
    // With the panel closed the same button works again, and the count moves from 1 to 2. This
    // shows that the block ends with the panel.
    ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchRestartBtn"));
    EXPECT_EQ(coins.spendCalls, 2);
}

TEST_F(DisplayTest, OtherResultsAndModesLeaveAtOnceWithoutTheRestart) {
    // Restart and confirmation need both a loss and the season map mode. The first case has only
    // the loss, the second only the mode, and the third neither.
    const struct {
        MatchResult result;
        MatchType type;
        const char* text;
    } cases[] = {{MatchResult::rivalWon, MatchType::worldCup, "PERDISTE"},
                 {MatchResult::playerWon, MatchType::storyModeMatch, "VICTORIA"},
                 {MatchResult::tie, MatchType::quickMatch, "EMPATE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The framework runs the set-up once per test, so each case rebuilds the world by hand.
        // Otherwise the panel and pending load of one case would leak into the next.
        TearDown();
        SetUp();
        LoadAndPlay();
        Ui().SetPostMatch(c.result, c.type);
        EXPECT_EQ(TextAt("Canvas/PostMatchUI/ResultText"), c.text);
        EXPECT_EQ(Obj("Canvas/PostMatchUI/PostMatchRestartBtn"), nullptr);  // hidden
        ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchContinueBtn"));
        EXPECT_EQ(Obj("Canvas/ConfirmationUI"), nullptr);
        EXPECT_TRUE(world.IsSceneLoadPending());
        EXPECT_NE(world.Find("MatchSummary"), nullptr);
        world.Step(kFrame);  // into "Main"
        // The summary outlives the scene change, so it is removed explicitly. The step after it
        // lets the destruction take place.
        if (auto* s = world.Find("MatchSummary")) world.Destroy(*s);
        world.Step(kFrame);
    }
}

TEST_F(DisplayTest, TheRestartButtonAsksForCoinsAndTheCannotAffordPanelTakesOneAction) {
    MatchSettings s;
    s.matchType = MatchType::storyModeMatch;
    StoreSettings(s);
    AdsDouble ads;
    AdService::SetShared(&ads);
    LoadAndPlay();
    auto& coins = AddCoinsDouble();
    // The restart costs 100 coins, so 10 are not enough: the spend is attempted once, refused, and
    // the balance stays as it was.
    coins.coins = 10;
    Ui().SetPostMatch(MatchResult::rivalWon, MatchType::storyModeMatch);
    ASSERT_TRUE(Click("Canvas/PostMatchUI/PostMatchRestartBtn"));
    EXPECT_EQ(coins.spendCalls, 1);
    EXPECT_EQ(coins.coins, 10);
    ASSERT_NE(Obj("Canvas/CantAffordUI"), nullptr);
    int calls = 0;
    Ui().OpenCantAfford([&] { ++calls; });  // replaces the match's own action
    ASSERT_TRUE(Click("Canvas/CantAffordUI/Panel/CantAffordContinueBtn"));
    EXPECT_EQ(calls, 1);
    // The counter ran and no advert was shown, so the new action took the place of the old one
    // instead of being added to it.
    EXPECT_EQ(ads.adsShown, 0);
    // The panel stays open after its continue button, which is why the close button can still be
    // found. Closing hides it at once, with no frame needed.
    ASSERT_TRUE(Click("Canvas/CantAffordUI/Panel/CantAffordCloseBtn"));
    EXPECT_EQ(Obj("Canvas/CantAffordUI"), nullptr);
}

TEST_F(DisplayTest, LosingFocusPausesAndResumingWhistlesPlayOn) {
    LoadAndPlay();
    // The pause takes effect inside this call. No frame is run before the checks.
    world.SetApplicationFocus(false);
    EXPECT_NE(Obj("Canvas/PausePanel"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    world.SetApplicationFocus(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);  // coming back does not resume by itself
    ASSERT_TRUE(Click("Canvas/PausePanel/ResumeBtn"));
    EXPECT_EQ(Obj("Canvas/PausePanel"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_TRUE(Click("Canvas/MatchUI/PauseBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // the goal pause runs on real time while paused
    ASSERT_TRUE(Click("Canvas/PausePanel/ResumeBtn"));
    gm->OnGoal(GoalSide::right);
    manager->GetComponent<PauseMenu>()->PauseGame();
    // The extra 0.05 seconds makes sure the last frame falls after the end of the celebration. The
    // match UI then returns although the time scale is still 0.
    RunReal(gm->goalCelebDuration + 0.05);
    EXPECT_TRUE(Ui().matchUI->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(DisplayTest, ResumingDuringTheIntroductionKeepsTheGameFrozen) {
    // Loads without playing through to the kick-off, so the match is still in its introduction
    // when the focus is lost.
    Load();
    world.Step(kFrame);
    world.SetApplicationFocus(false);
    ASSERT_TRUE(Click("Canvas/PausePanel/ResumeBtn"));
    // Resuming must not force the scale to 1 here, or play would begin under the introduction.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(Cams().prematchAnimation);
}

TEST_F(DisplayTest, AbandoningFromThePauseLeavesAsLost) {
    LoadAndPlay();
    manager->GetComponent<PauseMenu>()->PauseGame();
    ASSERT_TRUE(Click("Canvas/PausePanel/AbandonBtn"));
    EXPECT_TRUE(world.IsSceneLoadPending());
    engine::GameObject* summary = world.Find("MatchSummary");
    ASSERT_NE(summary, nullptr);
    // Abandoning has its own winner value, so whoever reads the summary can tell it from a match
    // lost on the pitch.
    EXPECT_EQ(summary->GetComponent<MatchSummary>()->winner, "abandon");
}

TEST_F(DisplayTest, TheControlsDriveThePlayersFootballer) {
    LoadAndPlay();
    PlayerController& pc = PlayerCtl();
    ASSERT_NE(dynamic_cast<WidgetJoystick*>(pc.GetJoystick()), nullptr);
    auto* action = Obj("Canvas/MatchUI/ActionBtn")->GetComponent<engine::Button>();
    // Press and release are invoked separately because a click has no held state, and the
    // footballer reads the button as held between the two events.
    action->onPress.Invoke();
    EXPECT_TRUE(pc.actionPressed);
    action->onRelease.Invoke();
    EXPECT_FALSE(pc.actionPressed);
    // the control groups follow possession
    Ball().AttachBall(*Player().transform().Find("Foot"));
    // Gives the footballer time to notice the ball at the foot, after which the control groups are
    // switched.
    Frames(2);
    EXPECT_NE(Obj("Canvas/MatchUI/ActionBtn/OffensiveControls"), nullptr);
    EXPECT_EQ(Obj("Canvas/MatchUI/ActionBtn/DefensiveControls"), nullptr);
    // charging with the ball shows and fills the strength bar in front of the footballer
    action->onPress.Invoke();
    RunReal(0.5);
    engine::GameObject* bar = world.Find("StrengthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->transform().Find("Fill")->localScale().x, 0.3f);
    EXPECT_NEAR(bar->transform().position().z, Player().transform().position().z + pc.barZOffset, 1e-3f);
    action->onRelease.Invoke();
    // Releasing removes the bar immediately, without waiting for a frame.
    EXPECT_EQ(world.Find("StrengthBar"), nullptr);
    // the stick moves the footballer through the widget
    pc.GetJoystick()->SetSimulatedValues(0.f, 1.f);
    EXPECT_FLOAT_EQ(pc.GetJoystick()->Vertical(), 1.f);
    EXPECT_TRUE(pc.GetJoystick()->IsDragging());
    // The handle on the screen and the footballer's input are reset by separate calls, and
    // afterwards the stick no longer counts as dragged.
    Ui().ResetHandlePosition();
    pc.ResetJoystickInput();
    EXPECT_FALSE(pc.GetJoystick()->IsDragging());
}

TEST_F(DisplayTest, ThePostMenuShowsTheFinalScoreAndItsVerdict) {
    LoadAndPlay();
    PostMenu& menu = *manager->GetComponent<PostMenu>();
    const struct {
        int player, rival;
        const char* verdict;
    } cases[] = {{3, 1, "¡VICTORIA!"}, {2, 2, "EMPATE"}, {0, 4, "DERROTA"}};
    for (const auto& c : cases) {
        // The same panel is activated again for each score, so every pass also checks that the
        // texts of the previous one are overwritten.
        menu.ActivatePanel(c.player, c.rival);
        EXPECT_EQ(TextAt("Canvas/PostMenuPanel/FinalScore"),
                  std::to_string(c.player) + "-" + std::to_string(c.rival));
        EXPECT_EQ(TextAt("Canvas/PostMenuPanel/ResultText"), c.verdict);
    }
    EXPECT_TRUE(Cams().postCamera->activeSelf());
    EXPECT_FALSE(Cams().mainCamera->activeSelf());
    EXPECT_FALSE(Ui().matchUI->activeSelf());
}

TEST_F(DisplayTest, TheScoresReachTheScreenTexts) {
    LoadAndPlay();
    gm->OnGoal(GoalSide::right);
    world.Step(kFrame);
    EXPECT_EQ(TextAt("Canvas/GoalPanel/PlayerScore"), "1");
    EXPECT_EQ(TextAt("Canvas/GoalPanel/RivalScore"), "0");
    // The running score is read only after the celebration, when the match UI is visible again and
    // the lookup can find its text.
    RunReal(gm->goalCelebDuration + 0.05);
    EXPECT_EQ(TextAt("Canvas/MatchUI/GlobalScore"), "1-0");
}

}  // namespace
}  // namespace game::test
