#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

using namespace engine::test;

class CapsuleBoxTest : public test::PhysicsFixture {};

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

TEST_F(CapsuleBoxTest, CapsuleStandsOnABoxAndIsStoppedByARotatedWallWhicheverCameFirst) {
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
            rb.MovePosition(rb.position() + Vec3(0.1f, 0.f, 0.f));
        }
        Frame();
    }
    const Vec3 faceNormal = wall.transform().rotation() * Vec3(-1.f, 0.f, 0.f);
    const Vec3 facePoint = wall.transform().position() + faceNormal * 0.5f;
    for (GameObject* p : {&early, &late}) {
        float gap = glm::dot(p->transform().position() - facePoint, faceNormal);
        EXPECT_NEAR(gap, 0.5f, 0.05f) << p->name;  // the radius away from the face
        EXPECT_NEAR(p->transform().position().y, 1.5f, 0.05f) << p->name;
    }
}

}  // namespace
