/*
 * Checks that colliders follow run-time changes to scale, position and trigger state. The tests
 * build bodies with the fixture's helpers, change a transform or a collider, and read positions,
 * event counts, bounds or ray hits. Three of them step the world first; the bounds test takes no
 * step, so there the collider answers straight from its transform.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

using namespace engine::test;

class ColliderTest : public test::PhysicsFixture {};

TEST_F(ColliderTest, AColliderScaledEveryFrameGrowsItsShape) {
    GameObject& goal = world.CreateGameObject("Goal");
    GameObject& box = Box("Box", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    box.transform().SetParent(&goal.transform());
    auto& log = box.AddComponent<EventLog>();
    GameObject& ball = Ball("Ball", {1.5f, 0.f, 0.f}, 0.2f);
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Frame();
    EXPECT_TRUE(log.triggerEnter.empty());
    // A half-second tween on the parent's scale, written every frame.
    for (int i = 1; i <= 25; ++i) {
        // Scale runs from 1.08 to 3, so the half extent ends at 1.5 and passes the ball's near
        // edge, 1.5 - 0.2 = 1.3, at about scale 2.6.
        float s = 1.f + 2.f * float(i) / 25.f;
        goal.transform().SetLocalScale(Vec3(s));
        Frame();
    }
    EXPECT_EQ(log.triggerEnter["Ball"], 1);
    EXPECT_NEAR(box.GetComponent<Collider>()->bounds().max.x, 1.5f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 5.f}, {0.f, 0.f, -1.f}, hit, 10.f, kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name, "Box");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(ColliderTest, ScalingAStaticSolidLiftsTheBallOnIt) {
    GameObject& block = Box("Block", {0.f, -0.5f, 0.f}, {4.f, 1.f, 4.f});
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Frame(30);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    for (int i = 1; i <= 25; ++i) {
        // Scaling is about the centre at -0.5: at factor 2 the top rises from 0 to 0.5, which puts
        // the ball's centre at 1.
        block.transform().SetLocalScale({1.f, 1.f + float(i) / 25.f, 1.f});
        Frame();
    }
    Frame(60);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
}

TEST_F(ColliderTest, SolidToTriggerAtRunTimeLetsTheBodyThrough) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Frame(10);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
    // Gravity does not move a sleeping body, so wake it in case it fell asleep while resting.
    ball.GetComponent<Rigidbody>()->WakeUp();
    Frame(30);
    EXPECT_LT(ball.transform().position().y, -1.f);
}

TEST_F(ColliderTest, ColliderBoundsAndClosestPointFollowTheTransform) {
    GameObject& area = Box("Area", {10.f, 0.f, 0.f}, {2.f, 1.f, 4.f}, true);
    area.transform().SetLocalScale({2.f, 1.f, 1.f});
    auto b = area.GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.min.x, 8.f, 1e-5f);
    EXPECT_NEAR(b.max.z, 2.f, 1e-5f);
    EXPECT_TRUE(b.Contains({9.f, 0.f, 1.f}));
    Vec3 q = area.GetComponent<Collider>()->ClosestPoint({20.f, 0.f, 0.f});
    EXPECT_NEAR(q.x, 12.f, 1e-5f);
}

}  // namespace
