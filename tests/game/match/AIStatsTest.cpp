/*
 * Checks how a stats record becomes a rival's tuning, on bare AIController objects with no scene
 * and no simulation steps. The record's difficulty type decides the outcome: a preset brings its
 * own numbers, custom copies those of the record, none leaves the controller alone, and random
 * either applies a preset or keeps the present tuning.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/match/AIController.h"

namespace game {
namespace {

// One preset's expected values, with the minimum before the maximum in each pair.
struct Row {
    RivalDifficulty dif;
    float speed;
    float follow[2], goToGoal[2], defend[2], protect[2];
    float accuracy;
};

TEST(AIStatsTest, PresetsSetSpeedDelaysAndAccuracy) {
    const Row rows[] = {
        {RivalDifficulty::quickButBad, 7.5f, {0, 0}, {1, 3}, {1, 3}, {1, 3}, 0.1f},
        {RivalDifficulty::bad, 6.f, {1, 2}, {0, 2}, {0, 1}, {0, 1}, 0.3f},
        {RivalDifficulty::regular, 7.5f, {0, 1}, {0, 1.5f}, {0, 1.5f}, {0, 1}, 0.75f},
        {RivalDifficulty::slowButGreat, 6.5f, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 1.f},
        {RivalDifficulty::goat, 7.5f, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 1.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.dif));
        // A fresh controller for each row, so values left by one preset cannot satisfy the checks
        // of the next.
        AIController ai;
        AIStats stats;
        stats.difficultyType = r.dif;
        ai.SetStatsFrom(stats);
        EXPECT_FLOAT_EQ(ai.GetMoveSpeed(), r.speed);
        EXPECT_FLOAT_EQ(ai.minFollowDelay, r.follow[0]);
        EXPECT_FLOAT_EQ(ai.maxFollowDelay, r.follow[1]);
        EXPECT_FLOAT_EQ(ai.minGoToGoalDelay, r.goToGoal[0]);
        EXPECT_FLOAT_EQ(ai.maxGoToGoalDelay, r.goToGoal[1]);
        EXPECT_FLOAT_EQ(ai.minDefendGoalDelay, r.defend[0]);
        EXPECT_FLOAT_EQ(ai.maxDefendGoalDelay, r.defend[1]);
        EXPECT_FLOAT_EQ(ai.minProtectGoalDelay, r.protect[0]);
        EXPECT_FLOAT_EQ(ai.maxProtectGoalDelay, r.protect[1]);
        EXPECT_FLOAT_EQ(ai.accuracy, r.accuracy);
    }
}

TEST(AIStatsTest, CustomCopiesEveryNumberIntoItsRange) {
    AIStats s;
    s.difficultyType = RivalDifficulty::custom;
    s.speed = 9.f;
    s.minFollowDelay = 0.1f, s.maxFollowDelay = 0.2f;
    s.minGoToGoalDelay = 0.3f, s.maxGoToGoalDelay = 0.4f;
    s.minGoToDefendGoalDelay = 0.5f, s.maxGoToDefendGoalDelay = 0.6f;
    s.minDefendGoalDelay = 0.7f, s.maxDefendGoalDelay = 0.8f;
    s.accuracy = 0.9f;
    AIController ai;
    ai.SetStatsFrom(s);
    EXPECT_FLOAT_EQ(ai.GetMoveSpeed(), 9.f);
    EXPECT_FLOAT_EQ(ai.maxFollowDelay, 0.2f);
    EXPECT_FLOAT_EQ(ai.maxGoToGoalDelay, 0.4f);
    EXPECT_FLOAT_EQ(ai.minDefendGoalDelay, 0.5f);   // running back takes the go-to-defend pair
    EXPECT_FLOAT_EQ(ai.maxProtectGoalDelay, 0.8f);  // keeping goal takes the defend pair
    EXPECT_FLOAT_EQ(ai.accuracy, 0.9f);
}

TEST(AIStatsTest, NoneChangesNothingAndRandomKeepsTheOwnTuningOneTimeInFour) {
    AIController own;
    // No preset uses 0.42, so finding it afterwards proves that the tuning was kept.
    own.accuracy = 0.42f;
    AIStats none;
    own.SetStatsFrom(none);
    EXPECT_FLOAT_EQ(own.accuracy, 0.42f);
    EXPECT_FLOAT_EQ(own.GetMoveSpeed(), 5.f);

    // A fixed seed makes the draws, and so the counted share, repeatable.
    engine::Random::Seed(3);
    AIStats random;
    random.difficultyType = RivalDifficulty::random;
    int kept = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        AIController ai;
        ai.accuracy = 0.42f;
        ai.SetStatsFrom(random);
        if (ai.accuracy == 0.42f) ++kept;
        // Exact comparison works because these values are assigned and not computed. Accuracy 1 is
        // absent from the list, so random may never pick slowButGreat or goat.
        EXPECT_TRUE(ai.accuracy == 0.42f || ai.accuracy == 0.1f || ai.accuracy == 0.3f ||
                    ai.accuracy == 0.75f);
    }
    // Accepts 420 to 580 kept tunings out of 2000. The expected scatter is about 19, so the band
    // is roughly four standard deviations wide on each side.
    EXPECT_NEAR(double(kept) / n, 0.25, 0.04);
}

}  // namespace
}  // namespace game
