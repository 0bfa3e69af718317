/*
 * Drives the rival footballer's decisions through a simulated match and checks both its public
 * state and where it really moves. A test poses the rival, the player and the ball, lets some
 * fixed steps or seconds pass, then reads flags, delays, position and animation counts. Time must
 * pass between posing and checking, because the rival reacts in its own updates and not in the
 * setters. Difficulty presets are checked twice: as stored numbers, and as the moment the rival
 * starts to run. The other tests cover dribbling, shooting, dodging, keeping goal, turning aside,
 * being knocked down and tackling.
 */
#include <cmath>
#include <set>

#include "FootballerFixture.h"
#include "game/match/AIController.h"

namespace game::testing {
namespace {

class AIControllerTest : public FootballerFixture {
protected:
    void SetUp() override {
        FootballerFixture::SetUp();
        // One step gives the scene a first update before the test body starts to pose things.
        Steps(1);
    }
    /// Puts the rival at pos facing yaw, holding the ball.
    void GiveBallToRival(const Vec3& pos, float yaw) {
        // The pose is set before the attach and again after the step, so a test starts from
        // exactly this position and yaw even if the step turned or moved the rival. Yaw 270 faces
        // along −x, towards the player's goal. The rival needs a child named "Foot", because the
        // result of Find is dereferenced unchecked.
        rival->transform().SetPosition(pos);
        rival->transform().SetRotation(engine::math::Euler(0.f, yaw, 0.f));
        ball->AttachBall(*rival->transform().Find("Foot"));
        Steps(1);
        // The step before its checks saw the ball may have turned it towards where the ball was.
        rival->transform().SetPosition(pos);
        rival->transform().SetRotation(engine::math::Euler(0.f, yaw, 0.f));
    }
    // A far corner, so that the player neither blocks the rival's view nor provokes a dodge while
    // another behaviour is being tested.
    void MovePlayerAway() { player->transform().SetPosition(Vec3(-6.f, 1.5f, 11.f)); }
    [[nodiscard]] bool RivalHolds() const { return rival->HasBall(); }
};

// One row of expected tuning. Each pair holds the minimum first and the maximum second, and the
// rows below fill the fields by position, so reordering the fields would silently change what is
// expected.
struct PresetCase {
    RivalDifficulty preset;
    float speed;
    float follow[2], toGoal[2], defend[2], protect[2];
    float accuracy;
};

class AIPresetTest : public AIControllerTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(AIPresetTest, PresetsSetSpeedDelaysAndAccuracy) {
    const PresetCase c = GetParam();
    rival->SetDifficulty(c.preset);
    EXPECT_FLOAT_EQ(rival->GetMoveSpeed(), c.speed);
    EXPECT_FLOAT_EQ(rival->minFollowDelay, c.follow[0]);
    EXPECT_FLOAT_EQ(rival->maxFollowDelay, c.follow[1]);
    EXPECT_FLOAT_EQ(rival->minGoToGoalDelay, c.toGoal[0]);
    EXPECT_FLOAT_EQ(rival->maxGoToGoalDelay, c.toGoal[1]);
    EXPECT_FLOAT_EQ(rival->minDefendGoalDelay, c.defend[0]);
    EXPECT_FLOAT_EQ(rival->maxDefendGoalDelay, c.defend[1]);
    EXPECT_FLOAT_EQ(rival->minProtectGoalDelay, c.protect[0]);
    EXPECT_FLOAT_EQ(rival->maxProtectGoalDelay, c.protect[1]);
    EXPECT_FLOAT_EQ(rival->accuracy, c.accuracy);
}

// Measures the delay from outside, by timing the first visible movement, and compares it with the
// delay the rival says it drew.
TEST_P(AIPresetTest, TheRivalStartsChasingOnlyAfterItsDrawnFollowDelay) {
    const PresetCase c = GetParam();
    rival->SetDifficulty(c.preset);
    PlaceBall(Vec3(0.f, 0.35f, 0.f));
    // The checks of the last frame have set followBall; nothing has moved the rival yet.
    const Vec3 start = rival->transform().position();
    // A negative value means "not moved yet". It ends the loop at the first movement and makes the
    // assertion below fail if all 200 steps pass without one.
    float movedAt = -1.f;
    for (int i = 1; i <= 200 && movedAt < 0.f; ++i) {
        Steps(1);
        const Vec3 now = rival->transform().position();
        // Only the horizontal distance counts, so settling on the ground is not taken for a chase.
        // The 0.05 threshold ignores jitter; at 6 units per second, the slowest preset, it is
        // crossed in under 0.01 s.
        if (std::hypot(now.x - start.x, now.z - start.z) > 0.05f) movedAt = float(i) * kStep;
    }
    ASSERT_GE(movedAt, 0.f);
    EXPECT_GE(rival->aFollowDelay, c.follow[0]);
    EXPECT_LE(rival->aFollowDelay, c.follow[1]);
    // Movement is sampled once per step, so the measured time is a whole number of steps and can
    // lag the drawn delay; 2.5 steps of tolerance cover that.
    EXPECT_NEAR(movedAt, rival->aFollowDelay, 2.5f * kStep);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, AIPresetTest,
    ::testing::Values(PresetCase{RivalDifficulty::quickButBad, 7.5f, {0, 0}, {1, 3}, {1, 3}, {1, 3}, 0.1f},
                      PresetCase{RivalDifficulty::bad, 6.f, {1, 2}, {0, 2}, {0, 1}, {0, 1}, 0.3f},
                      PresetCase{RivalDifficulty::regular, 7.5f, {0, 1}, {0, 1.5f}, {0, 1.5f}, {0, 1}, 0.75f},
                      PresetCase{RivalDifficulty::slowButGreat, 6.5f, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 1.f},
                      PresetCase{RivalDifficulty::goat, 7.5f, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 1.f}));

// SetDifficulty with none or custom has to leave the speed at 5.5, because the numbers of a custom
// rival arrive only through SetStatsFrom.
TEST_F(AIControllerTest, OtherDifficultiesChangeNothingAndCustomCopiesTheRecord) {
    rival->SetSpeed(5.5f);
    rival->SetDifficulty(RivalDifficulty::none);
    rival->SetDifficulty(RivalDifficulty::custom);
    EXPECT_FLOAT_EQ(rival->GetMoveSpeed(), 5.5f);

    AIStats stats;
    stats.difficultyType = RivalDifficulty::custom;
    stats.speed = 9.f;
    stats.minGoToDefendGoalDelay = 0.25f, stats.maxGoToDefendGoalDelay = 0.5f;
    stats.minDefendGoalDelay = 0.75f, stats.maxDefendGoalDelay = 1.f;
    stats.accuracy = 0.4f;
    rival->SetStatsFrom(stats);
    EXPECT_FLOAT_EQ(rival->GetMoveSpeed(), 9.f);
    EXPECT_FLOAT_EQ(rival->minDefendGoalDelay, 0.25f)
        << "the defend-goal range comes from the go-to-defend pair";
    // The protect range is filled from the record's defend pair, hence 1 and not the 0.5 of the
    // go-to-defend pair.
    EXPECT_FLOAT_EQ(rival->maxProtectGoalDelay, 1.f);
    EXPECT_FLOAT_EQ(rival->accuracy, 0.4f);
}

TEST_F(AIControllerTest, QuickButBadDrawsANewDribbleDelayEachTime) {
    rival->SetDifficulty(RivalDifficulty::quickButBad);
    MovePlayerAway();
    // Collects the delay of each round. Of six draws between 1 and 3 at least five must differ,
    // which tolerates one coincidence but fails if the delay is drawn once and reused.
    std::set<float> delays;
    for (int round = 0; round < 6; ++round) {
        GiveBallToRival(Vec3(10.f, 1.5f, 0.f), 270.f);
        Steps(2);
        ASSERT_TRUE(rival->goToGoal);
        ASSERT_TRUE(rival->goToGoalTimeSet);
        const float d = rival->aGoToGoalDelay;
        EXPECT_GE(d, 1.f);
        EXPECT_LE(d, 3.f);
        delays.insert(d);
        const Vec3 held = rival->transform().position();
        // The two checks straddle the delay. With d = 2 the rival must still stand after 1.9 s and
        // must have run more than 0.1 towards −x after 2.1 s.
        Seconds(d - 0.1f);
        EXPECT_NEAR(rival->transform().position().x, held.x, 0.02f) << "no dribble before the delay";
        Seconds(0.2f);
        EXPECT_LT(rival->transform().position().x, held.x - 0.1f) << "dribbling towards the player's goal";
        // Taking the ball away has to clear goToGoalTimeSet. If it stayed set, the next round
        // would keep the old delay instead of drawing a new one.
        ball->ResetAll();
        PlaceBall(Vec3(0.f, 0.35f, -10.f));
        Steps(2);
        EXPECT_FALSE(rival->goToGoalTimeSet);
    }
    EXPECT_GE(delays.size(), 5u);
}

TEST_F(AIControllerTest, GoatChasesAtOnceAndShootsStraightAlongItsForward) {
    rival->SetDifficulty(RivalDifficulty::goat);
    MovePlayerAway();
    // Facing slightly off the x axis, still aimed at the goal.
    GiveBallToRival(Vec3(-3.f, 1.5f, 0.5f), 268.f);
    Seconds(0.5f);
    ASSERT_FALSE(RivalHolds());
    // Height is dropped before normalising, so any lift in the shot does not disturb the
    // comparison of directions.
    const Vec3 v =
        engine::math::Normalized(Vec3(BodyOf(*ball).velocity().x, 0.f, BodyOf(*ball).velocity().z));
    const Vec3 f = rival->transform().forward();
    EXPECT_NEAR(v.x, f.x, 0.02f);
    EXPECT_NEAR(v.z, f.z, 0.02f);
}

TEST_F(AIControllerTest, FacingAlongMinusXItShootsStraightWhateverItsAccuracy) {
    rival->accuracy = 0.f;
    MovePlayerAway();
    // Repeated, so that a single shot that happened to go straight cannot hide a spread caused by
    // zero accuracy.
    for (int i = 0; i < 5; ++i) {
        GiveBallToRival(Vec3(-3.f, 1.5f, 0.f), 270.f);
        Seconds(0.5f);
        ASSERT_FALSE(RivalHolds());
        const Vec3 v = BodyOf(*ball).velocity();
        EXPECT_LT(v.x, 0.f);
        EXPECT_NEAR(v.z, 0.f, 1e-4f);
    }
}

TEST_F(AIControllerTest, StopsToShootOnceTheFloorOfItsDistanceIsTwenty) {
    rival->SetDifficulty(RivalDifficulty::goat);
    rival->shootDelay = 10.f;  // watch the approach, not the shot
    MovePlayerAway();
    // The x of the player's goal line. The rival starts at 3.6 for 25 units and at −0.5 for 20.9
    // units; the floor of 20.9 is 20, so the second start is already within shooting distance.
    const float goalX = -21.4f;
    GiveBallToRival(Vec3(goalX + 25.f, 1.5f, 0.f), 270.f);
    float x0 = rival->transform().position().x;
    Steps(2);
    EXPECT_LT(rival->transform().position().x, x0) << "25 units away it runs on";

    GiveBallToRival(Vec3(goalX + 20.9f, 1.5f, 0.f), 270.f);
    x0 = rival->transform().position().x;
    Steps(5);
    EXPECT_NEAR(rival->transform().position().x, x0, 0.02f) << "20.9 units away it stops";
    EXPECT_TRUE(rival->facingGoal);
    EXPECT_TRUE(rival->canShoot);
    EXPECT_TRUE(rivalAnim->IsInState("Kick"));
    // The rival stays ready to shoot for all five steps, yet the kick animation may not be
    // restarted on each of them.
    EXPECT_EQ(rivalAnim->PlayCount("Kick"), 1) << "one wind-up at a time";
}

// A lane along which the rival meets the player, and the side it has to dodge to: +1 for +z, −1
// for −z.
struct DodgeCase {
    float z;
    float expectedSign;  // of the z component of its forward after the dodge
};

class AIDodgeTest : public AIControllerTest, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(AIDodgeTest, DodgesAwayFromANearLongSide) {
    const DodgeCase c = GetParam();
    rival->SetDifficulty(RivalDifficulty::goat);
    // With the ball, facing the player's goal, the player straight ahead.
    player->transform().SetPosition(Vec3(0.f, 1.5f, c.z));
    GiveBallToRival(Vec3(8.f, 1.5f, c.z), 270.f);
    Steps(2);
    ASSERT_TRUE(rival->evasiveAttack);
    Seconds(0.2f);
    // Multiplying by the sign lets one check serve both directions. A z component above 0.3 means
    // the rival has turned more than about 17 degrees away from −x.
    EXPECT_GT(rival->transform().forward().z * c.expectedSign, 0.3f);
    Seconds(0.2f);
    EXPECT_FALSE(rival->evasiveAttack) << "a dodge lasts evasiveTime";
    EXPECT_FALSE(rival->decisionTaken);
}

INSTANTIATE_TEST_SUITE_P(Walls, AIDodgeTest,
                         ::testing::Values(DodgeCase{-5.f, 1.f},  // 9 from "FrontWall": towards +z
                                           DodgeCase{-10.f, 1.f},
                                           DodgeCase{6.f, -1.f}));  // 8 from "BackWall": towards −z

// At z = 0 both long sides are 14 away, so neither wall decides. Either side is accepted, but it
// has to be held: a new draw on each step would make the rival waver. Decision 0 means +z, any
// other value −z.
TEST_F(AIControllerTest, FarFromBothSidesTheDodgeDrawsItsSideOncePerDodge) {
    player->transform().SetPosition(Vec3(0.f, 1.5f, 0.f));
    GiveBallToRival(Vec3(8.f, 1.5f, 0.f), 270.f);
    Steps(2);
    ASSERT_TRUE(rival->evasiveAttack);
    ASSERT_TRUE(rival->decisionTaken);
    const int d = rival->decision;
    Steps(5);
    EXPECT_EQ(rival->decision, d);
    EXPECT_GT(rival->transform().forward().z * (d == 0 ? 1.f : -1.f), 0.f);
}

TEST_F(AIControllerTest, KeepingGoalFollowsTheBallAlongZClampedToTheGoalEnds) {
    rival->SetDefense(true);
    rival->transform().SetPosition(Vec3(19.f, 1.5f, 0.f));  // 2 from its goal: keeps goal at once
    PlaceBall(Vec3(0.f, 0.35f, 10.f));                      // beyond "SideUp" (z = 3)
    Steps(2);
    ASSERT_TRUE(rival->protectGoal);
    const float x = rival->transform().position().x;
    // The one step of smoothing from zero velocity, from z = 0 towards 3.
    const float k = 2.f / 0.12f * kStep;
    const float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float expectedFirst = 3.f + (0.f - 3.f) * (1.f + k) * e;
    float z = rival->transform().position().z;
    EXPECT_NEAR(z, expectedFirst, 0.01f);
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        z = rival->transform().position().z;
        // Checked on every step and not just at the end, because an overshoot that later settles
        // back would otherwise go unseen.
        ASSERT_LE(z, 3.f + 1e-4f);
    }
    EXPECT_NEAR(z, 3.f, 1e-3f);
    EXPECT_NEAR(rival->transform().position().x, x, 0.02f) << "only z moves";
}

TEST_F(AIControllerTest, RunsBackInDefensiveModeAndKeepsGoalNearIt) {
    rival->SetDifficulty(RivalDifficulty::goat);
    rival->SetDefense(true);
    PlaceBall(Vec3(-10.f, 0.35f, 0.f));
    // Long enough for the run back to finish, after which defendGoal must have given way to
    // protectGoal. The rival then stands beyond x = 17.4, within 4 units of its goal line.
    Seconds(3.f);
    EXPECT_TRUE(rival->protectGoal);
    EXPECT_FALSE(rival->defendGoal);
    EXPECT_GT(rival->transform().position().x, 21.4f - 4.f);
}

// The flag has to follow the probe in both directions: set while the player is inside it, and
// cleared once the player has left.
TEST_F(AIControllerTest, TurnsAsideFromAPlayerInItsProbeAndStopsWhenItIsClear) {
    rival->SetFollowDelay(5.f, 5.f);  // the probe only, no chasing yet
    PlaceBall(Vec3(0.f, 0.35f, 0.f));
    rival->SetFollowDelay(0.f, 0.f);
    // The probe sits at the rival + the player's forward (+x) × offset.
    player->transform().SetPosition(rival->transform().position() + Vec3(1.f, 0.f, 0.f));
    Steps(2);
    EXPECT_TRUE(rival->turnAside);
    player->transform().SetPosition(Vec3(-6.f, 1.5f, 11.f));
    Steps(2);
    EXPECT_FALSE(rival->turnAside);
}

TEST_F(AIControllerTest, ASlidingPlayerOrAHardShotKnocksTheRivalDownAndItDropsTheBall) {
    MovePlayerAway();
    GiveBallToRival(Vec3(10.f, 1.5f, 0.f), 270.f);
    // The contact is built by hand and passed straight to the handler, so the result does not
    // depend on two bodies really meeting in the simulation.
    engine::Collision touch;
    touch.gameObject = &player->gameObject();
    rival->OnCollisionStay(touch);
    EXPECT_FALSE(rival->isFlinched) << "a running player does not knock down";
    player->SetIsSliding(true);
    rival->OnCollisionStay(touch);
    EXPECT_TRUE(rival->isFlinched);
    EXPECT_FALSE(RivalHolds());
    // While down, the rival may not take the ball back, or it would pick up at once what it has
    // just dropped.
    EXPECT_FALSE(rival->canGrab);
    Seconds(1.5f);
    EXPECT_FALSE(rival->isFlinched);
    EXPECT_TRUE(rival->canMove);

    touch.gameObject = &ball->gameObject();
    // The limit is inclusive: a last shot of 14.9 leaves the rival standing and 15 knocks it down.
    // The rival must be up again before this part, or the first check would see the earlier fall.
    ball->lastForceShot = 14.9f;
    rival->OnCollisionStay(touch);
    EXPECT_FALSE(rival->isFlinched);
    ball->lastForceShot = 15.f;
    rival->OnCollisionStay(touch);
    EXPECT_TRUE(rival->isFlinched);
}

TEST_F(AIControllerTest, TacklesTheCarrierWhenNearTheBall) {
    rival->SetDifficulty(RivalDifficulty::goat);
    {
        engine::RaycastHit hit;
        bool h = engine::Physics::Raycast(rival->transform().position(), rival->transform().forward(), hit,
                                          21.f, engine::kAllLayers, engine::QueryTriggers::ignore);
        auto f = rival->transform().forward();
        auto b = player->gameObject().GetComponent<engine::Collider>()->bounds();
        std::printf("fwd %g %g %g bounds %g %g %g - %g %g %g\n", f.x, f.y, f.z, b.min.x, b.min.y, b.min.z,
                    b.max.x, b.max.y, b.max.z);
        std::printf("ray %d %s %f\n", h, h ? hit.collider->gameObject().name.c_str() : "-", hit.distance);
    }
    ball->AttachBall(*player->transform().Find("Foot"));
    rival->transform().SetPosition(Vec3(-1.f, 1.5f, 0.f));
    Seconds(0.4f);
    EXPECT_TRUE(rival->GetIsSliding());
    // One tackle fires the trigger once, even though the rival stays near the ball during the
    // whole 0.4 s.
    EXPECT_EQ(rivalAnim->TriggerCount("slide"), 1);
}

}  // namespace
}  // namespace game::testing
