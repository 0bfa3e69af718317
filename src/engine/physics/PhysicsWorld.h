#pragma once
// The physics world of an engine World: one Bullet simulation stepped once per engine physics step.
// Created on first use by Physics::WorldPhysics(), or added by the application as a subsystem.
#include <cstdint>
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Physics runs before the other subsystems of the fixed step.
    [[nodiscard]] int Priority() const override { return -1000; }
    /// One simulation step of dt seconds, then the contact and trigger events.
    void OnFixedStep(float dt) override;

    [[nodiscard]] uint64_t StepCount() const { return steps; }
    [[nodiscard]] World& world() const { return *ownerWorld; }

    struct Impl;
    [[nodiscard]] Impl& impl() const { return *pimpl; }

private:
    std::unique_ptr<Impl> pimpl;
    World* ownerWorld;
    uint64_t steps = 0;
};

}  // namespace engine
