// The real "Tutorial" scene, headless: each step ends only on what it asks, robbing the rival by
// running into it always fails, a mistake never strands the lesson, and after the end the key is set,
// "Main" loads and later launches go straight to the menus.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/diagnostics/TutorialBot.h"
#include "game/match/BallController.h"
#include "game/match/JoystickInput.h"
#include "game/match/PlayerController.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/TutorialScene.h"
#include "game/tutorial/StatsManager.h"
#include "game/tutorial/TutorialAI.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialNotifications.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Plays the tutorial lesson as a person would, through the stick, the action button and the OK
// button, and checks when each step opens and what ends it. SetUp builds the scene and fetches the
// lesson, its message panel and the player; RunUntil then steps frames until a condition holds.
// The steps come in the order welcome, completed-step-1, try-to-steal, cant-steal, steal-it,
// full-shot, full-shot-exp and final, and the To... helpers play up to a given step. An open
// series stops the game's time, so a test must close it before play can go on.
class TutorialFlow : public ::testing::Test {
protected:
    // One test calls this again for each of its cases, so it must be repeatable: it clears the
    // preferences, loads the scene afresh and fetches the three references anew. They are fetched
    // after the load because the objects do not exist before it.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(3);
        engine::Layers::Reset();
        engine::Time::SetTimeScale(1.f);
        (void)engine::InstallInterface(world);
        game::RegisterTutorialScene(world);
        world.RegisterScene("Main", [](engine::World& w) { w.CreateGameObject("MainMenu"); });
        world.LoadSceneNow("Tutorial");
        lesson = world.Find("Manager")->GetComponent<game::TutorialManager>();
        panel = world.Find("Manager")->GetComponent<game::TutorialNotifications>();
        player = world.FindWithTag("Player")->GetComponent<game::PlayerController>();
    }
    // Time scale and log quietness are global and outlive the fixture. A test that ends with a
    // series open would otherwise leave time at 0 for the next one.
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        engine::Log::SetQuiet(false);
    }

    void Run(double seconds) { world.Run(seconds); }
    /// Steps frames until done() or seconds pass; whether done() came true.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each step and once more after the last, so one that
        // already holds costs no frame. It runs once per frame, which lets callers steer from
        // inside it.
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            if (done()) return true;
            world.Step(1.0 / 60.0);
        }
        return done();
    }
    [[nodiscard]] bool IsOpen() const { return panel && panel->IsOpen(); }
    [[nodiscard]] std::string Message() const { return panel->messageTxt ? panel->messageTxt->text : ""; }
    /// Presses OK through every message of the open series; the step whose series it was.
    std::string CloseSeries() {
        EXPECT_TRUE(IsOpen());
        // Copied because the panel's reason changes when the next series opens, and the panel
        // itself is gone after the lesson's last OK.
        const std::string step = panel->notificationReason;
        // Stops when the panel closes or another series takes its place, so two series in a row
        // need two calls. IsOpen has to stay ahead of the reason check, as it guards against a
        // panel that no longer exists. The limit of ten clicks keeps a stuck panel from hanging
        // the test.
        for (int i = 0; i < 10 && IsOpen() && panel->notificationReason == step; ++i) {
            panel->okBtn->Click();
            world.Step(1.0 / 60.0);
        }
        return step;
    }
    [[nodiscard]] bool Shown(const engine::Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
    void Stick(float h, float v) { player->GetJoystick()->SetSimulatedValues(h, v); }
    void SteerTo(const Vec3& target) {
        Vec3 d = target - player->transform().position();
        d.y = 0.f;
        const float n = std::sqrt(d.x * d.x + d.z * d.z);
        // Scales the flat direction to length 1, so the stick is pushed fully at any distance: an
        // offset of 3 in x and 4 in z gives 0.6 and 0.8. When practically on the target it leaves
        // the stick as it was, which also avoids dividing by zero.
        if (n > 1e-3f) Stick(d.x / n, d.z / n);
    }
    /// A finger on the action button for hold seconds; false when the button is not shown.
    bool PressAction(double hold = 0.1) {
        if (!Shown(lesson->actionBtn)) return false;
        auto* b = lesson->actionBtn->GetComponent<engine::Button>();
        // Invokes the button's events directly and lets the world run between them, so the hold
        // time is game time that passes for everyone.
        b->onPress.Invoke();
        Run(hold);
        b->onRelease.Invoke();
        return true;
    }
    [[nodiscard]] Vec3 BallPosition() const { return lesson->ballController->transform().position(); }
    /// Comes at the ball from in front of the rival and slides when the foot is near it, until the
    /// player holds it.
    bool SlideForTheBall(double seconds) {
        double nextSlide = 0.0, t = 0.0;
        while (t < seconds && !player->hasBall) {
            SteerTo(game::TutorialBot::ApproachPoint(*player, BallPosition(),
                                                     lesson->ai->transform().position()));
            Vec3 gap = BallPosition() - player->detectorOrigin->position();
            gap.y = 0.f;
            // Measured on the ground from the foot, not from the player's centre. Slides start at
            // least 1.2 s apart by this loop's clock, which does not include the 0.05 s that each
            // press runs.
            if (std::sqrt(gap.x * gap.x + gap.z * gap.z) < 1.6f && t >= nextSlide && !player->isSliding) {
                PressAction(0.05);
                nextSlide = t + 1.2;
            }
            world.Step(1.0 / 60.0);
            t += 1.0 / 60.0;
        }
        return player->hasBall;
    }

    void ToTryToSteal() {
        ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 2.0));
        CloseSeries();
        // The stick keeps its value until it is set again, so one push lasts until the series
        // opens and has to be released afterwards.
        Stick(1.f, 0.f);
        ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 3.0));
        Stick(0.f, 0.f);
        ASSERT_EQ(CloseSeries(), "completed-step-1");
        // This series follows the previous one directly, with no play between them.
        ASSERT_EQ(CloseSeries(), "try-to-steal");
    }
    void ToStealIt() {
        ToTryToSteal();
        ASSERT_TRUE(RunUntil(
            [&] {
                // Steers anew in each frame because the rival's position may change; checkStealTry
                // turns false at the first entry near it.
                SteerTo(lesson->ai->transform().position());
                return !lesson->checkStealTry;
            },
            10.0));
        ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 6.0));
        Stick(0.f, 0.f);
        ASSERT_EQ(CloseSeries(), "cant-steal");
        // PressAction returns false for a hidden button, so this also checks that the button is on
        // show once cant-steal is closed.
        ASSERT_TRUE(PressAction());
        ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 2.0));
        ASSERT_EQ(CloseSeries(), "steal-it");
    }

    engine::World world;
    // Checked: the last OK of the lesson unloads the scene they live in.
    engine::Ref<game::TutorialManager> lesson;
    engine::Ref<game::TutorialNotifications> panel;
    engine::Ref<game::PlayerController> player;
};

TEST_F(TutorialFlow, TheWelcomeOpensOneSecondInWithTheGamePausedAndTheControlsHidden) {
    Run(0.9);
    EXPECT_FALSE(IsOpen());
    Run(0.2);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(panel->notificationReason, "welcome");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(Message(), lesson->welcomeMessages.front());
    for (auto* o : {&lesson->joystick, &lesson->actionBtn, &lesson->ai, &lesson->ball})
        EXPECT_FALSE(Shown(*o));
    // The stick held while the coach speaks moves nothing and counts for nothing.
    Stick(1.f, 0.f);
    // The frames still run while the time scale is 0, so an unchanged position shows that the
    // stick really is ignored.
    const Vec3 at = player->transform().position();
    Run(1.0);
    EXPECT_EQ(player->transform().position(), at);
    // False here because the step is not listening yet; in the next test the same flag is false
    // because the move has been seen.
    EXPECT_FALSE(lesson->checkPlayerMove);
    Stick(0.f, 0.f);
    EXPECT_EQ(CloseSeries(), "welcome");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(Shown(lesson->joystick));
    EXPECT_TRUE(Shown(lesson->joystickHighlight)) << "the control being taught is highlighted";
}

TEST_F(TutorialFlow, MovingEndsTheFirstStepOneAndAHalfSecondsLaterAndNothingElseDoes) {
    ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 2.0));
    CloseSeries();
    Run(3.0);
    EXPECT_FALSE(IsOpen()) << "standing still does not end the step";
    Stick(1.f, 0.f);
    Run(0.25);
    Stick(0.f, 0.f);
    EXPECT_FALSE(lesson->checkPlayerMove);
    // At most 1.35 s since the move began, so nothing may open yet; the next wait reaches 1.85 s
    // and must contain the opening.
    Run(1.1);
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 0.5));
    EXPECT_EQ(panel->notificationReason, "completed-step-1");
}

TEST_F(TutorialFlow, RunningIntoTheRivalNeverWinsTheBallAndOnlyTheFirstEntryCounts) {
    ToTryToSteal();
    EXPECT_TRUE(Shown(lesson->ai));
    EXPECT_FALSE(Shown(lesson->actionBtn)) << "no slide yet: the attempt must fail";
    Run(0.5);
    auto* rival = lesson->ai->GetComponent<game::TutorialAI>();
    EXPECT_TRUE(rival->HasBall());
    Run(2.0);
    EXPECT_TRUE(lesson->checkStealTry) << "not near the rival yet";
    // In and out of the volume and in again, pushing into the rival all the while.
    ASSERT_TRUE(RunUntil(
        [&] {
            SteerTo(lesson->ai->transform().position());
            return !lesson->checkStealTry;
        },
        10.0));
    double sinceEntry = 0.0;
    for (int i = 0; i < 60 * 4; ++i, sinceEntry += 1.0 / 60.0) {
        // The first second walks out of the volume and the other three push back in. Through all
        // four the player may not gain the ball, and the second entry may not bring the series
        // forward.
        if (i < 60)
            Stick(-1.f, 0.f);  // back out
        else
            SteerTo(lesson->ai->transform().position());
        world.Step(1.0 / 60.0);
        ASSERT_FALSE(player->hasBall) << "robbed by running into it at " << sinceEntry << " s";
        ASSERT_FALSE(IsOpen()) << "cant-steal opened early, at " << sinceEntry << " s";
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            SteerTo(lesson->ai->transform().position());
            // Sits inside the condition so that it is checked in every frame of the wait and not
            // just at its end.
            EXPECT_FALSE(player->hasBall);
            return IsOpen();
        },
        1.2));
    EXPECT_EQ(CloseSeries(), "cant-steal");
    Stick(0.f, 0.f);
    // The series came between 4 and 5.2 s after the first entry, so a delay started by the second
    // entry would have run out within these 7 s.
    Run(7.0);
    EXPECT_FALSE(IsOpen()) << "a second entry opened the series again";
}

TEST_F(TutorialFlow, OnlyHoldingTheBallEndsStealItAndAMissedSlideCanBeTriedAgain) {
    ToStealIt();
    EXPECT_TRUE(Shown(lesson->joystick));
    EXPECT_TRUE(Shown(lesson->actionBtn));
    EXPECT_TRUE(Shown(lesson->actionHighlight));
    Run(0.2);
    // Allows 0.2 because the player has been free to move for a few frames since being put back.
    EXPECT_NEAR(player->transform().position().x, lesson->playerResetPoint->position().x, 0.2f);
    EXPECT_TRUE(lesson->ai->GetComponent<game::TutorialAI>()->HasBall());
    // A slide far from the rival: the step waits on.
    ASSERT_TRUE(PressAction());
    Run(3.0);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(lesson->checkForSteal);
    ASSERT_TRUE(SlideForTheBall(20.0));
    EXPECT_FALSE(lesson->checkForSteal);
    Stick(0.f, 0.f);
    // The ball was won in the frame where SlideForTheBall returned, so the series must open
    // between 0.6 and 1.1 s after that.
    Run(0.6);
    EXPECT_FALSE(IsOpen());
    ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 0.5));
    EXPECT_EQ(panel->notificationReason, "full-shot");
}

TEST_F(TutorialFlow, TheFullShotEndsTheLessonSetsTheKeyAndLoadsTheMenusForGood) {
    ToStealIt();
    ASSERT_TRUE(SlideForTheBall(20.0));
    Stick(0.f, 0.f);
    ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 2.0));
    ASSERT_EQ(CloseSeries(), "full-shot");
    EXPECT_FALSE(Shown(lesson->ai));
    EXPECT_FALSE(Shown(lesson->joystick));
    Run(2.0);
    EXPECT_FALSE(IsOpen()) << "waiting for the shot";
    // Holds 0.1 s longer than the charge takes, so the release is a full shot and not one just
    // short of it.
    ASSERT_TRUE(PressAction(player->timeToFullForce + 0.1));
    ASSERT_TRUE(RunUntil([&] { return IsOpen(); }, 1.5));
    ASSERT_EQ(CloseSeries(), "full-shot-exp");
    EXPECT_EQ(game::savedKeys::statsPlayedBefore.Get(), 0) << "set only at the very end";
    // The last OK here unloads the lesson's scene, so lesson, panel and player must not be used
    // below this line.
    ASSERT_EQ(CloseSeries(), "final");
    world.Step(1.0 / 60.0);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    EXPECT_EQ(game::savedKeys::statsPlayedBefore.Get(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // The next launch: the start-up scene goes on to the menus.
    world.RegisterScene("Startup", [](engine::World& w) { game::BuildStartupScene(w, true); });
    // Same world and same preferences, so the key set above is what sends the start-up scene on to
    // "Main".
    world.LoadSceneNow("Startup");
    world.Step(1.0 / 60.0);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
}

TEST_F(TutorialFlow, TheRivalRunsOntoABallStraightAheadButNeverTurnsToOneAside) {
    // The scene holds its rival on the spot; here it is free to run, the lesson out of the way.
    struct Case {
        Vec3 ball;
        bool isReached;
    };
    // The first ball lies straight ahead, the second 4 to the side, so a rival that turned towards
    // the ball would reach both.
    for (const Case& c : {Case{Vec3(1.f, 0.35f, 0.f), true}, Case{Vec3(6.f, 0.35f, 4.f), false}}) {
        // Gives each case a fresh scene, with the rival back at its start and without the ball.
        SetUp();
        // Set before the first frame, so the welcome cannot open and stop time during the 4 s of
        // the chase.
        lesson->startDelay = 1000.f;
        auto* rival = lesson->ai->GetComponent<game::TutorialAI>();
        rival->canMove = true;
        // Replaces the constraints that hold the rival on the spot; rotation stays frozen so that
        // it cannot be knocked out of its facing.
        lesson->ai->GetComponent<engine::Rigidbody>()->SetConstraints(engine::kFreezeRotation);
        lesson->ball->transform().SetPosition(c.ball);
        // Moves the physics body along with the transform, so both agree on where the ball starts.
        if (auto* rb = lesson->ball->GetComponent<engine::Rigidbody>()) rb->SetPosition(c.ball);
        const float z = lesson->ai->transform().position().z;
        EXPECT_EQ(RunUntil([&] { return rival->HasBall(); }, 4.0), c.isReached)
            << c.ball.x << " " << c.ball.z;
        EXPECT_NEAR(lesson->ai->transform().position().z, z, 0.05f) << "it runs only along its facing";
    }
}

TEST_F(TutorialFlow, TheScriptedPersonCompletesTheLessonThroughTheStickAndTheButton) {
    game::AttachTutorialBot(world);
    // The bot plays the whole lesson, so reaching "Main" within 90 s proves that each step can be
    // finished. The message reads the lesson just on failure, when its scene is still loaded.
    ASSERT_TRUE(RunUntil([&] { return world.ActiveSceneName() == "Main"; }, 90.0))
        << "stuck in " << lesson->CurrentStep();
    EXPECT_EQ(game::savedKeys::statsPlayedBefore.Get(), 1);
}

}  // namespace
