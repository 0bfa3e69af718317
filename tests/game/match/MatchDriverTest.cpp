/*
 * Plays matches through the engine's frames instead of calling the scoring hooks. One group runs
 * whole scripted matches with RunMatch and reads the JSON report it returns; the other places the
 * ball or the player near the right goal and steps frames until the trigger there counts a goal.
 * Those loops have a frame limit, so a missed goal fails the test rather than hanging it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "MatchFixture.h"
#include "engine/core/Json.h"
#include "engine/physics/Physics.h"
#include "game/scenes/MatchDriver.h"

namespace game::test {
namespace {

using engine::Vec3;

class MatchDriverTest : public MatchTest {};

TEST_F(MatchDriverTest, AScriptedTimedMatchPlaysToTheEndAndReportsItsScore) {
    MatchSettings s;
    s.matchType = MatchType::quickMatch;
    s.isTimed = true;
    s.durationInSeconds = 40;
    s.rival = Rival("rival_regular");
    StoreSettings(s);
    const std::string json = RunMatch(world);
    ASSERT_FALSE(json.empty());
    engine::Json j;
    ASSERT_TRUE(engine::ParseJson(json, j)) << json;
    EXPECT_EQ(j["matchType"], 1);
    const int p = j["playerGoals"], r = j["rivalGoals"];
    EXPECT_GT(p + r, 0);  // the bots do score
    EXPECT_NE(p, r);      // a draw would have gone on to a golden goal
    EXPECT_EQ(j["winner"], p > r ? "player" : "ai");
    // After the report the world is back in the "Main" scene and no summary object is left in it.
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    EXPECT_FALSE(world.Find("MatchSummary"));
}

TEST_F(MatchDriverTest, ARunIsDeterministicForASeed) {
    MatchSettings s;
    s.isTimed = true;
    s.durationInSeconds = 20;
    s.rivalDifficulty = RivalDifficulty::goat;
    // Both the seed and the settings are renewed for each run: the first run advances the
    // generator, and a match empties the stored settings when it reads them.
    auto run = [&] {
        engine::Random::Seed(11);
        StoreSettings(s);
        return RunMatch(world);
    };
    const std::string first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

class PhysicalGoalTest : public MatchTest {};

TEST_F(PhysicalGoalTest, ABallRollingOverTheLineScoresOnceThroughTheTrigger) {
    LoadAndPlay();
    Frames(10);
    auto& ball = *world.FindWithTag("Ball");
    ball.GetComponent<engine::Rigidbody>()->SetPosition({16.f, 0.35f, 0.f});
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({8.f, 0.f, 0.f});
    // Moves the rival ten units aside along z, out of the ball's path.
    gm->Rival()->SetPosition({6.f, 1.5f, 10.f});
    for (int i = 0; i < 60 && gm->playerGoals == 0; ++i) Frames(1);
    EXPECT_EQ(gm->playerGoals, 1);
    // Half a second more, with the ball still in the goal, would expose a second count.
    Frames(30);
    EXPECT_EQ(gm->playerGoals, 1);
    EXPECT_EQ(gm->rivalGoals, 0);
}

TEST_F(PhysicalGoalTest, AHeldBallCarriedIntoTheGoalScores) {
    LoadAndPlay();
    Frames(5);
    gm->Rival()->SetPosition({6.f, 1.5f, 10.f});
    auto& body = *Player().GetComponent<engine::Rigidbody>();
    body.SetPosition({16.f, 1.5f, 0.f});
    Ball().AttachBall(*Player().transform().Find("Foot"));
    for (int i = 0; i < 120 && gm->playerGoals == 0; ++i) {
        // A tenth of a unit per frame for at most 120 frames carries the player up to 12 units
        // from x = 16. The step starts from the body's current position, so anything that holds it
        // back is felt.
        body.MovePosition(body.position() + Vec3(0.1f, 0.f, 0.f));
        Frames(1);
    }
    EXPECT_EQ(gm->playerGoals, 1);
}

TEST_F(PhysicalGoalTest, AShotAtTheEmptyGoalGoesInInSlowMotion) {
    LoadAndPlay();
    Frames(5);
    gm->Rival()->SetPosition({6.f, 1.5f, 10.f});
    auto& body = *Player().GetComponent<engine::Rigidbody>();
    body.SetPosition({0.f, 1.5f, 0.f});
    body.SetRotation(engine::math::Euler(0.f, 90.f, 0.f));
    Frames(2);
    Ball().AttachBall(*Player().transform().Find("Foot"));
    Frames(1);
    Ball().Shoot({1.f, 0.f, 0.f}, 15.f, 1.f, true);
    EXPECT_TRUE(Ball().goalProbable);
    EXPECT_LT(engine::Time::timeScale(), 0.85f);
    // Slow motion shrinks the game time in each frame, hence the generous limit of 720 frames.
    for (int i = 0; i < 60 * 12 && gm->playerGoals == 0; ++i) Frames(1);
    EXPECT_EQ(gm->playerGoals, 1);
}

}  // namespace
}  // namespace game::test
