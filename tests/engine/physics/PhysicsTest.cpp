/*
 * Tests rigid body motion, notifications, shape queries, filtering by layer or pair, and
 * repeatability. The tests on PhysicsTest spawn objects in the fixture's world, set a starting
 * state, advance by whole fixed steps and compare positions, velocities or EventLog counts with
 * values worked out by hand. The overlap and cast tests do no stepping, since queries see the
 * current transforms. RunScene builds a world of its own, so that one scene can be run twice and
 * compared bit for bit. The expected numbers rest on a step of 0.02 s unless a test sets another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

/// Counts the physics notifications its object receives, per other object's name.
class EventLog : public Component {
    MM_COMPONENT(EventLog)
public:
    // Keyed by name, so objects that share a name share a count. Reading a missing name with []
    // inserts a zero, which makes a later empty() false.
    std::map<std::string, int> triggerEnter, triggerStay, triggerExit, collisionEnter, collisionStay,
        collisionExit;
    std::vector<std::string> sequence;
    std::function<void(Collider&)> onTriggerEnter;
    Vec3 lastNormal{0.f};
    void OnTriggerEnter(Collider& o) override {
        ++triggerEnter[o.gameObject().name];
        sequence.push_back("enter " + o.gameObject().name);
        // Called after the counting, so the log is complete even if the hook deactivates or
        // destroys the other object.
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay(Collider& o) override { ++triggerStay[o.gameObject().name]; }
    void OnTriggerExit(Collider& o) override {
        ++triggerExit[o.gameObject().name];
        sequence.push_back("exit " + o.gameObject().name);
    }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter[c.gameObject->name];
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    }
    void OnCollisionStay(const Collision& c) override { ++collisionStay[c.gameObject->name]; }
    void OnCollisionExit(const Collision& c) override { ++collisionExit[c.gameObject->name]; }
    // The handlers above are called even though this returns 0, as the counts in the tests show.
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Layers::Reset(); }
    void TearDown() override { Layers::Reset(); }

    /// One engine frame holding exactly one physics step.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(double(Time::fixedDeltaTime()));
    }
    GameObject& Ground(const Vec3& size = {40.f, 1.f, 40.f}) {
        GameObject& g = world.CreateGameObject("Ground");
        g.transform().SetPosition({0.f, -0.5f, 0.f});
        // The ground has no Rigidbody, so it does not move; a height other than 1 would shift its
        // top away from y 0.
        g.AddComponent<BoxCollider>().SetSize(size);
        return g;
    }
    GameObject& Ball(const std::string& name, const Vec3& at, float radius = 0.5f) {
        GameObject& b = world.CreateGameObject(name);
        b.transform().SetPosition(at);
        b.AddComponent<SphereCollider>().SetRadius(radius);
        // Without further settings the body is dynamic, falls under gravity and has mass 1.
        b.AddComponent<Rigidbody>();
        return b;
    }
    // Static like the ground unless the test adds a Rigidbody, as the one with the moving foot
    // does.
    GameObject& Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger = false) {
        GameObject& b = world.CreateGameObject(name);
        b.transform().SetPosition(at);
        auto& c = b.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return b;
    }

    World world;
};

TEST_F(PhysicsTest, BallDroppedOnPlaneComesToRestWithExactlyZeroVelocity) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 3.f, 0.f});
    auto& rb = *ball.GetComponent<Rigidbody>();
    Frame(10);
    EXPECT_LT(rb.velocity().y, -1.f);  // falling under gravity
    // 8 s is ample for falling 2.5 units and settling. A sleeping body has velocities of exactly
    // zero, hence EXPECT_EQ below instead of a tolerance.
    Frame(400);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(rb.velocity(), Vec3(0.f));
    EXPECT_EQ(rb.angularVelocity(), Vec3(0.f));
}

TEST_F(PhysicsTest, LinearDragScalesVelocityByOneMinusDragTimesStep) {
    // One step multiplies velocity by 1 - drag * 0.02, held at zero from below: drag 25 gives 10 *
    // 0.5 = 5, drag 10 gives 8, and drag 200 would give -30 but must stop at 0 and not reverse.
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

TEST_F(PhysicsTest, DragFollowsTheStepSlowMotionSets) {
    GameObject& ball = Ball("Ball", {0.f, 5.f, 0.f});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetDrag(25.f);
    rb.SetVelocity({10.f, 0.f, 0.f});
    Time::SetFixedDeltaTime(0.002f);
    Frame();
    // 25 * 0.002 = 0.05 is lost in the step, leaving 9.5. The position then moves by 9.5 * 0.002 =
    // 0.019, so drag is applied before the move.
    EXPECT_NEAR(rb.velocity().x, 10.f * (1.f - 25.f * 0.002f), 1e-4f);
    EXPECT_NEAR(ball.transform().position().x, rb.velocity().x * 0.002f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicToDynamicKeepsThePoseAndStartsFromTheVelocitySet) {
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
    rb.SetVelocity({2.f, 0.f, 0.f});
    // An impulse changes velocity at once, without waiting for a step: 1 over mass 1 adds 1 along
    // z.
    rb.AddForce({0.f, 0.f, 1.f}, ForceMode::impulse);  // mass 1
    EXPECT_NEAR(rb.velocity().z, 1.f, 1e-6f);
    EXPECT_EQ(ball.transform().position(), Vec3(1.f, 2.f, 3.f));
    Frame();
    Vec3 p = ball.transform().position();
    // Velocity (2, 0, 1) over 0.02 s moves the ball by (0.04, 0, 0.02) from where it was carried.
    EXPECT_NEAR(p.x, 1.f + 2.f * 0.02f, 1e-5f);
    EXPECT_NEAR(p.y, 2.f, 1e-5f);
    EXPECT_NEAR(p.z, 3.f + 1.f * 0.02f, 1e-5f);
    // q and -q are the same rotation, so the dot product is compared by absolute value.
    EXPECT_NEAR(std::abs(glm::dot(ball.transform().rotation(), turned)), 1.f, 1e-5f);
}

TEST_F(PhysicsTest, MovePositionOnADynamicBodyKeepsItsVelocity) {
    GameObject& body = Ball("Runner", {0.f, 1.f, 0.f});
    auto& rb = *body.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({3.f, 0.f, 0.f});  // a lunge
    // The move adds to the motion from velocity: after one step z is 0.1 from the move and x is 3
    // * 0.02 = 0.06 from the lunge. The velocity must not pick up the 0.1 / 0.02 = 5 that the move
    // amounts to.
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

TEST_F(PhysicsTest, MovePositionIntoAWallStopsThereWithoutBouncingBack) {
    Box("Wall", {0.f, 1.f, 1.f}, {4.f, 4.f, 0.5f});
    GameObject& body = Ball("Runner", {0.f, 1.f, 0.f}, 0.4f);
    auto& rb = *body.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    for (int i = 0; i < 30; ++i) {
        // Each target starts from where the body really is, so blocked moves do not pile up.
        // Unhindered, 30 moves would carry it 3 units, well past the wall.
        rb.MovePosition(body.transform().position() + Vec3(0.f, 0.f, 0.1f));
        Frame();
    }
    // The wall's near face is at 1 - 0.25 = 0.75, so the centre of a ball of radius 0.4 stops near
    // 0.35, with 0.05 allowed for penetration.
    EXPECT_LT(body.transform().position().z, 1.f - 0.25f - 0.4f + 0.05f);
    EXPECT_GT(body.transform().position().z, 0.2f);
    EXPECT_GE(rb.velocity().z, -0.05f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesADynamicBall) {
    GameObject& foot = Box("Foot", {0.f, 0.f, 0.f}, {1.f, 0.2f, 1.f});
    auto& footBody = foot.AddComponent<Rigidbody>();
    footBody.SetIsKinematic(true);
    GameObject& ball = Ball("Ball", {0.f, 0.7f, 0.f});
    Frame();
    for (int i = 0; i < 5; ++i) {
        // The ball's lower edge starts 0.1 above the foot's top. A rise of 0.1 per step is 5 units
        // per second, and the ball has to take on more than 2 of it from the contact.
        footBody.MovePosition(foot.transform().position() + Vec3(0.f, 0.1f, 0.f));
        Frame();
    }
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 1e-5f);
    EXPECT_GT(ball.GetComponent<Rigidbody>()->velocity().y, 2.f);
}

TEST_F(PhysicsTest, FreezingRotationAndPositionAxes) {
    Ground();
    GameObject& b = world.CreateGameObject("Player");
    b.transform().SetPosition({0.f, 1.f, 0.f});
    b.AddComponent<CapsuleCollider>();
    auto& rb = b.AddComponent<Rigidbody>();
    // Only yaw, y and z stay free, so the torque may turn the body about y alone and the impulse
    // may move it along z but not x.
    rb.SetConstraints(kFreezeRotationX | kFreezeRotationZ | kFreezePositionX);
    rb.AddForce({50.f, 0.f, 50.f}, ForceMode::impulse);
    rb.AddTorque({5.f, 5.f, 5.f}, ForceMode::velocityChange);
    Frame(10);
    Vec3 e = b.transform().eulerAngles();
    // Turns an angle reported as 360 into 0 before comparing.
    EXPECT_NEAR(std::fmod(e.x + 360.f, 360.f), 0.f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 360.f, 360.f), 0.f, 1e-3f);
    EXPECT_GT(std::abs(b.transform().eulerAngles().y), 1.f);
    EXPECT_NEAR(b.transform().position().x, 0.f, 1e-6f);
    EXPECT_GT(b.transform().position().z, 1.f);
}

TEST_F(PhysicsTest, TriggerEnterOnceStayEveryStepExitOnceAlsoOnDestroy) {
    GameObject& zone = Box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& zoneLog = zone.AddComponent<EventLog>();
    GameObject& ball = Ball("Ball", {5.f, 0.f, 0.f});
    auto& ballLog = ball.AddComponent<EventLog>();
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Frame(2);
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
    EXPECT_EQ(zoneLog.triggerStay["Ball"], 3);
}

TEST_F(PhysicsTest, ATeleportRightAfterTheStepWroteThePoseBackIsKept) {
    // A goal: the rolling ball enters the net and is put back on the spot in the callback. Nothing reads
    // the ball's transform between the step writing its pose and the teleport writing over it.
    GameObject& net = Box("Net", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& netLog = net.AddComponent<EventLog>();
    GameObject& ball = Ball("Ball", {3.f, 0.f, 0.f}, 0.25f);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({-5.f, 0.f, 0.f});
    netLog.onTriggerEnter = [&](Collider& other) {
        other.transform().SetPosition({-8.f, 0.f, 4.f});
        // Without this the ball would roll on from the new spot: three more steps at -5 would
        // carry it 0.3 away.
        other.attachedRigidbody()->SetVelocity(Vec3(0.f));
    };
    // At 0.1 per step the ball covers the 1.75 units to first contact at x 1.25 in about 18 steps;
    // 60 caps the loop if no enter comes. empty() works here because nothing has indexed the map
    // yet.
    for (int i = 0; i < 60 && netLog.triggerEnter.empty(); ++i) Frame();
    ASSERT_EQ(netLog.triggerEnter["Ball"], 1);
    Frame(3);
    const Vec3 p = ball.transform().position();
    EXPECT_NEAR(p.x, -8.f, 1e-3f);
    EXPECT_NEAR(p.z, 4.f, 1e-3f);
    EXPECT_EQ(netLog.triggerEnter["Ball"], 1);
}

TEST_F(PhysicsTest, DeactivatingInsideACallbackIsSafeAndProducesTheExit) {
    GameObject& zone = Box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& zoneLog = zone.AddComponent<EventLog>();
    GameObject& a = Ball("A", {0.f, 0.f, 0.f});
    GameObject& b = Ball("B", {0.3f, 0.f, 0.f});
    for (GameObject* o : {&a, &b}) o->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The zone switches off the first thing that enters and destroys the other.
    zoneLog.onTriggerEnter = [&](Collider& other) {
        // Both balls are inside the zone on the first step, so each branch runs then, while
        // notifications are still being sent.
        if (other.gameObject().name == "A")
            a.SetActive(false);
        else
            world.Destroy(other.gameObject());
    };
    Frame();
    EXPECT_EQ(zoneLog.triggerEnter["A"], 1);
    EXPECT_EQ(zoneLog.triggerEnter["B"], 1);
    EXPECT_EQ(zoneLog.triggerExit["A"], 1);
    Frame(2);
    EXPECT_EQ(zoneLog.triggerExit["B"], 1);
    EXPECT_EQ(zoneLog.triggerStay["A"], 0);
    a.SetActive(true);
    Frame();
    EXPECT_EQ(zoneLog.triggerEnter["A"], 2);
}

TEST_F(PhysicsTest, HeldBallTriggerOnAKinematicBodyDetectsACapsuleAndOtherTriggers) {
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
        // Steps of 0.5 put the ball at z 0 on i = 6, inside the capsule, and at z 10 on i = 26,
        // inside the line. The line is 0.2 thick and overlap needs a distance below 0.3, so a
        // start shifted by a fraction could cut it fine.
        ball.transform().SetPosition({0.f, 1.f, -3.f + 0.5f * float(i)});
        Frame();
    }
    EXPECT_EQ(playerLog.triggerEnter["Ball"], 1);
    EXPECT_EQ(playerLog.triggerExit["Ball"], 1);
    EXPECT_EQ(lineLog.triggerEnter["Ball"], 1);
}

TEST_F(PhysicsTest, EventsReachTheBodysObjectWhenTheColliderSitsOnAChild) {
    Ground();
    GameObject& cone = world.CreateGameObject("Cone");
    cone.transform().SetPosition({0.f, 2.f, 0.f});
    auto& coneLog = cone.AddComponent<EventLog>();
    cone.AddComponent<Rigidbody>();
    // The child has no Rigidbody; its collider belongs to the parent's body, and both objects get
    // the notifications.
    GameObject& child = world.CreateGameObject("ConeShape", &cone.transform());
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

TEST_F(PhysicsTest, ContactStayIsReportedEveryStepWhileTouching) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    auto& log = ball.AddComponent<EventLog>();
    Frame(20);
    EXPECT_EQ(log.collisionEnter["Ground"], 1);
    EXPECT_EQ(log.collisionStay["Ground"], 19);
    ball.GetComponent<Rigidbody>()->SetVelocity({0.f, 10.f, 0.f});
    Frame(10);
    EXPECT_EQ(log.collisionExit["Ground"], 1);
}

TEST_F(PhysicsTest, OverlapSphereSeesOnlyMaskedLayersInCreationOrder) {
    int ballLayer = Layers::NameToLayer("BallDetection");
    ASSERT_GE(ballLayer, 0);
    GameObject& d = Box("Default", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    // Second is created before First, so the expected order shows creation and not name.
    GameObject& b2 = Ball("Second", {0.2f, 0.f, 0.f});
    GameObject& b1 = Ball("First", {-0.2f, 0.f, 0.f});
    GameObject& held = Ball("Held", {0.f, 0.2f, 0.f});
    GameObject& far = Ball("Far", {5.f, 0.f, 0.f});
    for (GameObject* o : {&b2, &b1, &held, &far}) {
        o->layer = ballLayer;
        o->GetComponent<Rigidbody>()->SetIsKinematic(true);
    }
    held.GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::string s;
        for (Collider* c : cs) s += c->gameObject().name + " ";
        return s;
    };
    uint32_t mask = Layers::GetMask("BallDetection");
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f, mask)), "Second First Held ");
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f, mask, QueryTriggers::ignore)),
              "Second First ");
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f)), "Default Second First Held ");
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f, Layers::GetMask("UI"))), "");
    // Sees the game's moves before any step.
    far.transform().SetPosition({0.f, -0.2f, 0.f});
    // Far is listed last because it was created last, though it moved in just now; Held is missing
    // because it is a trigger.
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f, mask, QueryTriggers::ignore)),
              "Second First Far ");
    (void)d;
}

TEST_F(PhysicsTest, SphereCastReturnsTheNearestOfTwoBoxesAndSkipsWhatItStartsIn) {
    Box("Far", {0.f, 0.f, 10.f}, {2.f, 2.f, 1.f});
    Box("Near", {0.f, 0.f, 5.f}, {2.f, 2.f, 1.f});
    // A cast that starts inside a collider must not report it; otherwise this box would win over
    // Near.
    Box("Around", {0.f, 0.f, 0.f}, {3.f, 3.f, 3.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.f, 0.f, 0.f}, 0.25f, {0.f, 0.f, 1.f}, hit, 100.f));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    // Near's face is at 4.5 and the sphere's front is 0.25 ahead of its centre, so the centre
    // travels 4.25.
    EXPECT_NEAR(hit.distance, 5.f - 0.5f - 0.25f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // The direction has length 2, yet the distance comes back in world units, 4.5 and not 2.25.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, hit, 100.f));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 4.f));
    EXPECT_FALSE(Physics::SphereCast({0.f, 0.f, 0.f}, 0.25f, {0.f, 0.f, -1.f}, hit, 100.f));
}

TEST_F(PhysicsTest, CastsHonourLayerMasksAndTriggerChoice) {
    int goalLayer = Layers::NameToLayer("GoalLayer");
    GameObject& near = Box("Near", {0.f, 0.f, 5.f}, {2.f, 2.f, 1.f});
    near.layer = Layers::kIgnoreRaycast;
    GameObject& zone = Box("Zone", {0.f, 0.f, 7.f}, {2.f, 2.f, 1.f}, true);
    GameObject& goal = Box("Goal", {0.f, 0.f, 9.f}, {2.f, 2.f, 1.f});
    goal.layer = goalLayer;
    RaycastHit hit;
    // The default mask leaves out kIgnoreRaycast, so Near is passed over; triggers count by
    // default, so Zone is hit.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, kDefaultRaycastLayers,
                                 QueryTriggers::ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Goal");
    ASSERT_TRUE(Physics::SphereCast({0.f, 0.f, 0.f}, 0.3f, {0.f, 0.f, 1.f}, hit, 100.f,
                                    Layers::GetMask("GoalLayer")));
    EXPECT_EQ(hit.collider->gameObject().name, "Goal");
    (void)zone;
}

TEST_F(PhysicsTest, AColliderScaledEveryFrameGrowsItsShape) {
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
        // The ball's near edge is at 1.3, so the enter comes when 0.5 * s passes 1.3, near i = 20.
        // If reshaping reported the pair anew each frame, the count would rise above 1.
        float s = 1.f + 2.f * float(i) / 25.f;
        goal.transform().SetLocalScale(Vec3(s));
        Frame();
    }
    EXPECT_EQ(log.triggerEnter["Ball"], 1);
    EXPECT_NEAR(box.GetComponent<Collider>()->bounds().max.x, 1.5f, 1e-4f);
    RaycastHit hit;
    // Scale 3 puts the box's front face at z 1.5, which is 3.5 from the start at z 5.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 5.f}, {0.f, 0.f, -1.f}, hit, 10.f, kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name, "Box");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, ScalingAStaticSolidLiftsTheBallOnIt) {
    GameObject& block = Box("Block", {0.f, -0.5f, 0.f}, {4.f, 1.f, 4.f});
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Frame(30);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    for (int i = 1; i <= 25; ++i) {
        // The block has no Rigidbody, so its growth alone has to carry the ball up. The top rises
        // 0.02 per step and ends at 0.5.
        block.transform().SetLocalScale({1.f, 1.f + float(i) / 25.f, 1.f});
        Frame();
    }
    Frame(60);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, IgnoringAPairStopsItsContacts) {
    GameObject& ground = Ground();
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    auto& log = ball.AddComponent<EventLog>();
    Frame(5);
    EXPECT_EQ(log.collisionEnter["Ground"], 1);
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *ground.GetComponent<Collider>());
    Frame(30);
    EXPECT_LT(ball.transform().position().y, -1.f);
    EXPECT_EQ(log.collisionExit["Ground"], 1);
    EXPECT_EQ(log.collisionEnter["Ground"], 1);
}

TEST_F(PhysicsTest, AnIgnoredPairRestoredCollidesAgain) {
    GameObject& ground = Ground();
    GameObject& ball = Ball("Ball", {0.f, 3.f, 0.f});
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *ground.GetComponent<Collider>());
    Frame(36);  // falls into the ground
    float sunk = ball.transform().position().y;
    EXPECT_LT(sunk, 0.4f);
    EXPECT_GT(sunk, -0.4f);
    // Passing false lifts the ignore; the ball is inside the ground by now and has to be pushed up
    // to rest at 0.5.
    Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *ground.GetComponent<Collider>(), false);
    Frame(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, LayerMatrixStopsContacts) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 1.f, 0.f});
    ball.layer = 8;
    Layers::IgnoreLayerCollision(0, 8);
    EXPECT_FALSE(Layers::CollisionEnabled(8, 0));
    Frame(30);
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, SolidToTriggerAtRunTimeLetsTheBodyThrough) {
    Ground();
    GameObject& ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Frame(10);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
    ball.GetComponent<Rigidbody>()->WakeUp();
    Frame(30);
    EXPECT_LT(ball.transform().position().y, -1.f);
}

TEST_F(PhysicsTest, ExplosionImpulseKnocksABodyAwayFromTheCentre) {
    GameObject& cone = Ball("Cone", {0.f, 0.f, 0.f});
    auto& rb = *cone.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // An explosion at the body's own centre has no outward direction, so the lift argument of 10
    // sends it straight up at full strength.
    rb.AddExplosionForce(10.f, {0.f, 0.f, 0.f}, 10.f, 10.f, ForceMode::impulse);
    EXPECT_NEAR(rb.velocity().y, 10.f, 1e-4f);
    rb.SetVelocity(Vec3(0.f));
    rb.AddExplosionForce(10.f, {-5.f, 0.f, 0.f}, 10.f, 0.f, ForceMode::impulse);
    // Half the radius away, half the strength is left: 10 * (1 - 5 / 10) = 5.
    EXPECT_NEAR(rb.velocity().x, 5.f, 1e-4f);
    rb.SetVelocity(Vec3(0.f));
    rb.AddExplosionForce(10.f, {-20.f, 0.f, 0.f}, 10.f, 0.f, ForceMode::impulse);
    EXPECT_EQ(rb.velocity(), Vec3(0.f));
}

TEST_F(PhysicsTest, ColliderBoundsAndClosestPointFollowTheTransform) {
    GameObject& area = Box("Area", {10.f, 0.f, 0.f}, {2.f, 1.f, 4.f}, true);
    // Scale 2 makes the width 4, so x spans 8 to 12. No step runs in between: bounds and closest
    // point come from the current transform.
    area.transform().SetLocalScale({2.f, 1.f, 1.f});
    auto b = area.GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.min.x, 8.f, 1e-5f);
    EXPECT_NEAR(b.max.z, 2.f, 1e-5f);
    EXPECT_TRUE(b.Contains({9.f, 0.f, 1.f}));
    Vec3 q = area.GetComponent<Collider>()->ClosestPoint({20.f, 0.f, 0.f});
    EXPECT_NEAR(q.x, 12.f, 1e-5f);
}

// Runs a seeded scene of six bodies and returns their final positions in creation order. Equal
// results need the random numbers drawn in the same order, so an added draw shifts the ones after
// it.
std::vector<Vec3> RunScene(uint64_t seed, int steps) {
    World world;
    Layers::Reset();
    Random::Seed(seed);
    GameObject& g = world.CreateGameObject("Ground");
    g.transform().SetPosition({0.f, -0.5f, 0.f});
    g.AddComponent<BoxCollider>().SetSize({30.f, 1.f, 30.f});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject& b = world.CreateGameObject("B" + std::to_string(i));
        // Braces fix the evaluation order from left to right, so x, y and z draw in turn; plain
        // function arguments would leave it open.
        b.transform().SetPosition(
            {Random::Range(-3.f, 3.f), Random::Range(0.5f, 4.f), Random::Range(-3.f, 3.f)});
        if (i % 2)
            b.AddComponent<SphereCollider>().SetRadius(0.3f);
        else
            b.AddComponent<CapsuleCollider>();
        bodies.push_back(&b.AddComponent<Rigidbody>());
    }
    for (int s = 0; s < steps; ++s) {
        // A kick every 20 steps, the first at step 0, gives 300 / 20 = 15 rounds in the test
        // below.
        if (s % 20 == 0)
            for (Rigidbody* rb : bodies)
                rb->AddForce({Random::Range(-3.f, 3.f), Random::Range(0.f, 3.f), Random::Range(-3.f, 3.f)},
                             ForceMode::impulse);
        world.Step(double(Time::fixedDeltaTime()));
    }
    std::vector<Vec3> out;
    // Positions are copied out because the bodies die with the local world.
    for (Rigidbody* rb : bodies) out.push_back(rb->position());
    return out;
}

TEST(PhysicsDeterminism, SameSceneAndSeedGiveBitIdenticalPositions) {
    auto a = RunScene(42, 300);
    auto b = RunScene(42, 300);
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, which is stricter than ==, as 0 and -0 would differ. The size check above
    // keeps memcmp inside both buffers.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)));
    auto c = RunScene(43, 300);
    // Another seed must give another result, or the first check would pass even for a scene that
    // ignores its random input.
    EXPECT_NE(0, std::memcmp(a.data(), c.data(), a.size() * sizeof(Vec3)));
}

}  // namespace

namespace {

// Makes an upright capsule whose centre stands 1.5 above its feet, half the height of 3, so the
// position passed in is the centre and not the feet. Rotation is frozen so that pushes cannot tip
// it over.
GameObject& Footballer(World& w, const std::string& name, const Vec3& at) {
    GameObject& p = w.CreateGameObject(name);
    p.transform().SetPosition(at);
    auto& c = p.AddComponent<CapsuleCollider>();
    c.SetRadius(0.5f);
    c.SetHeight(3.f);
    auto& rb = p.AddComponent<Rigidbody>();
    rb.SetMass(5.f);
    rb.SetConstraints(kFreezeRotation);
    return p;
}

TEST_F(PhysicsTest, CapsuleStandsOnABoxAndIsStoppedByARotatedWallWhicheverCameFirst) {
    // The wall is made before one footballer and after the other, so both pair orders are met.
    GameObject& early = Footballer(world, "Early", {0.f, 1.6f, -4.f});
    Ground();
    GameObject& wall = Box("Wall", {7.f, 2.f, 0.f}, {1.f, 4.f, 20.f});
    wall.transform().SetRotation(math::Euler(0.f, 30.f, 0.f));
    GameObject& late = Footballer(world, "Late", {0.f, 1.6f, 4.f});
    Frame(60);
    for (GameObject* p : {&early, &late}) {
        EXPECT_NEAR(p->transform().position().y, 1.5f, 0.03f) << p->name;  // feet on the ground
        EXPECT_NEAR(p->transform().position().x, 0.f, 1e-3f) << p->name;
    }
    // Walk both into the wall; they end pressed against its face, not inside or through it.
    for (int i = 0; i < 150; ++i) {
        for (GameObject* p : {&early, &late}) {
            auto& rb = *p->GetComponent<Rigidbody>();
            // 150 moves of 0.1 add up to 15 units, far more than the way to the wall.
            rb.MovePosition(rb.position() + Vec3(0.1f, 0.f, 0.f));
        }
        Frame();
    }
    // The face towards the players is the wall's local -x side, turned with it, half the thickness
    // from its centre.
    const Vec3 faceNormal = wall.transform().rotation() * Vec3(-1.f, 0.f, 0.f);
    const Vec3 facePoint = wall.transform().position() + faceNormal * 0.5f;
    for (GameObject* p : {&early, &late}) {
        // Signed distance from the face plane: 0.5 is touching, less is penetration and negative
        // is through. Sliding along the wall does not alter it.
        float gap = glm::dot(p->transform().position() - facePoint, faceNormal);
        EXPECT_NEAR(gap, 0.5f, 0.05f) << p->name;  // the radius away from the face
        EXPECT_NEAR(p->transform().position().y, 1.5f, 0.05f) << p->name;
    }
}

TEST_F(PhysicsTest, TriggersOverlapByExactShapeNotByBounds) {
    // A trigger box turned 45°: its bounds reach further than the box along the diagonals.
    GameObject& zone = Box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    zone.transform().SetRotation(math::Euler(0.f, 45.f, 0.f));
    auto& log = zone.AddComponent<EventLog>();
    const float corner = std::sqrt(2.f);  // the corner's distance along x
    // SphereInBoundsOnly sits at (1.5, 0, 1.1): its bounds overlap the zone's, which reach 1.414,
    // but along the diagonal it is 2.6 / 1.414 = 1.84 from the centre, 0.84 beyond the face. The
    // capsule centred at 1.45 reaches down to -0.05, below the top at 1; the one at 3.05 ends at
    // 1.55.
    struct Case {
        const char* name;
        Vec3 at;
        bool sphere;
        bool inside;
    } cases[] = {
        {"SphereInBoundsOnly", {1.3f + 0.2f, 0.f, 1.3f - 0.2f}, true, false},
        {"SphereAtCorner", {corner + 0.19f, 0.f, 0.f}, true, true},
        {"SphereJustPastCorner", {corner + 0.21f, 0.f, 0.f}, true, false},
        {"CapsuleAcrossTheTop", {0.f, 1.f + 0.45f, 0.f}, false, true},
        {"CapsuleAboveTheTop", {0.f, 1.f + 2.05f, 0.f}, false, false},
    };
    for (const Case& c : cases) {
        GameObject& o = world.CreateGameObject(c.name);
        o.transform().SetPosition(c.at);
        if (c.sphere) {
            o.AddComponent<SphereCollider>().SetRadius(0.2f);
        } else {
            auto& capsule = o.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.5f);
            capsule.SetHeight(3.f);
        }
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
    }
    Frame();
    // Indexing a name that did not enter yields 0, which is what the outside cases expect.
    for (const Case& c : cases) EXPECT_EQ(log.triggerEnter[c.name], c.inside ? 1 : 0) << c.name;
}

}  // namespace
