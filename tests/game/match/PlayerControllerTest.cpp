/*
 * Drives a footballer's controller through button presses, stick values, ball contacts and
 * collisions, and checks how it holds, shoots, slides, falls and runs. The fixture is set up
 * afresh for each test, without a rival, and runs one step before the test body starts. Steps and
 * Seconds move time on; calls such as OnActionButtonUp or Flinch act at once, so their results are
 * often read before the next step. The two parameterised suites run the same fixture over press
 * times and stick directions, and the last test leaves the controls to a ScriptedPlayer.
 */
#include <cmath>

#include "FootballerFixture.h"
#include "game/match/PlayerController.h"

namespace game::testing {
namespace {

/// Counts the "OnBallShot" notifications on "Manager".
class ShotCounter : public engine::Component {
    MM_COMPONENT(ShotCounter)
public:
    int shots = 0;
    // Any other message is reported as unhandled and leaves the count alone.
    bool ReceiveMessage(std::string_view m) override {
        if (m != "OnBallShot") return false;
        ++shots;
        return true;
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class PlayerControllerTest : public FootballerFixture {
protected:
    void SetUp() override {
        // Chosen before the base SetUp runs, so that the scene can be built accordingly.
        withRival = false;
        FootballerFixture::SetUp();
        counter = &world->CreateGameObject("Manager").AddComponent<ShotCounter>();
        player->detectorRadius = FootballerTuning::playerDetectorRadius;
        Steps(1);
    }
    // The ball hangs on a foot point, so the holder is that point's parent. A free ball gives null
    // and counts as not held; another footballer's foot has another parent and gives false too.
    [[nodiscard]] bool PlayerHolds() const {
        auto* h = ball->AttachedObject();
        return h && h->parent() == &player->transform();
    }
    ShotCounter* counter = nullptr;
};

TEST_F(PlayerControllerTest, HoldingTwoSecondsFiresOneFullShotAtFullChargeAndTheReleaseDoesNothing) {
    GameObject& bar = world->CreateGameObject("Bar");
    GameObject& fill = world->CreateGameObject("Fill", &bar.transform());
    // The controller gets only the fill; the bar that must appear and vanish with the charge is
    // the fill's parent.
    player->forceFill = &fill.transform();
    GiveBallToPlayer();
    ASSERT_TRUE(PlayerHolds());

    player->OnActionButtonDown();
    EXPECT_TRUE(player->isShooting);
    EXPECT_TRUE(playerAnim->IsInState("Kick"));
    EXPECT_FLOAT_EQ(playerAnim->GetSpeed(), 0.5f);
    EXPECT_TRUE(bar.activeSelf());

    // Negative means "not fired yet", so only the first step without the ball sets the time.
    float firedAt = -1.f;
    for (int i = 1; i * kStep <= 2.f; ++i) {
        Steps(1);
        // The fill's x scale is the pressed time as a share of the 1.18 s that make a full charge.
        if (i == 30) {
            EXPECT_NEAR(fill.transform().localScale().x, 30 * kStep / 1.18f, 0.02f);
        }
        if (firedAt < 0.f && !PlayerHolds()) firedAt = float(i) * kStep;
    }
    // The shot went off long ago, so this release must neither send a second message nor change
    // the full forces of 20 and 5.
    player->OnActionButtonUp();  // the finger leaves the button at 2 s

    EXPECT_NEAR(firedAt, 1.18f, 0.021f);
    EXPECT_EQ(counter->shots, 1);
    EXPECT_FLOAT_EQ(player->forwardKickForce, 20.f);
    EXPECT_FLOAT_EQ(player->upwardKickForce, 5.f);
    EXPECT_FALSE(player->actionPressed);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(player->isShooting) << "the kick has ended by itself";
}

// The last value is the speed the footballer itself gains along x at the release, not a force on
// the ball.
struct PressCase {
    float seconds;
    float forward, upward, push;
};

class PlayerPressTest : public PlayerControllerTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PlayerPressTest, ForcesAndPushFollowThePressTime) {
    const PressCase c = GetParam();
    GiveBallToPlayer();
    player->SimulateJoystick(true, 1.f, 0.f);  // full stick along the footballer's forward (+x)
    player->OnActionButtonDown();
    Seconds(c.seconds);
    auto& body = BodyOf(*player);
    // Read right before the release with no step between, so the difference is the push alone and
    // not the running speed built up during the press.
    const Vec3 before = body.velocity();
    player->OnActionButtonUp();
    EXPECT_FLOAT_EQ(player->forwardKickForce, c.forward);
    EXPECT_FLOAT_EQ(player->upwardKickForce, c.upward);
    EXPECT_FLOAT_EQ(ball->GetLastForceShot(), c.forward);
    EXPECT_NEAR(body.velocity().x - before.x, c.push, 1e-4f);
    EXPECT_FALSE(player->canMove) << "the cool-down freezes running";
    Seconds(0.36f);
    EXPECT_TRUE(player->canMove);
}

INSTANTIATE_TEST_SUITE_P(Presses, PlayerPressTest,
                         ::testing::Values(PressCase{0.04f, 5.f, 1.f, 3.f},  // a tap: least forces, half push
                                           PressCase{0.6f, 20.f * 0.6f / 1.18f, 5.f * 0.6f / 1.18f, 6.f}));

struct AimCase {
    float hor, ver;
    Vec3 expected;  // direction of the kick, before the upward part
};

class PlayerAimTest : public PlayerControllerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(PlayerAimTest, StickRoundsToForwardOrGivesTheWorldDirection) {
    const AimCase c = GetParam();
    // Turned away from +x, so that a kick along the footballer's forward can be told from one
    // along world x.
    player->transform().SetRotation(engine::math::Euler(0.f, 0.f, 0.f));  // facing +z
    player->inertiaAtShoot = 0.f;
    GiveBallToPlayer();
    player->SimulateJoystick(true, c.hor, c.ver);
    // No step passes between press and release, so the charge is zero and the least forces apply.
    player->OnActionButtonDown();
    player->OnActionButtonUp();  // a tap: forward 5, upward 1
    const Vec3 v = BodyOf(*ball).velocity() / 1.f;
    EXPECT_NEAR(v.x, c.expected.x * 5.f, 1e-3f);
    EXPECT_NEAR(v.z, c.expected.z * 5.f, 1e-3f);
    EXPECT_NEAR(v.y, 1.f, 1e-3f);
}

// A stick that rounds to (0, 0) kicks along the footballer's forward. 0.6 rounds to 1, so the raw
// stick is used as it is: 0.6 times the force 5 gives a speed of 3 along x.
INSTANTIATE_TEST_SUITE_P(Sticks, PlayerAimTest,
                         ::testing::Values(AimCase{0.4f, 0.4f, Vec3(0.f, 0.f, 1.f)},  // rounds to (0, 0)
                                           AimCase{0.5f, 0.5f, Vec3(0.f, 0.f, 1.f)},  // halves round to even
                                           AimCase{0.6f, 0.f,
                                                   Vec3(0.6f, 0.f, 0.f)}));  // world x, not normalised

TEST_F(PlayerControllerTest, TakesAFreeBallAgainOnlyAfterItHasLeftTheSensor) {
    PlaceBall(PlayerFoot().position());
    Steps(1);
    ASSERT_TRUE(PlayerHolds());

    player->DropBall();
    ASSERT_FALSE(PlayerHolds());
    // Put back before each step, as the dropped ball could otherwise roll out of the sensor and
    // end the block.
    for (int i = 0; i < 5; ++i) {
        PlaceBall(PlayerFoot().position());  // the ball stays in the sensor
        Steps(1);
        EXPECT_FALSE(PlayerHolds()) << "step " << i;
    }
    // The step with the ball far away is needed: the sensor has to see it gone before it takes it
    // again.
    PlaceBall(Vec3(0.f, 0.35f, 8.f));
    Steps(1);
    PlaceBall(PlayerFoot().position());
    Steps(1);
    EXPECT_TRUE(PlayerHolds());
}

TEST_F(PlayerControllerTest, TouchingTheRivalsBallTakesItOnlyWhenSliding) {
    // A rival stand-in: a foot point of another footballer carrying the ball.
    GameObject& other = Footballer("Other", "AI", Vec3(-4.f, 1.5f, 4.f), 270.f);
    engine::Transform& otherFoot = *other.transform().Find("Foot");
    ball->AttachBall(otherFoot);
    Steps(2);
    // Put the player's foot right under the carried ball.
    const Vec3 carried = ball->transform().position();
    // Subtracting the foot's offset brings the foot, not the body's centre, to the ball's x and z.
    const Vec3 footOffset = PlayerFoot().position() - player->transform().position();
    player->transform().SetPosition(Vec3(carried.x, 1.5f, carried.z) - Vec3(footOffset.x, 0.f, footOffset.z));
    Steps(5);
    EXPECT_EQ(ball->AttachedObject(), &otherFoot);

    // The foot has been at the ball for five steps already, so the slide must win it from a
    // lasting contact, not only from a new one.
    player->Slide();
    EXPECT_TRUE(player->GetIsSliding());
    Steps(1);
    EXPECT_TRUE(PlayerHolds());
    Seconds(1.02f);
    EXPECT_FALSE(player->GetIsSliding());
}

TEST_F(PlayerControllerTest, HardShotsKnockDownAndSoftOnesDoNot) {
    engine::Collision touch;
    touch.gameObject = &ball->gameObject();
    // The limit for a knock-down lies between the two forces tried here, 12 and 20.
    ball->lastForceShot = 12.f;
    player->OnCollisionStay(touch);
    EXPECT_FALSE(player->isFlinched);

    ball->lastForceShot = 20.f;
    player->OnCollisionStay(touch);
    EXPECT_TRUE(player->isFlinched);
    EXPECT_FALSE(player->canMove);
    EXPECT_EQ(playerAnim->TriggerCount("flinch"), 1);
    // A stay contact repeats for as long as the bodies touch, so one hit must not trigger the fall
    // again.
    player->OnCollisionStay(touch);
    EXPECT_EQ(playerAnim->TriggerCount("flinch"), 1) << "no second knock-down while down";

    Seconds(1.02f);
    EXPECT_FALSE(player->isFlinched);
    EXPECT_TRUE(player->canMove);
}

TEST_F(PlayerControllerTest, AKnockDownDropsTheBallAndBlocksTheSensor) {
    GiveBallToPlayer();
    player->Flinch(1.f);
    EXPECT_FALSE(PlayerHolds());
    EXPECT_GT(BodyOf(*ball).velocity().x, 0.f) << "dropped forward";
    // Moving the ball out and back clears the wait for it to leave the sensor, so only the
    // knock-down can be what refuses it.
    PlaceBall(Vec3(0.f, 0.35f, 8.f));
    Steps(1);
    PlaceBall(PlayerFoot().position());
    Steps(3);
    EXPECT_FALSE(PlayerHolds()) << "no taking the ball while down";
}

TEST_F(PlayerControllerTest, StayingStillStillTurnsOnTheSpot) {
    player->SetStayStill(true);
    const Vec3 start = player->transform().position();
    stick->SetSimulatedValues(0.f, 1.f);  // towards +z; the footballer faces +x
    Seconds(1.f);
    const Vec3 now = player->transform().position();
    EXPECT_LT(std::hypot(now.x - start.x, now.z - start.z), 0.01f);
    EXPECT_GT(player->transform().forward().z, 0.95f);
    EXPECT_TRUE(playerAnim->GetBool("running"));

    player->SetStayStill(false);
    Seconds(0.5f);
    // The start position still serves as reference because the footballer has barely moved from
    // it; half a second at full speed covers half of moveSpeed.
    EXPECT_NEAR(player->transform().position().z - start.z, 0.5f * player->moveSpeed, 0.1f);
}

TEST_F(PlayerControllerTest, ReleasingWithoutTheBallSlidesAndAHeldButtonSlidesAtFullCharge) {
    player->OnActionButtonDown();
    EXPECT_FALSE(player->isShooting);
    Seconds(0.2f);
    player->OnActionButtonUp();
    EXPECT_TRUE(player->GetIsSliding());
    EXPECT_EQ(playerAnim->TriggerCount("slide"), 1);
    Seconds(1.1f);
    player->OnActionButtonDown();
    // Longer than the 1.18 s of a full charge, so the second slide comes while the button is still
    // down.
    Seconds(1.2f);
    EXPECT_EQ(playerAnim->TriggerCount("slide"), 2);
}

TEST_F(PlayerControllerTest, AFrozenFrameKeepsTheMeasuredVelocityFinite) {
    stick->SetSimulatedValues(1.f, 0.f);
    Seconds(0.2f);
    engine::Time::SetTimeScale(0.f);
    // Frames without game time have a length of zero, and a speed measured by dividing by it would
    // not be finite. No step follows the thaw, so the value checked is the one kept through the
    // freeze.
    Steps(3);
    engine::Time::SetTimeScale(1.f);
    EXPECT_TRUE(std::isfinite(player->accurateVelocity.x));
    EXPECT_NEAR(player->accurateVelocity.x, player->moveSpeed, 0.5f);
}

TEST_F(PlayerControllerTest, KeyboardAxesDriveTheFootballerWithoutAJoystick) {
    player->joystick = nullptr;
    InputAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? -1.f : 0.f; });
    Steps(1);
    // The reader is shared by the whole program, so it is taken out again before the checks.
    InputAxes::SetReader(nullptr);
    EXPECT_FLOAT_EQ(player->ver, -1.f);
    EXPECT_TRUE(player->GetMoveKeysPressed());
}

TEST_F(PlayerControllerTest, AForwardPushNeedsTheBallAndEnoughStick) {
    GiveBallToPlayer();
    // The ball is held in both tries and only the stick differs: 0.3 is too little, 0.5 is enough.
    player->SimulateJoystick(true, 0.3f, 0.f);
    player->ForwardBallBtn();
    EXPECT_TRUE(PlayerHolds());
    player->SimulateJoystick(true, 0.5f, 0.f);
    player->ForwardBallBtn();
    EXPECT_FALSE(PlayerHolds());
    EXPECT_FLOAT_EQ(ball->GetLastForceShot(), 5.f);
}

}  // namespace
}  // namespace game::testing

#include "game/match/ScriptedPlayer.h"

namespace game::testing {
namespace {

TEST_F(PlayerControllerTest, TheScriptedPlayerTakesTheBallAndShootsAtTheRivalsGoalThroughTheStickAndButton) {
    auto& bot = world->CreateGameObject("Bot").AddComponent<ScriptedPlayer>();
    PlaceBall(Vec3(0.f, 0.35f, 2.f));
    bool held = false;
    // Ends at the first shot or after 400 steps; holding is remembered because the ball may be
    // lost again before then.
    for (int i = 0; i < 400 && bot.Shots() == 0; ++i) {
        Steps(1);
        held = held || PlayerHolds();
    }
    EXPECT_TRUE(held) << "it ran onto the ball";
    ASSERT_GT(bot.Shots(), 0);
    // The charge ends within the full-charge time; then the ball flies ahead of the footballer.
    int frames = 0;
    // The bot counts a shot when it begins the charge, so the ball can still be at the foot here.
    while (PlayerHolds() && frames < 100) {
        Steps(1);
        ++frames;
    }
    EXPECT_FALSE(PlayerHolds()) << "the charge was released";
    Seconds(0.2f);
    EXPECT_GT(ball->transform().position().x, player->transform().position().x + 0.5f) << "shot towards +x";
    EXPECT_FALSE(player->simulateInput) << "it uses the stick, not the controller's own simulation";
}

}  // namespace
}  // namespace game::testing
