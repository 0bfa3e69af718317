/*
 * Checks the ball in a loaded match: shooting, being carried, leaving a trail, getting out of
 * walls, and the slow motion that a promising shot sets off. Tests attach the ball to a foot or
 * leave it free, call the controller directly, then let frames or real seconds pass. Attaching
 * comes before any shot that has to fly, since a free ball is not kicked. Time scale and physics
 * step are global in engine::Time, so several tests also check that both return to normal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MatchFixture.h"
#include "engine/physics/Physics.h"
#include "game/match/BallStopper.h"
#include "game/match/BallTrail.h"
#include "game/match/GameSpeedControl.h"

namespace game::test {
namespace {

using engine::Vec3;

class BallControllerTest : public MatchTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the match is then loaded and started, and only after
        // that is there a rival to move.
        MatchTest::SetUp();
        LoadAndPlay();
        gm->Rival()->SetPosition({6.f, 1.5f, 8.f});  // out of the line of fire
    }
    engine::Transform& Foot() { return *Player().transform().Find("Foot"); }
    engine::Rigidbody& BallBody() { return *world.FindWithTag("Ball")->GetComponent<engine::Rigidbody>(); }
    engine::SphereCollider& BallCollider() {
        return *world.FindWithTag("Ball")->GetComponent<engine::SphereCollider>();
    }
    bool TrailOn() { return world.FindWithTag("Ball")->GetComponent<BallTrail>()->isEmitting; }
    /// Puts the free ball that far in front of the rival's goal, on its axis.
    void BallBeforeGoal(float distance) {
        // The rival's goal lies towards +x, so subtracting from x puts the ball on the pitch side.
        // The ball also takes the goal's height, so a flat shot along +x points at it. aiGoal must
        // be set when this is called.
        const Vec3 goal = Ball().aiGoal->position();
        world.FindWithTag("Ball")->transform().SetPosition(goal - Vec3(distance, 0.f, 0.f));
    }
};

TEST_F(BallControllerTest, AnOnTargetShotSlowsTimeSoItArrivesInTheDesiredRealTimeThenRestores) {
    BallBeforeGoal(20.f);
    // Covering 20 units at 20 per second takes 1 s of game time, which a scale of 0.1 stretches to
    // 10 real seconds.
    Ball().Shoot({1.f, 0.f, 0.f}, 20.f, 0.f, true);
    EXPECT_TRUE(Ball().goalProbable);
    EXPECT_NEAR(engine::Time::timeScale(), 0.1f, 1e-5);
    // The physics step shrinks with the time scale, so the number of steps per real second stays
    // the same and slow motion remains smooth.
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), engine::Time::kBaseFixedDeltaTime * 0.1f, 1e-7);
    // Real time is used because game time itself is slowed. The normal scale has to return between
    // 11.4 and 11.6 real seconds after the shot.
    RunReal(11.4);
    EXPECT_NEAR(engine::Time::timeScale(), 0.1f, 1e-5);
    RunReal(0.2);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), engine::Time::kBaseFixedDeltaTime);
}

TEST_F(BallControllerTest, SlowMotionOnlyForShotsSlowerThanMinScaleAndAimedAtTheGoalItself) {
    BallBeforeGoal(20.f);
    // At 2 units per second the 20 units already take 10 s, so nothing needs slowing, yet the shot
    // still counts as a probable goal.
    Ball().Shoot({1.f, 0.f, 0.f}, 2.f, 0.f, true);  // scale 1.0
    EXPECT_TRUE(Ball().goalProbable);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // The shot above left the flag true, so it is cleared by hand to let the next check show what
    // the next shot does.
    Ball().goalProbable = false;
    Ball().Shoot({1.f, 0.f, 0.f}, 20.f, 0.f, false);  // not asked for
    EXPECT_FALSE(Ball().goalProbable);

    // Something in the way (a post, a footballer) is not the goal.
    engine::GameObject& post = world.CreateGameObject("Post");
    // The post stands 5 units in front of the goal and the ball 20, so the line of the shot meets
    // the post first.
    post.transform().SetPosition(Ball().aiGoal->position() - Vec3(5.f, 0.f, 0.f));
    post.AddComponent<engine::BoxCollider>();
    Ball().Shoot({1.f, 0.f, 0.f}, 20.f, 0.f, true);
    EXPECT_FALSE(Ball().goalProbable);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // Without a goal to aim at, the shot must still go through, just without slow motion.
    Ball().aiGoal = nullptr;
    Ball().Shoot({1.f, 0.f, 0.f}, 20.f, 0.f, true);
    EXPECT_FALSE(Ball().goalProbable);
}

TEST_F(BallControllerTest, HardShotsLeaveATrailThatTheirFirstLateContactEnds) {
    // Takes one force on each side of the limit: 13 counts as a hard shot and 12 does not.
    for (float force : {12.f, 13.f}) {
        SCOPED_TRACE(force);
        // The ball is attached anew in each round, because only a held ball is really kicked and
        // records its force.
        Ball().AttachBall(Foot());
        Ball().Shoot({0.f, 0.f, 1.f}, force, 1.f, false);
        const bool hard = force >= 13.f;
        EXPECT_EQ(TrailOn(), hard);
        EXPECT_EQ(Ball().GetLastForceShot(), force);
        Ball().OnCollisionEnter(engine::Collision{});  // too early to end anything
        EXPECT_EQ(Ball().GetLastForceShot(), force);
        RunReal(0.3);
        Ball().OnCollisionEnter(engine::Collision{});
        // A late contact resets the stored force only after a hard shot: 13 becomes 0, while 12
        // stays 12.
        EXPECT_EQ(Ball().GetLastForceShot(), hard ? 0.f : force);
        EXPECT_FALSE(TrailOn());
    }
}

TEST_F(BallControllerTest, AShotFromAHolderKicksWithOneImpulseAndAFreeBallOnlyNotifies) {
    auto& listener = manager->AddComponent<ShotListener>();
    Ball().Shoot({1.f, 0.f, 0.f}, 20.f, 5.f, false);
    EXPECT_EQ(listener.shots, 1);
    // Listeners hear of a shot at a free ball, but it gains no speed and no force is stored.
    EXPECT_EQ(BallBody().velocity(), Vec3(0.f));
    EXPECT_EQ(Ball().GetLastForceShot(), 0.f);

    Ball().AttachBall(Foot());
    // While held, the ball is moved by its holder and not by physics, and as a trigger it does not
    // push anything. Both settings must be undone on release, or the shot would neither fly nor
    // bounce.
    EXPECT_TRUE(BallBody().isKinematic());
    EXPECT_TRUE(BallCollider().isTrigger());
    Ball().Shoot({1.f, 0.f, 0.f}, 20.f, 5.f, false);
    EXPECT_EQ(listener.shots, 2);
    EXPECT_FALSE(Ball().AttachedObject());
    EXPECT_FALSE(BallBody().isKinematic());
    EXPECT_FALSE(BallCollider().isTrigger());
    // The force acts along the given direction and the lift straight up, so the velocity shows 20
    // in x and 5 in y.
    const Vec3 v = BallBody().velocity();
    EXPECT_NEAR(v.x, 20.f, 1e-3);
    EXPECT_NEAR(v.y, 5.f, 1e-3);
}

TEST_F(BallControllerTest, AHeldBallIsCarriedInFrontOfItsHolderAndResetAllFreesIt) {
    // Yaw 90 faces +x, so "in front" shows up as 0.5 more x than the foot, while the height is a
    // fixed 0.9.
    Player().transform().SetPositionAndRotation({0.f, 1.5f, 0.f}, engine::math::Euler(0.f, 90.f, 0.f));
    Ball().AttachBall(Foot());
    Frames(1);
    const Vec3 foot = Foot().position();
    const Vec3 ball = world.FindWithTag("Ball")->transform().position();
    EXPECT_NEAR(ball.x, foot.x + 0.5f, 1e-4);
    EXPECT_NEAR(ball.y, 0.9f, 1e-4);
    EXPECT_NEAR(ball.z, foot.z, 1e-4);
    EXPECT_FALSE(PlayerCtl().grababble);

    // Frozen frames have no duration: nothing may turn into NaN.
    engine::Time::SetTimeScale(0.f);
    Frames(3);
    const engine::Quat q = world.FindWithTag("Ball")->transform().rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(Ball().actualSpeed));
    engine::Time::SetTimeScale(1.f);

    BallBody().SetVelocity({3.f, 0.f, 0.f});
    Ball().ResetAll();
    EXPECT_FALSE(Ball().AttachedObject());
    EXPECT_FALSE(BallBody().isKinematic());
    EXPECT_FALSE(BallCollider().isTrigger());
    EXPECT_EQ(BallBody().velocity(), Vec3(0.f));
}

TEST_F(BallControllerTest, ABallReleasedAgainstAWallStaysOnThePitch) {
    // Facing the front wall from close by: the carried ball sits partly inside the wall.
    const float wallFace = world.Find("FrontWall")->GetComponent<engine::BoxCollider>()->bounds().max.z;
    Player().transform().SetPositionAndRotation({0.f, 1.5f, wallFace + 0.45f},
                                                engine::math::Euler(0.f, 180.f, 0.f));
    Ball().AttachBall(Foot());
    Frames(1);
    // Makes sure the situation is real: a centre closer to the face than one radius means the ball
    // overlaps the wall.
    ASSERT_LT(world.FindWithTag("Ball")->transform().position().z, wallFace + BallCollider().radius());
    Ball().Shoot({0.f, 0.f, -1.f}, 5.f, 1.f, false);
    // Checked with no frame in between, so the shot itself has to move the ball clear of the wall.
    // The 0.02 allows for a slight remaining overlap.
    EXPECT_GE(world.FindWithTag("Ball")->transform().position().z,
              wallFace + BallCollider().radius() - 0.02f);
    Player().transform().SetPosition({0.f, 1.5f, 0.f});  // walks off: the ball stays free
    Frames(60);
    EXPECT_FALSE(Ball().AttachedObject());
    EXPECT_GT(world.FindWithTag("Ball")->transform().position().z, wallFace);
}

TEST_F(BallControllerTest, AFreeBallFoundInsideAWallIsPutBackOnThePitchAtRest) {
    // The pitch ends at z = −14 here, so the centre starts 0.6 inside the wall and is moving
    // deeper.
    world.FindWithTag("Ball")->transform().SetPosition({3.f, 0.5f, -14.6f});
    BallBody().SetVelocity({0.f, 0.f, -4.f});
    Frames(2);
    const Vec3 p = world.FindWithTag("Ball")->transform().position();
    EXPECT_GT(p.z, -14.f + BallCollider().radius());
    // The ball should come back by the shortest way, so its x has to stay where it was.
    EXPECT_NEAR(p.x, 3.f, 0.2f);
    EXPECT_LT(glm::length(BallBody().velocity()), 1.f);
}

TEST_F(BallControllerTest, ABallNobodyTouchesForTwentySecondsIsDroppedAtTheCentre) {
    // A player who moved could touch the ball and restart the count of twenty seconds.
    PlayerCtl().stayStill = true;  // the rival stands still already
    world.FindWithTag("Ball")->transform().SetPosition({12.f, 0.35f, 9.f});
    // The two waits end at 19.5 s and 20.5 s, one on each side of the limit.
    RunReal(19.5);
    EXPECT_NEAR(world.FindWithTag("Ball")->transform().position().x, 12.f, 0.5f);
    RunReal(1.0);
    const Vec3 p = world.FindWithTag("Ball")->transform().position();
    EXPECT_NEAR(p.x, 0.f, 0.3f);
    EXPECT_NEAR(p.z, 0.f, 0.3f);
}

TEST_F(BallControllerTest, ABallStopperStopsTheBallDead) {
    auto* stopper = world.Find("BallStopperLeft")->GetComponent<BallStopper>();
    BallBody().SetVelocity({-9.f, 0.f, 0.f});
    // The handler first gets a collider that is not the ball's and must leave the ball's −9
    // untouched.
    stopper->OnTriggerEnter(*world.Find("Player")->GetComponent<engine::Collider>());
    EXPECT_EQ(BallBody().velocity(), Vec3(-9.f, 0.f, 0.f));
    stopper->OnTriggerEnter(BallCollider());
    EXPECT_EQ(BallBody().velocity(), Vec3(0.f));
}

TEST_F(BallControllerTest, GameSpeedControlScalesTheStepFromTheFixedBase) {
    auto& speed = *manager->GetComponent<GameSpeedControl>();
    speed.SlowMotion();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.01f, 1e-7);
    speed.SlowMotion();  // slowing again never makes the shortened step the base
    // Had the current step been used as the base, the second call would have given 0.005.
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.01f, 1e-7);
    // Capturing starts only now, so lines logged by the slow-motion calls above do not count.
    engine::LogCapture log;
    speed.NormalSpeed();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), engine::Time::kBaseFixedDeltaTime);
    EXPECT_TRUE(log.lines.empty()) << "the normal speed is not worth a line";
}

TEST_F(BallControllerTest, LeavingTheSceneInSlowMotionRestoresTimeScaleAndStep) {
    // No call restores the speed here, so leaving the scene has to do it; otherwise the next scene
    // would start slowed, since the time settings are not part of a scene.
    manager->GetComponent<GameSpeedControl>()->SlowMotionToScale(0.1f);
    world.LoadScene("Main");
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), engine::Time::kBaseFixedDeltaTime);
}

}  // namespace
}  // namespace game::test
