/*
 * Checks which notifications bodies and triggers receive, and how often. Each test puts an
 * EventLog on the objects of interest, moves or drops bodies, steps the world and compares the
 * counts. The step that starts a contact counts as an enter and not as a stay, so n touching steps
 * give one enter and n - 1 stays. A contact ended by moving away, deactivating or destroying gives
 * one exit.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

using namespace engine::test;

class EventsTest : public test::PhysicsFixture {};

TEST_F(EventsTest, TriggerEnterOnceStayEveryStepExitOnceAlsoOnDestroy) {
    GameObject& zone = Box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& zoneLog = zone.AddComponent<EventLog>();
    GameObject& ball = Ball("Ball", {5.f, 0.f, 0.f});
    auto& ballLog = ball.AddComponent<EventLog>();
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Frame(2);
    // Must come before the map is indexed: operator[] adds a zero entry, after which empty() is
    // false.
    EXPECT_TRUE(zoneLog.triggerEnter.empty());
    ball.transform().SetPosition({0.5f, 0.f, 0.f});
    Frame(4);
    EXPECT_EQ(zoneLog.triggerEnter["Ball"], 1);
    EXPECT_EQ(zoneLog.triggerStay["Ball"], 3);
    EXPECT_EQ(ballLog.triggerEnter["Zone"], 1);
    EXPECT_EQ(ballLog.triggerStay["Zone"], 3);
    ball.transform().SetPosition({5.f, 0.f, 0.f});
    Frame(3);
    EXPECT_EQ(zoneLog.triggerExit["Ball"], 1);
    EXPECT_EQ(ballLog.triggerExit["Zone"], 1);
    EXPECT_EQ(zoneLog.triggerStay["Ball"], 3);

    ball.transform().SetPosition({0.f, 0.f, 0.f});
    Frame();
    EXPECT_EQ(zoneLog.triggerEnter["Ball"], 2);
    world.Destroy(ball);
    Frame(3);
    EXPECT_EQ(zoneLog.triggerExit["Ball"], 2);
    // The ball is destroyed before a second step inside the zone, so the stay count is still 3
    // from the first visit.
    EXPECT_EQ(zoneLog.triggerStay["Ball"], 3);
}

TEST_F(EventsTest, DeactivatingInsideACallbackIsSafeAndProducesTheExit) {
    GameObject& zone = Box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& zoneLog = zone.AddComponent<EventLog>();
    GameObject& a = Ball("A", {0.f, 0.f, 0.f});
    GameObject& b = Ball("B", {0.3f, 0.f, 0.f});
    for (GameObject* o : {&a, &b}) o->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The zone switches off the first thing that enters and destroys the other.
    zoneLog.onTriggerEnter = [&](Collider& other) {
        if (other.gameObject().name == "A")
            a.SetActive(false);
        else
            world.Destroy(other.gameObject());
    };
    Frame();
    EXPECT_EQ(zoneLog.triggerEnter["A"], 1);
    EXPECT_EQ(zoneLog.triggerEnter["B"], 1);
    // A's exit has to arrive in the frame of its enter; B's is checked two frames later, after the
    // destroy.
    EXPECT_EQ(zoneLog.triggerExit["A"], 1);
    Frame(2);
    EXPECT_EQ(zoneLog.triggerExit["B"], 1);
    EXPECT_EQ(zoneLog.triggerStay["A"], 0);
    a.SetActive(true);
    Frame();
    // The callback is still set, so it switches A off again during this frame.
    EXPECT_EQ(zoneLog.triggerEnter["A"], 2);
}

TEST_F(EventsTest, HeldBallTriggerOnAKinematicBodyDetectsACapsuleAndOtherTriggers) {
    GameObject& player = world.CreateGameObject("Player");
    player.transform().SetPosition({0.f, 1.f, 0.f});
    player.AddComponent<CapsuleCollider>().SetRadius(0.3f);
    auto& prb = player.AddComponent<Rigidbody>();
    prb.SetUseGravity(false);
    auto& playerLog = player.AddComponent<EventLog>();
    GameObject& line = Box("GoalLine", {0.f, 1.f, 10.f}, {4.f, 2.f, 0.2f}, true);
    auto& lineLog = line.AddComponent<EventLog>();

    GameObject& ball = Ball("Ball", {0.f, 1.f, -3.f}, 0.2f);
    ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 30; ++i) {
        // z runs from -3 to 11.5 in steps of 0.5. The ball is inside the capsule at z 0, where the
        // radii 0.3 + 0.2 leave it just touching at 0.5 either side, and inside the line at z 10.
        ball.transform().SetPosition({0.f, 1.f, -3.f + 0.5f * float(i)});
        Frame();
    }
    EXPECT_EQ(playerLog.triggerEnter["Ball"], 1);
    EXPECT_EQ(playerLog.triggerExit["Ball"], 1);
    EXPECT_EQ(lineLog.triggerEnter["Ball"], 1);
}

TEST_F(EventsTest, EventsReachTheBodysObjectWhenTheColliderSitsOnAChild) {
    Ground();
    GameObject& cone = world.CreateGameObject("Cone");
    cone.transform().SetPosition({0.f, 2.f, 0.f});
    auto& coneLog = cone.AddComponent<EventLog>();
    cone.AddComponent<Rigidbody>();
    GameObject& child = world.CreateGameObject("ConeShape", &cone.transform());
    // The box's lower face is 0.5 + 0.5 = 1 below the cone's origin, hence the resting height of
    // 1.
    child.transform().SetLocalPosition({0.f, -0.5f, 0.f});
    child.AddComponent<BoxCollider>().SetSize({0.5f, 1.f, 0.5f});
    auto& childLog = child.AddComponent<EventLog>();
    Frame(120);
    EXPECT_EQ(coneLog.collisionEnter["Ground"], 1);
    EXPECT_EQ(childLog.collisionEnter["Ground"], 1);
    EXPECT_GT(coneLog.collisionStay["Ground"], 10);
    EXPECT_NEAR(cone.transform().position().y, 1.f, 0.02f);  // resting on its child's box
    EXPECT_NEAR(coneLog.lastNormal.y, 1.f, 1e-3f);           // pointing from the ground towards the cone
}

TEST_F(EventsTest, ContactStayIsReportedEveryStepWhileTouching) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    auto& log = ball.AddComponent<EventLog>();
    Frame(20);
    EXPECT_EQ(log.collisionEnter["Ground"], 1);
    // Placed exactly touching, the ball enters on step 1 and stays on steps 2 to 20.
    EXPECT_EQ(log.collisionStay["Ground"], 19);
    ball.GetComponent<Rigidbody>()->SetVelocity({0.f, 10.f, 0.f});
    Frame(10);
    EXPECT_EQ(log.collisionExit["Ground"], 1);
}

}  // namespace
