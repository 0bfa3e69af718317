/*
 * Checks the two ways to stop collisions: ignoring one pair of colliders, and switching off a pair
 * of layers. A ball that falls into or through the ground shows that the contact is gone.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

using namespace engine::test;

class LayersTest : public test::PhysicsFixture {};

TEST_F(LayersTest, IgnoringAPairStopsItsContacts) {
    GameObject& ground = Ground();
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    auto& log = ball.AddComponent<EventLog>();
    Frame(5);
    EXPECT_EQ(log.collisionEnter["Ground"], 1);
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *ground.GetComponent<Collider>());
    Frame(30);
    EXPECT_LT(ball.transform().position().y, -1.f);
    // Ignoring a touching pair ends its contact, so one exit arrives.
    EXPECT_EQ(log.collisionExit["Ground"], 1);
    EXPECT_EQ(log.collisionEnter["Ground"], 1);
}

TEST_F(LayersTest, AnIgnoredPairRestoredCollidesAgain) {
    GameObject& ground = Ground();
    GameObject& ball = Ball("Ball", {0.f, 3.f, 0.f});
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *ground.GetComponent<Collider>());
    Frame(36);  // falls into the ground
    float sunk = ball.transform().position().y;
    EXPECT_LT(sunk, 0.4f);
    // Sunk 0.1 to 0.9 deep, with its centre still above the ground box's own centre at -0.5, the
    // ball is pushed out upwards.
    EXPECT_GT(sunk, -0.4f);
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *ground.GetComponent<Collider>(), false);
    Frame(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(LayersTest, LayerMatrixStopsContacts) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 1.f, 0.f});
    ball.layer = 8;
    Layers::IgnoreLayerCollision(0, 8);
    // Set as (0, 8) and read as (8, 0): the rule holds both ways round.
    EXPECT_FALSE(Layers::CollisionEnabled(8, 0));
    Frame(30);
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

}  // namespace
