/*
 * Checks how a rigidbody answers gravity, drag, forces, kinematic moves and constraints. Most
 * tests set a body up, run one or more frames of 0.02 s and compare its pose or velocity with a
 * value worked out by hand. Gravity is switched off where it would disturb that sum, and the
 * impulse checks read the velocity before any frame, because an impulse has to show at once.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

using namespace engine::test;

class RigidbodyTest : public test::PhysicsFixture {};

TEST_F(RigidbodyTest, BallDroppedOnPlaneComesToRestWithExactlyZeroVelocity) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 3.f, 0.f});
    auto& rb = *ball.GetComponent<Rigidbody>();
    Frame(10);
    EXPECT_LT(rb.velocity().y, -1.f);  // falling under gravity
    // Eight seconds, enough to land, settle and fall asleep. Sleep must clear the velocities
    // completely, so they are compared exactly below, without a tolerance.
    Frame(400);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(rb.velocity(), Vec3(0.f));
    EXPECT_EQ(rb.angularVelocity(), Vec3(0.f));
}

// With a step of 0.02 s, drag 25 leaves 1 - 0.5 of the speed, so 10 becomes 5. Drag 200 gives 1 -
// 4 = -3, which must be clamped to 0 and not send the ball backwards at 30.
TEST_F(RigidbodyTest, LinearDragScalesVelocityByOneMinusDragTimesStep) {
    struct Case {
        float drag;
        float expected;
    } cases[] = {{0.f, 10.f}, {25.f, 5.f}, {10.f, 8.f}, {200.f, 0.f}};
    for (const Case& c : cases) {
        GameObject& ball = Ball("Ball" + std::to_string(c.drag), {100.f * c.drag, 5.f, 0.f});
        auto& rb = *ball.GetComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetDrag(c.drag);
        rb.SetVelocity({10.f, 0.f, 0.f});
        Frame();
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << "drag " << c.drag;
        EXPECT_GE(rb.velocity().x, 0.f);
        world.Destroy(ball);
        Frame();
    }
}

TEST_F(RigidbodyTest, DragFollowsTheStepSlowMotionSets) {
    GameObject& ball = Ball("Ball", {0.f, 5.f, 0.f});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetDrag(25.f);
    rb.SetVelocity({10.f, 0.f, 0.f});
    // A tenth of the usual step: the factor is 1 - 25 * 0.002 = 0.95, so the speed falls to 9.5
    // and not to 5.
    Time::SetFixedDeltaTime(0.002f);
    Frame();
    EXPECT_NEAR(rb.velocity().x, 10.f * (1.f - 25.f * 0.002f), 1e-4f);
    // The position moves by the speed after drag: 9.5 * 0.002 = 0.019.
    EXPECT_NEAR(ball.transform().position().x, rb.velocity().x * 0.002f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicToDynamicKeepsThePoseAndStartsFromTheVelocitySet) {
    GameObject& ball = Ball("Ball", {0.f, 0.f, 0.f});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    Frame();
    // Carried: the game places it every frame.
    Quat turned = math::Euler({0.f, 90.f, 0.f});
    ball.transform().SetPositionAndRotation({1.f, 2.f, 3.f}, turned);
    Frame();
    EXPECT_EQ(ball.transform().position(), Vec3(1.f, 2.f, 3.f));
    rb.SetVelocity({7.f, 7.f, 7.f});  // ignored while kinematic; a released body starts from it
    rb.SetIsKinematic(false);
    rb.SetUseGravity(false);
    EXPECT_EQ(rb.velocity(), Vec3(7.f, 7.f, 7.f));
    // Replaces the whole vector, so the 7 in y must not show up as motion below.
    rb.SetVelocity({2.f, 0.f, 0.f});
    rb.AddForce({0.f, 0.f, 1.f}, ForceMode::impulse);  // mass 1
    EXPECT_NEAR(rb.velocity().z, 1.f, 1e-6f);
    EXPECT_EQ(ball.transform().position(), Vec3(1.f, 2.f, 3.f));
    Frame();
    Vec3 p = ball.transform().position();
    EXPECT_NEAR(p.x, 1.f + 2.f * 0.02f, 1e-5f);
    EXPECT_NEAR(p.y, 2.f, 1e-5f);
    EXPECT_NEAR(p.z, 3.f + 1.f * 0.02f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(ball.transform().rotation(), turned)), 1.f, 1e-5f);
}

// The move covers 0.1 in z within one step, a speed of 5, but that speed must not stay in the
// body. Its own velocity still acts in the same step, so x ends at 0.06 although the target says
// 0.
TEST_F(RigidbodyTest, MovePositionOnADynamicBodyKeepsItsVelocity) {
    GameObject& body = Ball("Runner", {0.f, 1.f, 0.f});
    auto& rb = *body.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({3.f, 0.f, 0.f});  // a lunge
    rb.MovePosition({0.f, 1.f, 0.1f});
    Frame();
    Vec3 p = body.transform().position();
    EXPECT_NEAR(p.z, 0.1f, 1e-5f);
    EXPECT_NEAR(p.x, 3.f * 0.02f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 0.f, 1e-4f);
    // The lunge decays through drag while the runner keeps moving.
    rb.SetDrag(25.f);
    rb.MovePosition(body.transform().position() + Vec3(0.f, 0.f, 0.1f));
    Frame();
    EXPECT_NEAR(rb.velocity().x, 1.5f, 1e-4f);
}

// The wall's near face is at z = 0.75, so a ball of radius 0.4 has to stop with its centre near
// 0.35. Unhindered, the 30 moves would carry it to 3. The lower bound and the last check catch a
// wall that throws it back.
TEST_F(RigidbodyTest, MovePositionIntoAWallStopsThereWithoutBouncingBack) {
    Box("Wall", {0.f, 1.f, 1.f}, {4.f, 4.f, 0.5f});
    GameObject& body = Ball("Runner", {0.f, 1.f, 0.f}, 0.4f);
    auto& rb = *body.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    for (int i = 0; i < 30; ++i) {
        rb.MovePosition(body.transform().position() + Vec3(0.f, 0.f, 0.1f));
        Frame();
    }
    EXPECT_LT(body.transform().position().z, 1.f - 0.25f - 0.4f + 0.05f);
    EXPECT_GT(body.transform().position().z, 0.2f);
    EXPECT_GE(rb.velocity().z, -0.05f);
}

// The foot's top is at 0.1 and the ball's underside at 0.2. Moves of 0.1 per step make the foot
// travel at 5 units a second, and the ball must take up a good part of that speed, not just be
// shifted.
TEST_F(RigidbodyTest, KinematicMovePositionPushesADynamicBall) {
    GameObject& foot = Box("Foot", {0.f, 0.f, 0.f}, {1.f, 0.2f, 1.f});
    auto& footBody = foot.AddComponent<Rigidbody>();
    footBody.SetIsKinematic(true);
    GameObject& ball = Ball("Ball", {0.f, 0.7f, 0.f});
    Frame();
    for (int i = 0; i < 5; ++i) {
        footBody.MovePosition(foot.transform().position() + Vec3(0.f, 0.1f, 0.f));
        Frame();
    }
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 1e-5f);
    EXPECT_GT(ball.GetComponent<Rigidbody>()->velocity().y, 2.f);
}

TEST_F(RigidbodyTest, FreezingRotationAndPositionAxes) {
    Ground();
    GameObject& b = world.CreateGameObject("Player");
    b.transform().SetPosition({0.f, 1.f, 0.f});
    b.AddComponent<CapsuleCollider>();
    auto& rb = b.AddComponent<Rigidbody>();
    rb.SetConstraints(kFreezeRotationX | kFreezeRotationZ | kFreezePositionX);
    // Pushes x and z equally, so the frozen axis can be told from the free one; the torque below
    // does the same for the three rotation axes.
    rb.AddForce({50.f, 0.f, 50.f}, ForceMode::impulse);
    rb.AddTorque({5.f, 5.f, 5.f}, ForceMode::velocityChange);
    Frame(10);
    Vec3 e = b.transform().eulerAngles();
    // Adding 360 before the remainder makes 0 and 360 count as the same angle.
    EXPECT_NEAR(std::fmod(e.x + 360.f, 360.f), 0.f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 360.f, 360.f), 0.f, 1e-3f);
    EXPECT_GT(std::abs(b.transform().eulerAngles().y), 1.f);
    EXPECT_NEAR(b.transform().position().x, 0.f, 1e-6f);
    EXPECT_GT(b.transform().position().z, 1.f);
}

TEST_F(RigidbodyTest, ExplosionImpulseKnocksABodyAwayFromTheCentre) {
    GameObject& cone = Ball("Cone", {0.f, 0.f, 0.f});
    auto& rb = *cone.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // The body sits exactly at the centre, where no direction leads away from it; the upward
    // modifier of 10 has to turn the full impulse straight up.
    rb.AddExplosionForce(10.f, {0.f, 0.f, 0.f}, 10.f, 10.f, ForceMode::impulse);
    EXPECT_NEAR(rb.velocity().y, 10.f, 1e-4f);
    rb.SetVelocity(Vec3(0.f));
    // At 5 units from the centre with a radius of 10, half of the impulse is left: 10 * (1 - 5 /
    // 10) = 5.
    rb.AddExplosionForce(10.f, {-5.f, 0.f, 0.f}, 10.f, 0.f, ForceMode::impulse);
    EXPECT_NEAR(rb.velocity().x, 5.f, 1e-4f);
    rb.SetVelocity(Vec3(0.f));
    // At 20 units the body is outside the radius, and the falloff must not turn negative and pull
    // it in.
    rb.AddExplosionForce(10.f, {-20.f, 0.f, 0.f}, 10.f, 0.f, ForceMode::impulse);
    EXPECT_EQ(rb.velocity(), Vec3(0.f));
}

}  // namespace
