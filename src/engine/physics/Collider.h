#pragma once
// Colliders: box, sphere, capsule. A collider belongs to the nearest Rigidbody on its object or an
// ancestor; without one it is static. Shapes follow the object's world scale, also when it changes
// every frame. Trigger colliders raise enter/stay/exit events and do not push.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Rigidbody;

struct PhysicMaterial {
    float friction = 0.6f;   // dynamic and static friction alike
    float bounciness = 0.f;  // 0 … 1
};

namespace physics_detail {
struct ShapeState;
}

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o);
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool t);
    [[nodiscard]] const PhysicMaterial& material() const { return mat; }
    void SetMaterial(const PhysicMaterial& m);
    /// Centre in the object's local space.
    [[nodiscard]] const Vec3& center() const { return centre; }
    void SetCenter(const Vec3& c);
    /// The body this collider moves with (on this object or an ancestor), or null.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    /// World-space bounds (axis aligned).
    struct Bounds {
        Vec3 min{0.f}, max{0.f};
        [[nodiscard]] Vec3 center() const { return (min + max) * 0.5f; }
        [[nodiscard]] Vec3 size() const { return max - min; }
        [[nodiscard]] Vec3 extents() const { return (max - min) * 0.5f; }
        [[nodiscard]] bool Contains(const Vec3& p) const {
            return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
                   p.z <= max.z;
        }
    };
    [[nodiscard]] Bounds bounds() const;
    /// Closest point on the collider to p (p itself when inside).
    [[nodiscard]] Vec3 ClosestPoint(const Vec3& p) const;

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    physics_detail::ShapeState* state = nullptr;

protected:
    /// Shape geometry changed: the physics world rebuilds it at the next step.
    void ShapeChanged();

private:
    bool trigger = false;
    PhysicMaterial mat;
    Vec3 centre{0.f};
};

class BoxCollider : public Collider {
    MM_COMPONENT(BoxCollider)
public:
    [[nodiscard]] const Vec3& size() const { return boxSize; }
    void SetSize(const Vec3& s);

private:
    Vec3 boxSize{1.f};
};

class SphereCollider : public Collider {
    MM_COMPONENT(SphereCollider)
public:
    [[nodiscard]] float radius() const { return sphereRadius; }
    void SetRadius(float r);

private:
    float sphereRadius = 0.5f;
};

class CapsuleCollider : public Collider {
    MM_COMPONENT(CapsuleCollider)
public:
    [[nodiscard]] float radius() const { return capsuleRadius; }
    void SetRadius(float r);
    /// Total height including the caps.
    [[nodiscard]] float height() const { return capsuleHeight; }
    void SetHeight(float h);
    /// 0 = x, 1 = y, 2 = z.
    [[nodiscard]] int direction() const { return axis; }
    void SetDirection(int d);

private:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.f;
    int axis = 1;
};

/// A contact, as delivered to OnCollisionEnter/Stay/Exit of both sides.
struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f};  // pointing from the other collider towards this one
    float separation = 0.f;
};

struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    Rigidbody* rigidbody = nullptr;    // the other side's body, or null
    GameObject* gameObject = nullptr;  // the other side's object (its body's object when it has one)
    Transform* transform = nullptr;
    Vec3 relativeVelocity{0.f};
    Vec3 impulse{0.f};
    /// Valid during the callback only (the points live in the physics world's reused buffers).
    std::span<const ContactPoint> contacts;
};

}  // namespace engine
