/*
 * Checks overlap, ray and sphere queries against small scenes that are never stepped, so the
 * queries have to see objects as they were just placed. Results are told apart by object name, and
 * the scenes are laid out so that creation order, layer, trigger flag and distance would each give
 * a different answer if ignored.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

using namespace engine::test;

class QueriesTest : public test::PhysicsFixture {};

// The query sphere and the balls near the origin overlap, while Far at x = 5 is out of reach.
// "Second" is created before "First", so sorting by name would fail here.
TEST_F(QueriesTest, OverlapSphereSeesOnlyMaskedLayersInCreationOrder) {
    int ballLayer = Layers::NameToLayer("BallDetection");
    ASSERT_GE(ballLayer, 0);
    GameObject& d = Box("Default", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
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
    // Without a mask the box on the default layer joins in, first because it was created first.
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f)), "Default Second First Held ");
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f, Layers::GetMask("UI"))), "");
    // Sees the game's moves before any step.
    far.transform().SetPosition({0.f, -0.2f, 0.f});
    EXPECT_EQ(names(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.5f, mask, QueryTriggers::ignore)),
              "Second First Far ");
    (void)d;
}

TEST_F(QueriesTest, SphereCastReturnsTheNearestOfTwoBoxesAndSkipsWhatItStartsIn) {
    Box("Far", {0.f, 0.f, 10.f}, {2.f, 2.f, 1.f});
    Box("Near", {0.f, 0.f, 5.f}, {2.f, 2.f, 1.f});
    Box("Around", {0.f, 0.f, 0.f}, {3.f, 3.f, 3.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.f, 0.f, 0.f}, 0.25f, {0.f, 0.f, 1.f}, hit, 100.f));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    // Near's front face is at z = 4.5 and the sphere touches it when its centre has gone 4.25; the
    // hit point lies on the face, not at the centre.
    EXPECT_NEAR(hit.distance, 5.f - 0.5f - 0.25f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // The direction has length 2, yet the distance must come back as 4.5 world units, not 2.25
    // multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, hit, 100.f));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The limit of 4 ends the ray half a unit before Near.
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 4.f));
    EXPECT_FALSE(Physics::SphereCast({0.f, 0.f, 0.f}, 0.25f, {0.f, 0.f, -1.f}, hit, 100.f));
}

// The three boxes stand in line, so each change of mask or trigger choice reveals a different one
// as the nearest hit.
TEST_F(QueriesTest, CastsHonourLayerMasksAndTriggerChoice) {
    int goalLayer = Layers::NameToLayer("GoalLayer");
    GameObject& near = Box("Near", {0.f, 0.f, 5.f}, {2.f, 2.f, 1.f});
    near.layer = Layers::kIgnoreRaycast;
    GameObject& zone = Box("Zone", {0.f, 0.f, 7.f}, {2.f, 2.f, 1.f}, true);
    GameObject& goal = Box("Goal", {0.f, 0.f, 9.f}, {2.f, 2.f, 1.f});
    goal.layer = goalLayer;
    RaycastHit hit;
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

}  // namespace
