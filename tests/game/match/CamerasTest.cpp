// The frozen introduction, the main camera's follow (bounds, lean, smoothing, several targets) and
// the scorer and post cameras.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/Camera.h"
#include "game/match/CameraMovement.h"
#include "game/match/InGameUIManager.h"

namespace game::test {
namespace {

using engine::Vec3;

// Gives quick access to the main camera and its follow component, and a way to skip the
// introduction for tests that are about play.
class CamerasTest : public MatchTest {
protected:
    engine::GameObject& MainCam() { return *Cams().mainCamera; }
    CameraMovement& Follow() { return *MainCam().GetComponent<CameraMovement>(); }
    /// Past the introduction, on the main camera.
    void Play() {
        Load();
        world.Step(kFrame);
        // Skips the introduction instead of sitting through its four seconds, so follow tests
        // begin with the main camera active.
        Cams().DirectStart();
    }
};

TEST_F(CamerasTest, PlayStartsAboutFourRealSecondsAfterLoadAndNothingMovesBefore) {
    Load();
    // Without a score preview the wait is four seconds; with one it would be longer and the timing
    // below would not hold.
    ASSERT_FALSE(Cams().previewStart);
    // Measured in unscaled time, since game time stands still while the scale is 0.
    const double loaded = engine::Time::unscaledTime();
    const Vec3 ballAt = Ball().transform().position();
    PlayerCtl().SimulateJoystick(true, 1.f, 0.f);  // a held stick must not move anything yet
    const Vec3 playerAt = Player().transform().position();
    world.Step(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(Cams().rivalCamera->activeSelf());
    EXPECT_FALSE(Ui().matchUI->activeSelf());
    bool playerCloseUpSeen = false;
    // The limit of 10 real seconds ends the loop if play never starts, and the timing check below
    // then reports it.
    while (!Cams().prematchAnimation && engine::Time::unscaledTime() - loaded < 10.0) {
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_EQ(Player().transform().position(), playerAt);
        EXPECT_EQ(Ball().transform().position(), ballAt);
        // Counts only once the rival's close-up is off, which proves that the player's close-up
        // comes after it and gets the picture alone.
        if (!Cams().rivalCamera->activeSelf() && Cams().playerCamera->activeSelf()) playerCloseUpSeen = true;
        world.Step(kFrame);
    }
    const double startedAfter = engine::Time::unscaledTime() - loaded;
    EXPECT_NEAR(startedAfter, 4.0, 0.1);
    EXPECT_TRUE(playerCloseUpSeen);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(MainCam().activeSelf());
    EXPECT_FALSE(Cams().rivalCamera->activeSelf());
    EXPECT_FALSE(Cams().playerCamera->activeSelf());
    EXPECT_TRUE(Ui().matchUI->activeSelf());
    EXPECT_FALSE(Ui().previewPanel->activeSelf());
    Frames(30);
    // The stick has been held since before the start, so moving now shows that the introduction
    // froze the player and did not lose the input.
    EXPECT_GT(Player().transform().position().x, playerAt.x);
}

TEST_F(CamerasTest, CloseUpsDollyAlongZFromTheirStart) {
    Load();
    world.Step(kFrame);
    // The starting position is read after the first step and comes from the camera script itself,
    // so the test does not depend on where the scene places the camera.
    const Vec3 start = Cams().initialRival;
    RunReal(1.9);
    const Vec3 now = Cams().rivalCamera->transform().position();
    EXPECT_GT(now.z, start.z + 1.f);
    // The travel along z may not exceed distanceToMove, and x may not change at all.
    EXPECT_LE(now.z, start.z + Cams().distanceToMove + 1e-4f);
    EXPECT_FLOAT_EQ(now.x, start.x);
}

TEST_F(CamerasTest, AStoryMatchShowsTheScorePreviewBeforePlay) {
    MatchSettings s;
    s.matchType = MatchType::storyMatch;
    s.playerStartGoals = 2;
    // The settings have to be stored before the scene loads, because the introduction decides from
    // them whether there is a score preview.
    StoreSettings(s);
    Load();
    const double loaded = engine::Time::unscaledTime();
    world.Step(kFrame);
    ASSERT_TRUE(Cams().previewStart);
    // Just past the four seconds of close-ups the score panel is up, but time stays frozen; play
    // begins only after previewTime more.
    RunReal(4.1);
    EXPECT_TRUE(Cams().previewed);
    EXPECT_FALSE(Cams().prematchAnimation);
    EXPECT_TRUE(Ui().previewPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    while (!Cams().prematchAnimation && engine::Time::unscaledTime() - loaded < 10.0) world.Step(kFrame);
    EXPECT_NEAR(engine::Time::unscaledTime() - loaded, 4.0 + Cams().previewTime, 0.1);
    EXPECT_FALSE(Ui().previewPanel->activeSelf());
}

TEST_F(CamerasTest, TheGoalPositionStaysInsideTheBoundsWhereverTheTargetRuns) {
    Play();
    CameraMovement& f = Follow();
    engine::GameObject& target = world.CreateGameObject("Runner");
    f.SetTarget(&target.transform());
    const Vec3 far[] = {{-500.f, 0.f, 0.f},   {500.f, 0.f, 0.f},     {0.f, 0.f, 500.f}, {0.f, 0.f, -500.f},
                        {300.f, 9.f, -300.f}, {-300.f, -9.f, 300.f}, {3.f, 0.f, 2.f}};
    for (const Vec3& p : far) {
        target.transform().SetPosition(p);
        // Every target is tried with the lean to either side, so the limits must hold for the sum.
        // A target at x = 500 with a lean of 3 still has to end at 18 or less.
        for (float lean : {-3.f, 0.f, 3.f}) {
            f.posOffset = Vec3(lean, 0.f, 0.f);
            const Vec3 g = f.GoalPosition();
            EXPECT_GE(g.x, -18.f);
            EXPECT_LE(g.x, 18.f);
            EXPECT_GE(g.z, -16.f);
            EXPECT_LE(g.z, -4.f);
            // The height is constant, whether the target is at y = 9 or at −9.
            EXPECT_FLOAT_EQ(g.y, 15.9f);
        }
        // Checks the camera itself as well as its goal: moving smoothly from one extreme to the
        // next, it may not swing past the bounds.
        Frames(40);
        const Vec3 cam = MainCam().transform().position();
        EXPECT_GE(cam.x, -18.f - 1e-3f);
        EXPECT_LE(cam.x, 18.f + 1e-3f);
        EXPECT_GE(cam.z, -16.f - 1e-3f);
        EXPECT_LE(cam.z, -4.f + 1e-3f);
    }
}

TEST_F(CamerasTest, TheCameraLeansTowardsTheGoalUnderAttack) {
    Play();
    CameraMovement& f = Follow();
    BallController& ball = Ball();
    engine::Transform* rivalFoot = gm->Rival()->Find("Foot");
    engine::Transform* playerFoot = Player().transform().Find("Foot");
    ASSERT_TRUE(rivalFoot && playerFoot);
    ball.SetObject(rivalFoot);
    world.Step(kFrame);
    // With the ball at the rival's foot the view shifts 3 towards −x, the goal the rival attacks;
    // at the player's foot it shifts the other way, and a free ball centres it.
    EXPECT_FLOAT_EQ(f.posOffset.x, -3.f);
    ball.SetObject(playerFoot);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(f.posOffset.x, 3.f);
    ball.SetObject(nullptr);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(f.posOffset.x, 0.f);
    f.curScene = "TutorialField";  // the tutorial keeps its own framing
    // Neither −3, 0 nor 3, so an unchanged 1 proves that the lean was not written at all.
    f.posOffset = Vec3(1.f, 0.f, 0.f);
    ball.SetObject(rivalFoot);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(f.posOffset.x, 1.f);
}

TEST(CameraSmoothing, OneStepMatchesTheWrittenFormulaAndNeverPassesTheGoal) {
    // The velocity is passed by reference and carries the motion from one call to the next, so a
    // caller has to keep it between steps.
    Vec3 v(0.f);
    const Vec3 p = CameraMovement::Smooth(Vec3(0.f), Vec3(10.f, 0.f, 0.f), v, 0.12f, 0.02f);
    // ω = 16.67, k = 0.333, e = 0.7167: x = 10 + (−10 − 3.333) e, v = 55.56 e
    EXPECT_NEAR(p.x, 0.4445f, 1e-3f);
    EXPECT_NEAR(v.x, 39.81f, 0.02f);
    Vec3 pos(0.f);
    // Clears the roughly 39.8 left by the first call, so the run starts from rest.
    v = Vec3(0.f);
    for (int i = 0; i < 200; ++i) {
        pos = CameraMovement::Smooth(pos, Vec3(10.f, 0.f, -4.f), v, 0.12f, 0.02f);
        // The goal is approached from below in x and from above in z, so both directions are
        // checked for overshoot on every step.
        ASSERT_LE(pos.x, 10.f);
        ASSERT_GE(pos.z, -4.f);
    }
    EXPECT_NEAR(pos.x, 10.f, 1e-3f);
    // a step that would overshoot lands on the goal and stops
    v = Vec3(1000.f, 0.f, 0.f);
    const Vec3 q = CameraMovement::Smooth(Vec3(9.f, 0.f, 0.f), Vec3(10.f, 0.f, 0.f), v, 0.12f, 0.02f);
    EXPECT_EQ(q, Vec3(10.f, 0.f, 0.f));
    EXPECT_EQ(v, Vec3(0.f));
}

TEST_F(CamerasTest, SeveralTargetsAreFramedFromTheirCentreWithAWiderLensWhenSpread) {
    Play();
    CameraMovement& f = Follow();
    engine::GameObject& a = world.CreateGameObject("A");
    engine::GameObject& b = world.CreateGameObject("B");
    a.transform().SetPosition(Vec3(-20.f, 0.f, 2.f));
    b.transform().SetPosition(Vec3(20.f, 2.f, 6.f));
    f.multitargetOffset = Vec3(0.f, 10.f, -12.f);
    f.SetMultiTarget({&a.transform(), &b.transform()});
    auto* cam = MainCam().GetComponent<engine::Camera>();
    const float fovBefore = cam->fieldOfView;
    RunReal(3.0);
    const Vec3 p = MainCam().transform().position();
    // The targets' centre is (0, 1, 4); adding the offset (0, 10, −12) gives (0, 11, −8).
    EXPECT_NEAR(p.x, 0.f, 0.05f);
    EXPECT_NEAR(p.y, 11.f, 0.05f);
    EXPECT_NEAR(p.z, -8.f, 0.05f);  // 4 − 12
    EXPECT_GT(cam->fieldOfView, fovBefore);
    // A spread of 40 out of 50 is 0.8, so the lens opens from 50 by 56 to 106 degrees.
    EXPECT_NEAR(cam->fieldOfView, 50.f + 70.f * 0.8f, 0.5f);  // spread 40 of 50
    // a single target left does nothing
    f.SetMultiTarget({&a.transform()});
    Frames(20);
    EXPECT_EQ(MainCam().transform().position(), p);
    // The total is the fixed 0.5 s flight to the start point plus the preview's own duration.
    EXPECT_NEAR(f.GetTotalPreviewDuration(), 0.5f + f.previewDuration, 1e-6f);
}

TEST_F(CamerasTest, APreviewFlightSuspendsTheFollowUntilItEnds) {
    Play();
    CameraMovement& f = Follow();
    f.startPreviewPos = Vec3(-10.f, 8.f, -12.f);
    f.endPreviewPos = Vec3(10.f, 8.f, -12.f);
    f.previewDuration = 1.f;
    f.PreviewMode();
    EXPECT_TRUE(f.previewMode);
    RunReal(0.48);  // the first leg (in-out quartic) is all but done
    EXPECT_NEAR(MainCam().transform().position().x, -10.f, 0.1f);
    // Now 0.98 s in, the second leg is at 0.48 of its one second. The curve gives 1 − 0.52², about
    // 0.73, so x is near 4.6, inside the tolerance around 5.
    RunReal(0.5);  // half the second leg, on the default curve (out-quad: 75 %)
    EXPECT_NEAR(MainCam().transform().position().x, 5.f, 0.5f);
    EXPECT_TRUE(f.previewMode);
    // Brings the total to 1.58 s, past the 1.5 s of both legs together.
    RunReal(0.6);
    EXPECT_FALSE(f.previewMode);
}

TEST_F(CamerasTest, AGoalFramesTheScorerAndTheEndSwitchesToThePostCamera) {
    Play();
    gm->OnGoal(GoalSide::right);
    engine::GameObject& scorer = *Cams().scorerCam;
    EXPECT_TRUE(scorer.activeSelf());
    EXPECT_FALSE(MainCam().activeSelf());
    const engine::Transform& p = Player().transform();
    // The camera stands ahead of the player along its forward direction, so it sees the scorer
    // from the front.
    const Vec3 expected = p.position() + p.forward() * Cams().forwardOffset + Cams().scorerCamOffset;
    EXPECT_NEAR(glm::length(scorer.transform().position() - expected), 0.f, 1e-4f);
    const Vec3 toScorer = glm::normalize(p.position() - scorer.transform().position());
    // A dot product above 0.999 means the camera looks at the scorer to within about 2.6 degrees.
    EXPECT_GT(glm::dot(scorer.transform().forward(), toScorer), 0.999f);
    // The small extra lets the celebration end, after which the main camera has to be back before
    // the post camera takes over.
    RunReal(gm->goalCelebDuration + 0.05);
    EXPECT_TRUE(MainCam().activeSelf());
    EXPECT_FALSE(scorer.activeSelf());
    Cams().SetPostMatch();
    EXPECT_TRUE(Cams().postCamera->activeSelf());
    EXPECT_FALSE(MainCam().activeSelf());
}

}  // namespace
}  // namespace game::test
