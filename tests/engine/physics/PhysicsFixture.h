/*
 * Supplies an event counter and a gtest fixture for the physics tests. A test spawns bodies with
 * the helpers, adds an EventLog where it wants to listen, advances the world through Frame and
 * then reads the counts. The world belongs to the fixture, so the references handed out by the
 * helpers do not outlive it. Layer settings are static and outlive a world, which is why they are
 * reset on both sides of a test.
 */
#pragma once
// What the physics tests watch notifications with, and a fresh world with a few bodies to hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine::test {

/// Counts the physics notifications its object receives, per other object's name.
class EventLog : public Component {
    MM_COMPONENT(EventLog)
public:
    std::map<std::string, int> triggerEnter, triggerStay, triggerExit, collisionEnter, collisionStay,
        collisionExit;
    std::vector<std::string> sequence;
    std::function<void(Collider&)> onTriggerEnter;
    Vec3 lastNormal{0.f};
    void OnTriggerEnter(Collider& o) override {
        ++triggerEnter[o.gameObject().name];
        sequence.push_back("enter " + o.gameObject().name);
        // Runs last, because the callback may deactivate or destroy the other object; by then its
        // name is already logged.
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay(Collider& o) override { ++triggerStay[o.gameObject().name]; }
    void OnTriggerExit(Collider& o) override {
        ++triggerExit[o.gameObject().name];
        sequence.push_back("exit " + o.gameObject().name);
    }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter[c.gameObject->name];
        // Stays zero until an enter brings a contact point; later stays do not refresh it.
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    }
    void OnCollisionStay(const Collision& c) override { ++collisionStay[c.gameObject->name]; }
    void OnCollisionExit(const Collision& c) override { ++collisionExit[c.gameObject->name]; }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { Layers::Reset(); }
    void TearDown() override { Layers::Reset(); }

    /// One engine frame holding exactly one physics step.
    void Frame(int n = 1) {
        // Reads the step length each time, so a test that changes it steps by the new value.
        for (int i = 0; i < n; ++i) world.Step(double(Time::fixedDeltaTime()));
    }
    GameObject& Ground(const Vec3& size = {40.f, 1.f, 40.f}) {
        GameObject& g = world.CreateGameObject("Ground");
        // With the default height of 1 the top face lies at y 0.
        g.transform().SetPosition({0.f, -0.5f, 0.f});
        g.AddComponent<BoxCollider>().SetSize(size);
        return g;
    }
    GameObject& Ball(const std::string& name, const Vec3& at, float radius = 0.5f) {
        GameObject& b = world.CreateGameObject(name);
        b.transform().SetPosition(at);
        b.AddComponent<SphereCollider>().SetRadius(radius);
        b.AddComponent<Rigidbody>();
        return b;
    }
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

}  // namespace engine::test
