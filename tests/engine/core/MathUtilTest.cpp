/*
 * Pins down the conventions of the math helpers: the signs and order of Euler angles, rounding of
 * halves, damping and limited rotation. Rotations are mostly compared by what they do to a vector,
 * since different angles or quaternions can describe the same turn.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"

using namespace engine;
using namespace engine::math;

static void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathUtil, YawNinetyTurnsForwardIntoRight) {
    ExpectNear(Euler(0, 90, 0) * kForward, kRight);
    ExpectNear(Euler(0, -90, 0) * kForward, kLeft);
    ExpectNear(Euler(0, 270, 0) * kForward, kLeft);
    // pitch +90 makes forward point down, roll +90 turns right into up
    ExpectNear(Euler(90, 0, 0) * kForward, kDown);
    ExpectNear(Euler(0, 0, 90) * kRight, kUp);
}

TEST(MathUtil, EulerAppliesZThenXThenY) {
    Quat q = Euler(30, 40, 50);
    // Quaternion products act from right to left, so this rolls 50 about Z, pitches 30 about X,
    // then yaws 40 about Y.
    Quat manual = AngleAxis(40, kUp) * AngleAxis(30, kRight) * AngleAxis(50, kForward);
    ExpectNear(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
}

TEST(MathUtil, EulerAnglesRoundTripInZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {0, 270, 0}, {10, 200, 30}, {350, 5, 340}, {45, 135, 0}};
    for (const Vec3& c : cases) {
        Vec3 back = EulerAngles(Euler(c));
        ExpectNear(Euler(back) * Vec3(1, 2, 3), Euler(c) * Vec3(1, 2, 3));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
    }
    EXPECT_NEAR(EulerAngles(Euler(0, -90, 0)).y, 270.f, 1e-3f);
}

TEST(MathUtil, LookRotationPointsForward) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0.3f, -0.2f, 0.9f}};
    for (const Vec3& d : dirs) ExpectNear(LookRotation(d) * kForward, glm::normalize(d));
    ExpectNear(EulerAngles(LookRotation(kRight)), {0, 90, 0});
    // A zero direction has no heading to normalize, so forward must stay unchanged.
    ExpectNear(LookRotation(Vec3(0)) * kForward, kForward);
}

TEST(MathUtil, RoundHalfToEven) {
    struct Case {
        double in;
        int out;
    };
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2.
    const Case cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2},   {-0.5, 0},
                          {-1.5, -2}, {0.6, 1}, {29.5, 30}, {30.4999, 30}};
    for (auto c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(MathUtil, SmoothDampMatchesTheClosedFormAndNeverOvershoots) {
    // one step from zero velocity, as the keeper uses it
    float v = 0, st = 0.12f, dt = 0.02f;
    float z = SmoothDamp(0.f, 5.f, v, st, dt);
    // Here k = 2 / 0.12 * 0.02, about 0.333, and e is about 0.717, so one step from 0 towards 5
    // reaches about 0.222.
    float w = 2 / st, k = w * dt, e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    EXPECT_NEAR(z, 5.f + (0.f - 5.f) * (1 + k) * e, 1e-5f);
    Vec3 vel(0), p(0);
    for (int i = 0; i < 500; ++i) {
        p = SmoothDamp(p, Vec3(3, 0, -2), vel, 0.12f, 0.02f);
        EXPECT_LE(p.x, 3.f + 1e-5f);
    }
    ExpectNear(p, {3, 0, -2});
}

TEST(MathUtil, RotateTowardsLimitsTheStep) {
    Quat a = Identity(), b = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(a, RotateTowards(a, b, 30)), 30.f, 1e-2f);
    // A limit of 200 exceeds the 90 degrees between a and b, so the turn must stop at b.
    EXPECT_NEAR(Angle(b, RotateTowards(a, b, 200)), 0.f, 1e-2f);
    EXPECT_NEAR(Angle(a, Nlerp(a, b, 0.5f)), 45.f, 0.1f);
}
