/*
 * Each setter and getter here works in one of two modes: with no state, values rest in the
 * component's own fields, and with state they go to a live Bullet body. OnEnable asks the physics
 * world for that body and hands over the pending velocities; OnDisable reads them back before
 * giving the body up. A kinematic body is a third case, whose linear velocity sits in the state
 * instead of in Bullet. Transform moves through MovePosition and MoveRotation are only recorded as
 * targets while a body is live.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::Rigidbody() = default;

// Copies settings and pending velocities but not the live state, so two components never share one
// Bullet body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      massValue(o.massValue),
      linearDrag(o.linearDrag),
      angularDragValue(o.angularDragValue),
      gravity(o.gravity),
      kinematic(o.kinematic),
      constraintFlags(o.constraintFlags),
      pendingVelocity(o.pendingVelocity),
      pendingAngularVelocity(o.pendingAngularVelocity) {}

Rigidbody::~Rigidbody() {
    if (state) state->impl->RemoveBody(*this);
}

void Rigidbody::SetMass(float m) {
    // The floor keeps mass above zero, which Bullet would treat as a static body.
    massValue = std::max(m, 1e-7f);
    if (state) state->compoundDirty = true;  // mass properties are rebuilt with the compound
    ++gPhysicsEdits;
}

void Rigidbody::SetDrag(float d) { linearDrag = std::max(0.f, d); }
void Rigidbody::SetAngularDrag(float d) { angularDragValue = std::max(0.f, d); }

void Rigidbody::SetUseGravity(bool g) {
    if (gravity == g) return;
    gravity = g;
    if (state) {
        state->body->setGravity(g ? ToBt(state->impl->gravity) : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang in place when gravity returns.
        if (g) state->body->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool k) {
    if (kinematic == k) return;
    if (state) {
        if (k) {
            state->kinematicVelocity = Vec3(0.f);
        } else {
            // A new dynamic body starts from what the game set while it was kinematic.
            pendingVelocity = state->kinematicVelocity;
        }
    }
    // Changed after the velocity handover above but before ConfigureBody, which is to set up the
    // body for the new mode.
    kinematic = k;
    if (!state) return;
    state->impl->ConfigureBody(*state);
    if (!k) {
        state->body->setLinearVelocity(ToBt(pendingVelocity));
        state->body->setAngularVelocity(btVector3(0, 0, 0));
        state->body->activate(true);
        pendingVelocity = Vec3(0.f);
    }
}

void Rigidbody::SetConstraints(uint32_t c) {
    constraintFlags = c;
    if (state) state->impl->ConfigureBody(*state);
}

Vec3 Rigidbody::velocity() const {
    if (!state) return pendingVelocity;
    if (kinematic) return state->kinematicVelocity;
    // A sleeping body reports zero, whatever small velocity Bullet still holds for it.
    if (state->body->getActivationState() == ISLAND_SLEEPING) return Vec3(0.f);
    return FromBt(state->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (!state) {
        pendingVelocity = v;
        return;
    }
    if (kinematic) {
        state->kinematicVelocity = v;
        return;
    }
    state->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a non-zero velocity must wake it; setting zero lets
    // it sleep on.
    if (v != Vec3(0.f)) state->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    if (!state) return pendingAngularVelocity;
    if (kinematic || state->body->getActivationState() == ISLAND_SLEEPING) return Vec3(0.f);
    return FromBt(state->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!state || kinematic) {
        pendingAngularVelocity = w;
        return;
    }
    state->body->setAngularVelocity(ToBt(w));
    if (w != Vec3(0.f)) state->body->activate(true);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(const Vec3& p) {
    // Drops a target left by MovePosition, which could otherwise override this direct placement.
    if (state) state->hasMove = false;
    transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quat& q) {
    if (state) state->hasRotate = false;
    transform().SetRotation(q);
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    // Without a live dynamic body the push is dropped, not queued for later.
    if (!state || kinematic) return;
    btRigidBody& b = *state->body;
    switch (mode) {
        case ForceMode::force:
            b.applyCentralForce(ToBt(f));
            break;
        case ForceMode::acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: 3 m/s² on mass 2
            // becomes a force of 6.
            b.applyCentralForce(ToBt(f * massValue));
            break;
        case ForceMode::impulse:
            b.applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::velocityChange:
            // setLinearVelocity ignores the linear factor, unlike the force and impulse calls, so
            // it is applied here to keep locked axes still.
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(f) * b.getLinearFactor());
            break;
    }
    if (f != Vec3(0.f)) b.activate(true);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (!state || kinematic) return;
    btRigidBody& b = *state->body;
    switch (mode) {
        case ForceMode::force:
            b.applyTorque(ToBt(t));
            break;
        case ForceMode::acceleration:
            // Turned straight into a velocity change, so inertia plays no part: 5 rad/s² over a
            // 0.02 s step adds 0.1 rad/s.
            b.setAngularVelocity(b.getAngularVelocity() +
                                 ToBt(t * Time::fixedDeltaTime()) * b.getAngularFactor());
            break;
        case ForceMode::impulse:
            b.applyTorqueImpulse(ToBt(t));
            break;
        case ForceMode::velocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(t) * b.getAngularFactor());
            break;
    }
    if (t != Vec3(0.f)) b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 pos = position();
    float distance = glm::length(pos - centre);
    if (radius > 0.f && distance > radius) return;
    // The upwards modifier lowers the apparent centre, which tilts the push upwards.
    Vec3 from = centre - Vec3(0.f, upwardsModifier, 0.f);
    Vec3 dir = pos - from;
    float len = glm::length(dir);
    if (len < 1e-6f) return;
    // Falloff uses the distance to the real centre, while direction uses the lowered one. With
    // force 100, radius 10, modifier 4 and a body 3 along x from the centre, falloff is 0.7 and
    // direction (0.6, 0.8, 0), giving (42, 56, 0). A radius of zero or less means full force at
    // any distance.
    float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    AddForce(dir / len * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (!state) {
        transform().SetPosition(p);
        return;
    }
    // A later call before the target is used replaces it.
    state->hasMove = true;
    state->moveTarget = p;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!state) {
        transform().SetRotation(q);
        return;
    }
    state->hasRotate = true;
    state->rotateTarget = glm::normalize(q);
}

bool Rigidbody::IsSleeping() const {
    return state && !kinematic && state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state) state->body->activate(true);
}

void Rigidbody::OnEnable() {
    Physics::WorldPhysics().impl().AddBody(*this);
    // With no body the pending velocities stay stored.
    if (!state) return;
    if (kinematic) {
        state->kinematicVelocity = pendingVelocity;
    } else {
        state->body->setLinearVelocity(ToBt(pendingVelocity));
        state->body->setAngularVelocity(ToBt(pendingAngularVelocity));
    }
}

void Rigidbody::OnDisable() {
    if (!state) return;
    // Kept so a body switched off and on again resumes its motion.
    pendingVelocity = velocity();
    pendingAngularVelocity = angularVelocity();
    // Must come last, since both getters above need the live body.
    state->impl->RemoveBody(*this);
}

}  // namespace engine
