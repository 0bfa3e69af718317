/*
 * Checks the easing functions in two ways: rules that hold for the whole enum, by looping over its
 * numeric range, and exact or bounded values for chosen curves. Evaluate turns a progress into an
 * eased fraction, which may leave the range 0 to 1 along the way, and Parse turns a name back into
 * the enum value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

using namespace engine;

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneOrBackAtZero) {
    for (int i = 0; i < kEaseCount; ++i) {
        // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps.
        const Ease e = Ease(i);
        // Names the curve in a failure message, which would otherwise show only the loop's line.
        SCOPED_TRACE(std::string(easing::Name(e)));
        EXPECT_NEAR(easing::Evaluate(e, 0.f), 0.f, 1e-5f);
        // Curves that swing and come back, such as a punch, end at 0 instead of 1.
        EXPECT_NEAR(easing::Evaluate(e, 1.f), easing::ReturnsToStart(e) ? 0.f : 1.f, 1e-5f);
        // outside [0, 1] the progress is clamped
        EXPECT_EQ(easing::Evaluate(e, -0.5f), easing::Evaluate(e, 0.f));
        EXPECT_EQ(easing::Evaluate(e, 1.5f), easing::Evaluate(e, 1.f));
        for (int k = 0; k <= 100; ++k) EXPECT_TRUE(std::isfinite(easing::Evaluate(e, float(k) / 100.f)));
    }
}

TEST(EasingTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas: inExpo at 0.5 is 2^(10 × 0.5 - 10) = 0.03125, and
    // inOutQuint at 0.75 is 1 - 0.5^5 / 2 = 0.984375. The outBounce time is where its first arc
    // touches the target.
    const Case cases[] = {
        {Ease::linear, 0.25f, 0.25f},        {Ease::inQuad, 0.5f, 0.25f},
        {Ease::outQuad, 0.5f, 0.75f},        {Ease::inOutQuad, 0.25f, 0.125f},
        {Ease::inCubic, 0.5f, 0.125f},       {Ease::outCubic, 0.5f, 0.875f},
        {Ease::inQuart, 0.5f, 0.0625f},      {Ease::inQuint, 0.5f, 0.03125f},
        {Ease::inOutQuart, 0.5f, 0.5f},      {Ease::inOutQuint, 0.75f, 0.984375f},
        {Ease::outSine, 1.f / 3.f, 0.5f},    {Ease::inOutSine, 0.5f, 0.5f},
        {Ease::inExpo, 0.5f, 0.03125f},      {Ease::inOutCirc, 0.5f, 0.5f},
        {Ease::outBounce, 1.f / 2.75f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easing::Name(c.ease)));
        EXPECT_NEAR(easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
    EXPECT_LT(easing::Evaluate(Ease::inBack, 0.2f), 0.f);   // pulls back first
    EXPECT_GT(easing::Evaluate(Ease::outBack, 0.8f), 1.f);  // overshoots
    EXPECT_GT(easing::Evaluate(Ease::outElastic, 0.15f), 1.f);
    EXPECT_GT(easing::Evaluate(Ease::spring, 0.5f), 1.f);
    EXPECT_GT(easing::Evaluate(Ease::punch, 0.09f), 0.95f);  // the hit reaches the target
    EXPECT_LT(easing::Evaluate(Ease::shake, 0.2f), 0.f);     // swings both ways
}

TEST(EasingTest, NamesRoundTripAndParseLeniently) {
    for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(easing::Parse(easing::Name(Ease(i))), Ease(i));
    // A leading "ease" and the letter case are both ignored, but an unknown or empty name gives no
    // value.
    EXPECT_EQ(easing::Parse("easeOutBack"), Ease::outBack);
    EXPECT_EQ(easing::Parse("INOUTQUINT"), Ease::inOutQuint);
    EXPECT_EQ(easing::Parse("bogus"), std::nullopt);
    EXPECT_EQ(easing::Parse(""), std::nullopt);
}
