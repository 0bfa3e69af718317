// The cone slalom on the real course: gates count only in order, a cone hit by the ball fails the run
// once, the final gate stops the stopwatch, and a retry puts everything back.
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/match/BallController.h"
#include "game/match/PlayerController.h"
#include "game/training/ObstacleCheckpoint.h"
#include "game/training/TrainingExCones.h"
#include "game/training/TrainingFixture.h"
#include "game/training/TrainingToolTimer.h"

namespace game::test {
namespace {

// Runs the cone course in the loaded training scene. Gates are triggered by calling their action
// directly, which gives exact control over order and time, while cone hits go through the physics
// by dropping the ball on a cone. Start opens the run and Seconds or Frames let the world advance.
// A finished run is read from Summaries and an abandoned one from the calls the season map
// received.
class ConeSlalomTest : public TrainingTest {
protected:
    // The base SetUp must come first, as Load and frame rely on it. The cast gives null if another
    // kind of exercise is active, and a fatal failure here keeps the test body from running.
    void SetUp() override {
        TrainingTest::SetUp();
        Load("conos-facil");
        cones = dynamic_cast<TrainingExCones*>(frame->ActiveExercise());
        ASSERT_NE(cones, nullptr);
    }
    // Found by its full path, with i from 0 to kGates - 1. The result is dereferenced unchecked,
    // so the scene must hold a gate of that name.
    ObstacleCheckpoint& Gate(int i) {
        return *world.Find("ScenesHolder/TrainingScene-conos-facil/Gate-" + std::to_string(i))
                    ->GetComponent<ObstacleCheckpoint>();
    }
    engine::GameObject& Cone(int i) {
        return *world.Find("ScenesHolder/TrainingScene-conos-facil/Cone-" + std::to_string(i));
    }
    // Frees the ball from the footballer before moving it, and clears its speed so that no earlier
    // motion carries it off the chosen spot.
    void PutBallAt(const engine::Vec3& p) {
        auto* rb = cones->ball->gameObject().GetComponent<engine::Rigidbody>();
        cones->ball->DetachBall();
        rb->SetPosition(p);
        rb->SetVelocity(engine::Vec3(0.f));
    }
    // Has to match the number of gates on this course, because gate kGates - 1 is taken as the
    // final one.
    static constexpr int kGates = 5;
    TrainingExCones* cones = nullptr;
};

// Gate 1 and the final gate come too early and leave the index at 0. Gate 0 then moves it to 1,
// its second call changes nothing, and gate 1 brings it to 2. A refused gate must stay unused, or
// it could not count when its turn comes.
TEST_F(ConeSlalomTest, GatesOutOfOrderDoNotCountAndTheFinalOneFirstDoesNotFinish) {
    Start();
    Gate(1).CheckpointAction();
    EXPECT_EQ(cones->curIndex, 0);
    EXPECT_FALSE(Gate(1).actionMade);  // still passable
    Gate(kGates - 1).CheckpointAction();
    EXPECT_TRUE(cones->isPlaying);
    EXPECT_TRUE(Summaries().empty());
    Gate(0).CheckpointAction();
    Gate(0).CheckpointAction();  // the ball entering after the footballer changes nothing
    Gate(1).CheckpointAction();
    EXPECT_EQ(cones->curIndex, 2);
}

TEST_F(ConeSlalomTest, TheStopwatchStopsAtTheFinalGateAndItsSecondsAreTheResult) {
    Start();
    for (int i = 0; i < kGates; ++i) {
        Seconds(1.0);
        Gate(i).CheckpointAction();
    }
    auto* timer = world.Find("Manager")->GetComponent<TrainingToolTimer>();
    EXPECT_FALSE(timer->timerActive);
    // Five gates at one second each make 5.0. The check is repeated after one more second, when a
    // stopwatch still running would read about 6.
    EXPECT_NEAR(timer->secondsPassed, 5.0, 0.05);
    ASSERT_EQ(Summaries().size(), 1u);
    EXPECT_FLOAT_EQ(Summaries()[0]->result, timer->secondsPassed);
    EXPECT_TRUE(frame->finishScreen->activeSelf());
    Seconds(1.0);
    EXPECT_NEAR(timer->secondsPassed, 5.0, 0.05);
}

TEST_F(ConeSlalomTest, ABallInAConeFailsTheRunOnceAndAfterHalfASecondOffersRetry) {
    Start();
    const engine::Vec3 cone = Cone(0).transform().position();
    // Placed 0.7 above the cone's own position, so the ball meets it within the next few frames.
    PutBallAt(cone + engine::Vec3(0.f, 0.7f, 0.f));
    Frames(3);
    EXPECT_FALSE(cones->isPlaying);
    EXPECT_TRUE(world.FindObjectOfType<ObstacleCheckpoint>() != nullptr);
    // The run ends at the hit but the screen waits. It is still closed after 3 frames, and open
    // once the further 0.55 s have passed the half second.
    EXPECT_FALSE(cones->failureScreen->activeSelf());
    Seconds(0.55);
    EXPECT_TRUE(cones->failureScreen->activeSelf());
    EXPECT_FALSE(cones->player->canMove);
    EXPECT_TRUE(Summaries().empty());  // a failed run leaves nothing until retried or abandoned
    // A cone toppled afterwards changes nothing.
    PutBallAt(Cone(1).transform().position() + engine::Vec3(0.f, 0.7f, 0.f));
    Frames(40);
    EXPECT_TRUE(Summaries().empty());
}

TEST_F(ConeSlalomTest, RetryPutsTheCourseBackCountsFromZeroAndShowsNoTip) {
    // Both positions are taken before the run starts, as the reference for what the retry must
    // restore.
    const engine::Vec3 playerStart = cones->player->transform().position();
    const engine::Vec3 cone = Cone(0).transform().position();
    Start();
    Gate(0).CheckpointAction();
    PutBallAt(cone + engine::Vec3(0.f, 0.7f, 0.f));
    Seconds(1.5);
    ASSERT_TRUE(cones->failureScreen->activeSelf());
    cones->retryBtn->Click();
    Frames(2);
    EXPECT_EQ(cones->curIndex, 0);
    EXPECT_TRUE(cones->retried);
    EXPECT_NEAR(glm::distance(Cone(0).transform().position(), cone), 0.f, 0.02f);
    EXPECT_NEAR(glm::distance(cones->player->transform().position(), playerStart), 0.f, 0.05f);
    // A cone carries the same component as a gate. Its flag has to be cleared for the cone to act
    // again in the new run.
    EXPECT_FALSE(Cone(0).GetComponent<ObstacleCheckpoint>()->actionMade);
    // Retry leads back to the start screen and does not begin the run itself, so the start button
    // is pressed again below.
    EXPECT_TRUE(frame->startScreen->activeSelf());
    world.Find("Canvas/StartScreen/Box/StartBtn")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(cones->isPlaying);  // at once: no tip before a retried run
    auto* timer = world.Find("Manager")->GetComponent<TrainingToolTimer>();
    // No frame passes between the click and this check, so time left over from the failed run
    // would show here.
    EXPECT_LT(timer->secondsPassed, 0.05f);
}

TEST_F(ConeSlalomTest, AbandoningTheFailedRunLeavesMinusOne) {
    Start();
    PutBallAt(Cone(0).transform().position() + engine::Vec3(0.f, 0.7f, 0.f));
    Seconds(1.0);
    cones->abandonBtn->Click();
    Frames(2);
    ASSERT_EQ(seasonMap->calls.size(), 1u);
    // Abandoning reports to the season map with -1 for both values. The stars of -1 are what makes
    // the map show its abandoned line and not that of a failed training.
    EXPECT_EQ(seasonMap->calls[0].result, -1.f);
    EXPECT_EQ(seasonMap->calls[0].stars, -1);
}

}  // namespace
}  // namespace game::test
