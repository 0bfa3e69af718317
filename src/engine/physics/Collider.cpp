/*
 * Holds the collider settings and turns them, together with the object's transform, into
 * world-space geometry. The setters store a value and, if the collider is registered, mark its
 * ShapeState for the physics world to rebuild; OnEnable registers it and OnDisable or the
 * destructor removes it. GeometryOf reads the live transform, and bounds and ClosestPoint work
 * from its result, so both answer from current values without waiting for a step.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::ShapeKind;
using physics_detail::WorldGeometry;

// The state pointer is deliberately not copied: it ties one collider to its entry in the physics
// world, so a copy starts unregistered until its own OnEnable.
Collider::Collider(const Collider& o) : Component(o), trigger(o.trigger), mat(o.mat), centre(o.centre) {}

Collider::~Collider() {
    if (state) state->impl->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool t) {
    if (trigger == t) return;
    trigger = t;
    // Reported at once as a structural change, not through geometryDirty as the shape setters do.
    if (state) state->impl->StructureChanged();
}

void Collider::SetMaterial(const PhysicMaterial& m) {
    mat = m;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
    centre = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (state) state->geometryDirty = true;
    // Counted even while the collider is unregistered, when there is no state to mark.
    ++gPhysicsEdits;
}

// Walks from the collider's own object up to the root, so the nearest body wins. A Rigidbody
// without physics state or one pending destruction is passed over, and the search goes on to the
// ancestors.
Rigidbody* Collider::attachedRigidbody() const {
    if (!HasOwner()) return nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().Components())
            if (auto* rb = ComponentCast<Rigidbody>(c.get()); rb && rb->state && !rb->IsPendingDestroy())
                return rb;
    return nullptr;
}

Collider::Bounds Collider::bounds() const {
    if (!HasOwner()) return {};
    WorldGeometry g = physics_detail::GeometryOf(*this);
    Vec3 ext{0.f};
    switch (g.kind) {
        case ShapeKind::box: {
            glm::mat3 r = glm::mat3_cast(g.rotation);
            // Each world axis adds up what the three rotated half extents contribute to it. A box
            // with half extents 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
            for (int i = 0; i < 3; ++i)
                ext[i] = std::abs(r[0][i]) * g.halfExtents.x + std::abs(r[1][i]) * g.halfExtents.y +
                         std::abs(r[2][i]) * g.halfExtents.z;
            break;
        }
        case ShapeKind::sphere:
            ext = Vec3(g.radius);
            break;
        case ShapeKind::capsule: {
            Vec3 axis{0.f};
            axis[g.axis] = 1.f;
            Vec3 seg = g.rotation * axis * g.halfSegment;
            ext = glm::abs(seg) + Vec3(g.radius);
            break;
        }
    }
    return {g.centre - ext, g.centre + ext};
}

Vec3 Collider::ClosestPoint(const Vec3& p) const {
    if (!HasOwner()) return p;
    return physics_detail::ClosestPointOn(physics_detail::GeometryOf(*this), p);
}

void Collider::OnEnable() { Physics::WorldPhysics().impl().AddCollider(*this); }

void Collider::OnDisable() {
    if (state) state->impl->RemoveCollider(*this);
}

void BoxCollider::SetSize(const Vec3& s) {
    boxSize = s;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    sphereRadius = r;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    capsuleRadius = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    capsuleHeight = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int d) {
    // The value indexes vector components in GeometryOf, so it must stay within 0 to 2; a 5
    // becomes 2.
    axis = std::clamp(d, 0, 2);
    ShapeChanged();
}

namespace physics_detail {

WorldGeometry GeometryOf(const Collider& c) {
    WorldGeometry g;
    const Transform& t = c.transform();
    // Mirrored objects have negative scale, while extents and radii must not be negative.
    Vec3 s = glm::abs(t.lossyScale());
    g.centre = t.TransformPoint(c.center());
    g.rotation = t.rotation();
    if (auto* box = ComponentCast<BoxCollider>(&c)) {
        g.kind = ShapeKind::box;
        g.halfExtents = glm::abs(box->size()) * s * 0.5f;
    } else if (auto* sphere = ComponentCast<SphereCollider>(&c)) {
        g.kind = ShapeKind::sphere;
        g.radius = std::abs(sphere->radius()) * std::max({s.x, s.y, s.z});
    } else if (auto* capsule = ComponentCast<CapsuleCollider>(&c)) {
        g.kind = ShapeKind::capsule;
        g.axis = capsule->direction();
        int a1 = (g.axis + 1) % 3, a2 = (g.axis + 2) % 3;
        // A capsule stays round, so the larger scale across its axis sets the radius.
        g.radius = std::abs(capsule->radius()) * std::max(s[a1], s[a2]);
        float half = std::abs(capsule->height()) * s[g.axis] * 0.5f;
        // The height includes the caps, so the radius comes off each half: radius 0.5 and height 2
        // leave 0.5. When the caps alone exceed the height, the segment shrinks to 0 and the
        // capsule acts as a sphere.
        g.halfSegment = std::max(0.f, half - g.radius);
    }
    return g;
}

Vec3 ClosestPointOn(const WorldGeometry& g, const Vec3& p) {
    switch (g.kind) {
        case ShapeKind::box: {
            Vec3 local = glm::inverse(g.rotation) * (p - g.centre);
            Vec3 clamped = glm::clamp(local, -g.halfExtents, g.halfExtents);
            // Returns p itself, since the trip through the rotation would round it, and
            // StartsInside in Physics.cpp compares for exact equality.
            if (clamped == local) return p;
            return g.centre + g.rotation * clamped;
        }
        case ShapeKind::sphere: {
            Vec3 d = p - g.centre;
            float len = glm::length(d);
            // Also keeps the division below from meeting a zero length when p is the centre.
            if (len <= g.radius) return p;
            return g.centre + d * (g.radius / len);
        }
        case ShapeKind::capsule: {
            Vec3 axis{0.f};
            axis[g.axis] = 1.f;
            Vec3 dir = g.rotation * axis;
            float along = std::clamp(glm::dot(p - g.centre, dir), -g.halfSegment, g.halfSegment);
            Vec3 q = g.centre + dir * along;
            Vec3 d = p - q;
            float len = glm::length(d);
            if (len <= g.radius) return p;
            return q + d * (g.radius / len);
        }
    }
    return p;
}

}  // namespace physics_detail
}  // namespace engine
