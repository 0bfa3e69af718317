// The shooting and passing exercises' rules in the real training scene: what counts as a goal, a
// miss or a pass, once, and when.
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/match/FootballerAnimator.h"
#include "game/training/AITrainingAgent.h"
#include "game/training/ShotTrainingFixture.h"
#include "game/training/TrainingExDefendedLongshot.h"
#include "game/training/TrainingExLongShot.h"
#include "game/training/TrainingExMovingLongShot.h"
#include "game/training/TrainingExPassing.h"

namespace game::test {
namespace {

using engine::Vec3;

// Plays the shooting and passing exercises in the training scene and checks what their counters
// make of goals, misses, touches and late reports. A test loads a training by id, starts it, and
// then produces events in one of three ways: by striking or moving the ball, by sending a named
// message to the manager, or by calling the exercise's handler directly. It then steps frames and
// reads the counters. Load must come first because it sets the manager and group that the helpers
// search, and Strike needs a started exercise with the ball at the footballer's feet.
class ShotExercisesTest : public ShotTrainingTest {
protected:
    /// Kicks the ball from the footballer's feet, as a released charge does.
    void Strike(const Vec3& direction, float force) {
        // A failed ASSERT returns from this helper alone; the calling test carries on with the
        // ball unstruck.
        ASSERT_NE(Ball().AttachedObject(), nullptr) << "the ball is not at the footballer's feet";
        Ball().Shoot(direction, force, 1.f, false);
    }
    /// Puts the (free) ball inside the goal sensor.
    void BallIntoGoal() {
        Ball().ResetAll();
        Ball().transform().SetPosition(Find("GoalSensor").position());
        Frames(2);
    }
    // Moves the ball to the middle of the field without resetting it, so a following BallIntoGoal
    // is a fresh entry into the sensor.
    void BallOutOfGoal() {
        Ball().transform().SetPosition(Vec3(0.f, 0.35f, 0.f));
        Frames(2);
    }
};

// [SECTION] long shot

TEST_F(ShotExercisesTest, LongShotPlacesTheFootballerInItsAreaWithTheBallAtItsFeet) {
    TrainingExLongShot& ls = Load<TrainingExLongShot>("tiro-lejano-facil");
    ls.StartTraining();
    Frames(2);
    EXPECT_TRUE(ls.isPlaying);
    const auto area = Find("LongshotArea").gameObject().GetComponent<engine::BoxCollider>()->bounds();
    const Vec3 p = Player().transform().position();
    // Only x and z are compared, so the footballer's height against the collider does not matter.
    EXPECT_TRUE(p.x >= area.min.x && p.x <= area.max.x && p.z >= area.min.z && p.z <= area.max.z);
    EXPECT_FALSE(Player().canMove);
    EXPECT_NE(Ball().AttachedObject(), nullptr);
}

TEST_F(ShotExercisesTest, LongShotGoalCountsOnceWhateverTheSensorReports) {
    TrainingExLongShot& ls = Load<TrainingExLongShot>("tiro-lejano-facil");
    ls.StartTraining();
    Frames(2);
    Strike(Player().transform().forward(), 15.f);
    // The sensor sees two entries and the message below adds a third report, all for one strike.
    // The counters are read after afterGoalDelay, when the goal has been settled.
    BallIntoGoal();
    BallOutOfGoal();
    BallIntoGoal();  // a bounce out of the net and back in
    Send("OnGoal");
    RunFor(ls.afterGoalDelay + 0.1);
    EXPECT_EQ(ls.totalShots, 1);
    EXPECT_EQ(ls.totalGoals, 1);
    // A report with no shot in flight counts nothing either.
    Send("OnGoal");
    // Waits the full delay again, since a wrongly accepted report would show up only after it.
    RunFor(ls.afterGoalDelay + 0.1);
    EXPECT_EQ(ls.totalShots, 1);
}

TEST_F(ShotExercisesTest, LongShotMissIsCountedFiveSecondsAfterTheStrike) {
    TrainingExLongShot& ls = Load<TrainingExLongShot>("tiro-lejano-facil");
    ls.StartTraining();
    Frames(2);
    Strike(Vec3(0.f, 0.f, -1.f), 8.f);  // away from the goal
    // The two waits bracket the 5 s limit: nothing is counted at 4.9 s, and the miss is there by
    // 5.1 s.
    RunFor(4.9);
    EXPECT_EQ(ls.totalShots, 0);
    RunFor(0.2);
    EXPECT_EQ(ls.totalShots, 1);
    EXPECT_EQ(ls.totalGoals, 0);
    EXPECT_NE(Ball().AttachedObject(), nullptr) << "the next ball lies at the footballer's feet";
}

TEST_F(ShotExercisesTest, LongShotEndsAfterTenShotsWithTheGoals) {
    TrainingExLongShot& ls = Load<TrainingExLongShot>("tiro-lejano-facil");
    ls.StartTraining();
    for (int i = 0; i < 10; ++i) {
        ls.OnBallShot();
        // Goals fall on i = 0, 3, 6 and 9, which makes the expected result 4. A goal has to wait
        // out its delay before the next shot, while a time-out is followed by the next shot at
        // once. The tenth shot is a goal, so the run ends after that last delay.
        if (i % 3 == 0)
            ls.OnGoal(), RunFor(ls.afterGoalDelay + 0.05);
        else
            ls.OnTimeout();
    }
    EXPECT_FALSE(ls.isPlaying);
    // Result() gives NaN when there is no summary, and NaN equals nothing, so this also proves
    // that a summary was made.
    EXPECT_FLOAT_EQ(Result(), 4.f);
    ls.OnBallShot();
    ls.OnGoal();
    RunFor(1.0);
    EXPECT_EQ(ls.totalShots, 10) << "nothing counts once the run has ended";
}

// [SECTION] moving long shot

TEST_F(ShotExercisesTest, RunUpStickTakesItsVerticalSignFromTheNearerSide) {
    // With this direction the horizontal part comes out as 0.6 both times. The vertical part keeps
    // its size of 0.8, and the flag decides its sign.
    const Vec3 d(-0.6f, 0.f, -0.8f);
    EXPECT_EQ(TrainingExMovingLongShot::RunUpStick(d, true), engine::Vec2(0.6f, 0.8f));
    EXPECT_EQ(TrainingExMovingLongShot::RunUpStick(d, false), engine::Vec2(0.6f, -0.8f));
    const Vec3 up(0.f, 0.f, 14.f), down(0.f, 0.f, -14.f);
    // From z = -1 the upside point is 15 away and the downside 13, so downside is nearer. From (3,
    // 0, 0) both are about 14.3 away, and the tie gives false.
    EXPECT_TRUE(TrainingExMovingLongShot::IsNearerDownside(Vec3(0.f, 0.f, -1.f), up, down));
    EXPECT_FALSE(TrainingExMovingLongShot::IsNearerDownside(Vec3(3.f, 0.f, 0.f), up, down))
        << "as far from both counts as nearer the upside";
}

TEST_F(ShotExercisesTest, TimeBarEmptiesOverTheRunUpAndAMissStartsTheNext) {
    TrainingExMovingLongShot& mv = Load<TrainingExMovingLongShot>("tiro-en-carrera-facil");
    mv.StartTraining();
    Frames(1);
    engine::GameObject& bar = Find("TimeBar").gameObject();
    auto* fill = Find("Fill").gameObject().GetComponent<engine::Image>();
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_TRUE(Player().simulateInput) << "the footballer runs by itself";
    // With the first frame this makes 91 frames, about 1.52 s of a 3 s run-up, so the fill should
    // be near 0.49; the tolerance of 0.03 covers the difference.
    RunFor(1.5);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.03f);
    const Vec3 p = Player().transform().position();
    EXPECT_NEAR(bar.transform().position().x, p.x + mv.timeBarOffset.x, 1e-3f);
    EXPECT_NEAR(bar.transform().position().y, p.y + mv.timeBarOffset.y, 1e-3f);
    // This brings the total to 184 frames, about 3.07 s. The first run-up has expired, and the new
    // timer holds under 0.1 s, which shows that it restarted with no pause between.
    RunFor(1.55);  // no press within 3 s
    EXPECT_EQ(mv.shotCount, 1);
    EXPECT_TRUE(mv.moveTimerSet) << "the next run-up starts at once";
    EXPECT_LT(mv.moveTimer, 0.1f);
}

TEST_F(ShotExercisesTest, ActionButtonTakesOverAndStopsTheClock) {
    TrainingExMovingLongShot& mv = Load<TrainingExMovingLongShot>("tiro-en-carrera-facil");
    mv.StartTraining();
    RunFor(0.5);
    manager->GetComponent<TrainingControls>()->ActionButtonDown();
    // No frame is stepped after the press, so these checks require the hand-over to happen inside
    // the button call itself.
    EXPECT_FALSE(mv.moveTimerSet);
    EXPECT_FALSE(Player().simulateInput);
    EXPECT_FALSE(Find("TimeBar").gameObject().activeSelf());
    RunFor(3.0);  // past the run-up's 3 s: only the struck shot's own time-out counts now
    EXPECT_EQ(mv.shotCount, 0);
}

TEST_F(ShotExercisesTest, MovingShotThatScoresCountsOnceAndItsTimeoutThenDoesNothing) {
    TrainingExMovingLongShot& mv = Load<TrainingExMovingLongShot>("tiro-en-carrera-facil");
    mv.StartTraining();
    RunFor(0.3);
    manager->GetComponent<TrainingControls>()->ActionButtonDown();
    Strike(Vec3(1.f, 0.f, 0.f), 15.f);
    EXPECT_EQ(Player().GetSpeed(), 0.f);
    RunReal(1.0);
    BallIntoGoal();
    BallOutOfGoal();
    BallIntoGoal();
    // Read without waiting for any delay, unlike the standing long shot: here the goal has to be
    // counted by the time the ball has left and entered again.
    EXPECT_EQ(mv.goalCount, 1);
    EXPECT_EQ(mv.shotCount, 1);
    // A second has already passed since the strike, so this wait surely runs beyond the shot's
    // time-out and would reveal a second count.
    RunReal(mv.shotTimeout);
    EXPECT_EQ(mv.shotCount, 1);
    EXPECT_EQ(mv.goalCount, 1);
}

TEST_F(ShotExercisesTest, MovingLongShotEndsAfterFiveShots) {
    TrainingExMovingLongShot& mv = Load<TrainingExMovingLongShot>("tiro-en-carrera-facil");
    mv.StartTraining();
    // Nobody presses the button, so each run-up expires as a miss. The extra 0.05 s per run-up
    // absorbs frame rounding at the five changeovers.
    RunFor(5 * (mv.maxMoveTime + 0.05));
    EXPECT_EQ(mv.shotCount, 5);
    EXPECT_FALSE(mv.isPlaying);
    EXPECT_FLOAT_EQ(Result(), 0.f);
    RunFor(4.0);
    EXPECT_EQ(mv.shotCount, 5) << "the counters stay at 5";
}

// [SECTION] passing

TEST_F(ShotExercisesTest, PassThatArrivesInTimeSucceedsAndALateOneFails) {
    TrainingExPassing& ps = Load<TrainingExPassing>("pases-facil");
    ps.StartTraining();
    Frames(2);
    EXPECT_TRUE(Player().stayStill) << "without defenders the footballer only turns";
    Strike(Player().transform().forward(), 3.f);
    RunReal(2.9);
    ps.OnGoal();  // the receiver's sensor, 2.9 s after the strike
    // Reaches 3.4 s after the strike, beyond the 3 s limit, so a time-out left running after the
    // success would show as a second attempt.
    RunReal(0.5);
    EXPECT_EQ(ps.passAttempts, 1);
    EXPECT_EQ(ps.successfulPasses, 1);
    EXPECT_NE(Ball().AttachedObject(), nullptr) << "the next ball is at the footballer's feet";

    Strike(Vec3(0.f, 0.f, 1.f), 2.f);
    RunReal(3.05);  // still rolling at 3 s
    EXPECT_EQ(ps.passAttempts, 2);
    EXPECT_EQ(ps.successfulPasses, 1);
    // The pass was already failed at 3 s. This late arrival may neither turn it into a success nor
    // add an attempt.
    ps.OnGoal();  // arriving after all
    RunReal(0.6);
    EXPECT_EQ(ps.successfulPasses, 1);
    EXPECT_EQ(ps.passAttempts, 2);
}

TEST_F(ShotExercisesTest, PassReachesTheReceiverThroughItsSensor) {
    TrainingExPassing& ps = Load<TrainingExPassing>("pases-facil");
    ps.StartTraining();
    Frames(2);
    const Vec3 to = Find("PassPlayer").position() - Player().transform().position();
    // The height difference is dropped and the rest normalized, so the ball is aimed along the
    // ground and the distance does not alter the force.
    Strike(engine::math::Normalized(Vec3(to.x, 0.f, to.z)), 14.f);
    // OnGoal is not called here: the success has to come from the ball itself reaching the sensor.
    RunReal(ps.passTimeout + 0.6);
    EXPECT_EQ(ps.passAttempts, 1);
    EXPECT_EQ(ps.successfulPasses, 1);
}

TEST_F(ShotExercisesTest, DefenderTouchFailsThePassOnceAndTheFootballerMayRun) {
    TrainingExPassing& ps = Load<TrainingExPassing>("pases-dificil");
    ASSERT_FALSE(ps.aiAgents.empty());
    ps.StartTraining();
    Frames(2);
    EXPECT_FALSE(Player().stayStill) << "with defenders the footballer may run";
    EXPECT_TRUE(ps.aiAgents[0]->followTarget);
    EXPECT_EQ(ps.aiAgents[0]->target.get(), &Ball().transform());
    // A touch counts as a failed attempt even with no pass in flight, which is why the total
    // further down is 2 and not 1.
    ps.OnAITouchedBall();  // before the pass is struck
    EXPECT_EQ(ps.passAttempts, 1);
    // A defender still chasing could reach the ball again during the wait and add attempts of its
    // own.
    ps.aiAgents[0]->followTarget = false;  // the rest is about one touch
    Strike(Player().transform().forward(), 3.f);
    Send("OnAITouchedBall");
    RunReal(ps.passTimeout + 0.1);
    EXPECT_EQ(ps.passAttempts, 2) << "touched, then timed out: one failed attempt";
    EXPECT_EQ(ps.successfulPasses, 0);
}

// [SECTION] defended long shot

TEST_F(ShotExercisesTest, DefenderFootTouchingTheBallIsAMissAndPutsEveryoneBack) {
    TrainingExDefendedLongshot& df = Load<TrainingExDefendedLongshot>("tiro-defendido-facil");
    ASSERT_EQ(df.agentsAndPositions.size(), 1u);
    df.StartTraining();
    AITrainingAgent& defender = *df.agentsAndPositions[0].first;
    EXPECT_TRUE(defender.followTarget);
    RunFor(6.0);  // the footballer stands: the defender reaches the ball
    // At least one, not exactly one, because six seconds may be enough for the defender to reach
    // the ball again after everyone is put back.
    EXPECT_GE(df.shotCount, 1);
    EXPECT_EQ(df.goalCount, 0);
    ASSERT_FALSE(frame->effectsPanel->Children().empty());
    EXPECT_NEAR(glm::distance(Player().transform().position(), df.playerStartPos), 0.f, 0.3f);
}

TEST_F(ShotExercisesTest, DefenderTouchDuringAShotCountsAtOnceAndTheTimeoutDoesNothing) {
    TrainingExDefendedLongshot& df = Load<TrainingExDefendedLongshot>("tiro-defendido-facil");
    df.StartTraining();
    Frames(2);
    Strike(Vec3(1.f, 0.f, 0.f), 15.f);
    df.OnAITouchedBall();
    EXPECT_EQ(df.shotCount, 1);
    // Compared exactly and without stepping a frame: the touch handler itself must put the ball
    // back.
    EXPECT_EQ(Ball().transform().position(), df.ballStartPos);
    RunReal(df.shotTimeout + 0.1);
    EXPECT_LE(df.shotCount, 2);  // the defender may touch the new ball, but the old timeout adds nothing
    EXPECT_EQ(df.agentsAndPositions[0].first->followTarget, true) << "the defenders keep chasing";
}

TEST_F(ShotExercisesTest, DefendedRunEndsOnTheTenthCountedShot) {
    TrainingExDefendedLongshot& df = Load<TrainingExDefendedLongshot>("tiro-defendido-dificil");
    df.StartTraining();
    // Even i is a touch and odd i a goal, so the tenth counted shot is i = 9 and the goals are 1,
    // 3, 5, 7 and 9. The calls for i = 10 and 11 come after the end and must change nothing.
    for (int i = 0; i < 12; ++i) (i % 2 ? df.OnGoal() : df.OnAITouchedBall());
    EXPECT_EQ(df.shotCount, 10);
    EXPECT_FALSE(df.isPlaying);
    EXPECT_FLOAT_EQ(Result(), 5.f);
}

TEST_F(ShotExercisesTest, DefenderWithinToleranceStandsStillAndStopsRunning) {
    engine::GameObject& o = world.CreateGameObject("Chaser");
    auto& agent = o.AddComponent<AITrainingAgent>();
    auto& anim = o.AddComponent<HeadlessFootballerAnimator>();
    agent.anim = &anim;
    agent.animate = true;
    engine::GameObject& t = world.CreateGameObject("Target");
    t.transform().SetPosition(Vec3(3.f, 0.f, 0.f));
    agent.target = &t.transform();
    agent.followTarget = true;
    Frames(3);
    EXPECT_TRUE(anim.GetBool("running"));
    EXPECT_GT(o.transform().position().x, 0.f);
    // The target now lies about 0.11 from the agent, close enough to count as reached.
    t.transform().SetPosition(o.transform().position() + Vec3(0.1f, 0.05f, 0.f));
    Frames(3);
    // Taken after three frames for settling; the next three must leave the position exactly equal,
    // so not even a small drift passes.
    const Vec3 still = o.transform().position();
    Frames(3);
    EXPECT_EQ(agent.movement, Vec3(0.f));
    EXPECT_EQ(o.transform().position(), still);
    EXPECT_FALSE(anim.GetBool("running"));
}

}  // namespace
}  // namespace game::test
