#pragma once
// A body moved by the physics world. Without a Rigidbody, colliders are static.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

enum class ForceMode { force, impulse, velocityChange, acceleration };

enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
};

namespace physics_detail {
struct BodyState;
}

class Rigidbody : public Component {
    MM_COMPONENT(Rigidbody)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    // Settings (may change at run time).
    [[nodiscard]] float mass() const { return massValue; }
    void SetMass(float m);
    /// Linear drag: each step the velocity is multiplied by max(0, 1 − drag × step).
    [[nodiscard]] float drag() const { return linearDrag; }
    void SetDrag(float d);
    [[nodiscard]] float angularDrag() const { return angularDragValue; }
    void SetAngularDrag(float d);
    [[nodiscard]] bool useGravity() const { return gravity; }
    void SetUseGravity(bool g);
    /// Kinematic bodies are moved by the game only; they push dynamic bodies and raise events.
    [[nodiscard]] bool isKinematic() const { return kinematic; }
    /// Switching keeps the body where it is; a new dynamic body starts from the velocity set.
    void SetIsKinematic(bool k);
    [[nodiscard]] uint32_t constraints() const { return constraintFlags; }
    void SetConstraints(uint32_t c);

    // State.
    [[nodiscard]] Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    /// Radians per second.
    [[nodiscard]] Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    /// Teleports at once (no sweep); the transform follows.
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void AddForce(const Vec3& f, ForceMode mode = ForceMode::force);
    void AddTorque(const Vec3& t, ForceMode mode = ForceMode::force);
    /// Impulse that falls off with distance from the explosion centre (zero beyond radius).
    void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::force);
    /// The body arrives there at the next physics step, contacts still resolved for a dynamic body;
    /// the velocity is kept.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    /// Internal state owned by the physics world; null while the body is not in a world.
    physics_detail::BodyState* state = nullptr;

private:
    float massValue = 1.f;
    float linearDrag = 0.f;
    float angularDragValue = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    uint32_t constraintFlags = kFreezeNone;
    Vec3 pendingVelocity{0.f};
    Vec3 pendingAngularVelocity{0.f};
};

}  // namespace engine
