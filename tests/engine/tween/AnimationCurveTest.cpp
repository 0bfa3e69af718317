/*
 * Builds small keyframe curves and compares sampled values with results worked out by hand. Each
 * key is time, value, incoming tangent and outgoing tangent, and the curve keeps its keys in time
 * order whatever order they arrive in.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurveTest, HermiteSegmentsHitTheKeysAndClampOutside) {
    AnimationCurve c(
        {{1.f, 4.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {2.f, 0.f, 0.f, 0.f}});  // unsorted on purpose
    EXPECT_FLOAT_EQ(c.Evaluate(0.f), 0.f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.f), 4.f);
    // Halfway between the values 0 and 4 the flat tangents cancel out, leaving the mean, 2.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.f);  // flat tangents: symmetric smooth step
    EXPECT_FLOAT_EQ(c.Evaluate(-3.f), 0.f);
    EXPECT_FLOAT_EQ(c.Evaluate(9.f), 0.f);
    EXPECT_FLOAT_EQ(c.StartTime(), 0.f);
    EXPECT_FLOAT_EQ(c.EndTime(), 2.f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    const AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f);
    for (float t : {0.f, 0.3f, 1.f, 1.7f, 2.f}) EXPECT_NEAR(line.Evaluate(t), 5.f * t, 1e-4f);
    // an eased curve starts slower than the line
    const AnimationCurve eased = AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 10.f);
    EXPECT_LT(eased.Evaluate(0.2f), line.Evaluate(0.2f));
    EXPECT_NEAR(eased.Evaluate(1.f), 5.f, 1e-4f);
}

TEST(AnimationCurveTest, StepsEmptyCurvesAndAddedKeys) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on the inner side of a segment holds the left value until the next key's
    // time is reached.
    AnimationCurve step({{0.f, 1.f, 0.f, inf}, {1.f, 3.f, inf, 0.f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.f), 3.f);

    AnimationCurve empty;
    EXPECT_FLOAT_EQ(empty.Evaluate(0.5f), 0.f);

    AnimationCurve c;
    c.AddKey(1.f, 1.f);
    // AddKey returns the key's sorted position: time 0 goes before time 1, so index 0.
    EXPECT_EQ(c.AddKey(0.f, 0.f), 0);
    c.AddKey(0.5f, 0.8f);
    c.SmoothTangents();
    ASSERT_EQ(c.length(), 3);
    // The slopes on either side are 0.8 / 0.5 = 1.6 and 0.2 / 0.5 = 0.4, whose mean is 1.
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 1.f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.8f);
}
