/*
 * Checks that a trigger box reacts to the real shapes of spheres and capsules, not to bounding
 * boxes. One table of cases is placed in a single world and stepped once, then each name's enter
 * count is compared with its expected result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

using namespace engine::test;

class OverlapTest : public test::PhysicsFixture {};

TEST_F(OverlapTest, TriggersOverlapByExactShapeNotByBounds) {
    // A trigger box turned 45°: its bounds reach further than the box along the diagonals.
    GameObject& zone = Box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    zone.transform().SetRotation(math::Euler(0.f, 45.f, 0.f));
    auto& log = zone.AddComponent<EventLog>();
    // The turned box reaches 1.414 along x, so a sphere of radius 0.2 overlaps at 0.19 past the
    // corner but not at 0.21.
    const float corner = std::sqrt(2.f);  // the corner's distance along x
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
        // Kinematic bodies stay where they are placed, although some cases overlap each other.
        rb.SetIsKinematic(true);
    }
    Frame();
    for (const Case& c : cases) EXPECT_EQ(log.triggerEnter[c.name], c.inside ? 1 : 0) << c.name;
}

}  // namespace
