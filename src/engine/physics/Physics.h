#pragma once
// The physics world (a Subsystem of the engine World, built on Bullet) and its queries.
// Gravity is −9.81 along y; one step per engine physics step. Events are collected during the step
// and delivered after it, de-duplicated, enter/stay/exit, to the components of both objects (and of
// the body's object when the collider sits on a child). Queries skip colliders they start inside.
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

enum class QueryTriggers { ignore, collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the collider's transform
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

class PhysicsWorld;

/// Queries on the current world's physics (static, like the rest of the game's API).
class Physics {
public:
    static void SetGravity(const Vec3& g);
    [[nodiscard]] static Vec3 gravity();
    /// Colliders overlapping the sphere, in a stable order (creation order of the colliders).
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(
        const Vec3& centre, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggers triggers = QueryTriggers::collide);
    /// The same into `results` (cleared first; its storage is reused, so a steady caller allocates
    /// nothing); returns the count.
    static int OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& results,
                             uint32_t layerMask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::collide);
    /// Nearest hit along the ray within maxDistance, or false.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e6f,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::collide);
    /// Nearest hit of a sphere swept along the direction within maxDistance, or false.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = 1e6f, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::collide);
    /// Stops (or restores) contacts between two colliders.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    /// The physics world of the current engine World (created on first use).
    static PhysicsWorld& WorldPhysics();
};

}  // namespace engine
