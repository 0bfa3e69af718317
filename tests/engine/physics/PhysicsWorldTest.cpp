/*
 * Checks that a transform written from a trigger callback survives the step that raised it, and
 * that a seeded scene replays bit for bit. The callback case runs on the shared fixture, while
 * RunScene builds a world of its own for each run. RunScene resets the layers and the random seed
 * first, since both are static state that outlives the world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

using namespace engine::test;

class PhysicsWorldTest : public test::PhysicsFixture {};

TEST_F(PhysicsWorldTest, ATeleportRightAfterTheStepWroteThePoseBackIsKept) {
    // A goal: the rolling ball enters the net and is put back on the spot in the callback. Nothing reads
    // the ball's transform between the step writing its pose and the teleport writing over it.
    GameObject& net = Box("Net", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& netLog = net.AddComponent<EventLog>();
    GameObject& ball = Ball("Ball", {3.f, 0.f, 0.f}, 0.25f);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({-5.f, 0.f, 0.f});
    // Without the zero velocity the ball would travel another 0.3 units in the three later frames
    // of 0.02 s, far beyond the tolerance of 1e-3.
    netLog.onTriggerEnter = [&](Collider& other) {
        other.transform().SetPosition({-8.f, 0.f, 4.f});
        other.attachedRigidbody()->SetVelocity(Vec3(0.f));
    };
    // The net's face is at x = 1 and the ball's front at 2.75, so 1.75 units at 5 a second take
    // about 18 frames.
    for (int i = 0; i < 60 && netLog.triggerEnter.empty(); ++i) Frame();
    ASSERT_EQ(netLog.triggerEnter["Ball"], 1);
    Frame(3);
    const Vec3 p = ball.transform().position();
    EXPECT_NEAR(p.x, -8.f, 1e-3f);
    EXPECT_NEAR(p.z, 4.f, 1e-3f);
    EXPECT_EQ(netLog.triggerEnter["Ball"], 1);
}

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
        // Braces evaluate left to right, so the three draws go to x, y and z in a fixed order.
        b.transform().SetPosition(
            {Random::Range(-3.f, 3.f), Random::Range(0.5f, 4.f), Random::Range(-3.f, 3.f)});
        if (i % 2)
            b.AddComponent<SphereCollider>().SetRadius(0.3f);
        else
            b.AddComponent<CapsuleCollider>();
        bodies.push_back(&b.AddComponent<Rigidbody>());
    }
    for (int s = 0; s < steps; ++s) {
        if (s % 20 == 0)
            for (Rigidbody* rb : bodies)
                rb->AddForce({Random::Range(-3.f, 3.f), Random::Range(0.f, 3.f), Random::Range(-3.f, 3.f)},
                             ForceMode::impulse);
        world.Step(double(Time::fixedDeltaTime()));
    }
    std::vector<Vec3> out;
    for (Rigidbody* rb : bodies) out.push_back(rb->position());
    return out;
}

TEST(PhysicsDeterminism, SameSceneAndSeedGiveBitIdenticalPositions) {
    auto a = RunScene(42, 300);
    auto b = RunScene(42, 300);
    ASSERT_EQ(a.size(), b.size());
    // Compares bits, so even 0 and -0 would count as different.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)));
    // Another seed has to change the result, or the match above would prove little.
    auto c = RunScene(43, 300);
    EXPECT_NE(0, std::memcmp(a.data(), c.data(), a.size() * sizeof(Vec3)));
}

}  // namespace
