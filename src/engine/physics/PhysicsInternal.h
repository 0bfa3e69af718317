#pragma once
// Bullet-side state of the physics world. Only the physics module's .cpp files include this.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

enum class ShapeKind { box, sphere, capsule };

/// A collider's shape in world terms: centre, rotation and dimensions after the world scale.
struct WorldGeometry {
    ShapeKind kind = ShapeKind::box;
    Vec3 centre{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 halfExtents{0.5f};   // box
    float radius = 0.5f;      // sphere, capsule
    float halfSegment = 0.f;  // capsule: half the distance between the cap centres
    int axis = 1;             // capsule
};
[[nodiscard]] WorldGeometry GeometryOf(const Collider& c);
/// Closest point of the shape to p, in world space (p itself when inside).
[[nodiscard]] Vec3 ClosestPointOn(const WorldGeometry& g, const Vec3& p);

/// A shape placed in the world for an overlap test: world pose plus the dimensions it was built with.
struct PlacedShape {
    const WorldGeometry* geometry = nullptr;  // kind and dimensions (its centre and rotation are not used)
    Vec3 origin{0.f};
    glm::mat3 basis{1.f};
};
/// Whether two shapes lie closer than `skin` (a negative skin asks for that much overlap).
[[nodiscard]] bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b, float skin);

enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct BodyState;

struct ShapeState {
    Collider* collider = nullptr;
    PhysicsWorld::Impl* impl = nullptr;
    int32_t order = 0;  // instance id: creation order
    ShapeKind kind = ShapeKind::box;
    std::unique_ptr<btCollisionShape> shape;
    WorldGeometry built;        // geometry the shape was built from
    bool geometryDirty = true;  // size, radius, centre... changed by the game
    uint64_t stamp = 0;         // transform stamp last synced
    // Placement.
    BodyState* owner = nullptr;  // body this collider moves with
    bool placedAsTrigger = false;
    bool placed = false;
    int childIndex = -1;                        // in the owner's compound when solid
    std::unique_ptr<btCollisionObject> object;  // own object when static or trigger
    btTransform localPose;                      // solid child: pose relative to the body
};

struct BodyState {
    Rigidbody* rb = nullptr;
    PhysicsWorld::Impl* impl = nullptr;
    int32_t order = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid collider
    std::vector<ShapeState*> solids;             // creation order; compound child i is solids[i]
    std::vector<ShapeState*> triggers;           // trigger colliders carried by the body
    btVector3 localInertia{0, 0, 0};
    bool compoundDirty = true;
    bool direct = false;  // the body's shape is its one solid's own shape, not the compound
    bool inWorld = false;
    bool kinematicBuilt = false;
    uint64_t stamp = 0;
    // Requests for the next step.
    bool hasMove = false, hasRotate = false;
    Vec3 moveTarget{0.f};
    Quat rotateTarget{1.f, 0.f, 0.f, 0.f};
    Vec3 moveVelocity{0.f};       // velocity added for this step to reach the move target
    Vec3 velocityBefore{0.f};     // at the start of the step, for contacts
    Vec3 kinematicVelocity{0.f};  // what the game set while kinematic
};

}  // namespace engine::physics_detail

namespace engine {

/// Moves with every change of a collider's geometry or a body's settings (lets a sync skip a quiet world).
inline uint64_t gPhysicsEdits = 1;

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    /// Bullet's pools for manifolds and pair algorithms, sized for a pitch rather than Bullet's thousands
    /// (they grow past this on demand).
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    ~Impl();

    // Registration (components' OnEnable/OnDisable).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool notify = true);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void StructureChanged() { structureDirty = true; }
    void ConfigureBody(physics_detail::BodyState& b);
    void SetGravity(const Vec3& g);

    /// Brings Bullet up to date with the game's transforms, shapes and bodies (before a step or a query).
    void SyncFromGame();
    void Step(float dt);

    // Filtering.
    [[nodiscard]] bool ShapesMayTouch(const physics_detail::ShapeState& a,
                                      const physics_detail::ShapeState& b) const;
    [[nodiscard]] bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    [[nodiscard]] bool IsIgnored(int32_t a, int32_t b) const;
    /// The collider hit on an object (child index from Bullet's shape identifiers), or null.
    [[nodiscard]] physics_detail::ShapeState* ColliderOf(const btCollisionObject* o, int childIndex) const;

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config{PoolSizes()};
    physics_detail::CapsuleBoxAlgorithm::CreateFunc capsuleBox, boxCapsule;  // outlive the dispatcher
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    Vec3 gravity{0.f, -9.81f, 0.f};
    bool triggerPass = false;
    bool inStep = false;

    std::vector<physics_detail::ShapeState*> colliders;  // creation order
    std::vector<physics_detail::BodyState*> bodies;      // creation order
    bool structureDirty = true;
    uint64_t syncedTransforms = 0, syncedEdits = 0;         // what the last full sync saw
    std::vector<std::pair<int32_t, int32_t>> ignoredPairs;  // sorted, smaller id first

    // Events.
    struct Touch {
        int32_t a = 0, b = 0;  // collider ids, a < b
        bool trigger = false;
        Ref<Collider> colliderA, colliderB;
        bool operator<(const Touch& o) const {
            return a != o.a ? a < o.a : b != o.b ? b < o.b : trigger < o.trigger;
        }
        bool SameAs(const Touch& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    };
    struct Event {
        enum Kind { enter, stay, exit } kind = enter;
        Touch touch;
        uint32_t firstContact = 0, contactCount = 0;  // in contactPool, as seen from side a
        Vec3 impulse{0.f};                            // on side a
        Vec3 relativeVelocity{0.f};                   // side a's velocity minus side b's
    };
    std::vector<Touch> touching;  // sorted
    std::vector<Event> queue;
    std::vector<ContactPoint> contactPool;  // points of the queued events; emptied with the queue
    bool delivering = false;
    /// Records which shapes of a trigger pair overlap at the objects' current poses.
    void TestTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1);
    std::vector<std::pair<physics_detail::ShapeState*, physics_detail::ShapeState*>> triggerTouches;
    std::vector<std::pair<physics_detail::ShapeState*, btTransform>> scratchShapes[2];
    void CollectAndQueueEvents();
    void QueueExitsOf(const physics_detail::ShapeState& s);
    void Flush();
    // What one collection works in, kept from step to step so a steady step allocates nothing.
    struct CurrentTouch {
        Touch touch;
        uint32_t contactCount = 0;
        uint32_t arrival = 0;  // index before sorting
        Vec3 impulse{0.f};
        Vec3 relativeVelocity{0.f};
    };
    struct CollectedPoint {
        uint32_t touch;  // arrival index of its CurrentTouch
        ContactPoint point;
    };
    std::vector<CurrentTouch> currentTouches;
    std::vector<CollectedPoint> collectedPoints;
    std::vector<uint32_t> contactStart;  // by arrival index: where its points go in contactPool
    std::vector<Touch> nextTouching;
    std::vector<Event> entersAndStays;
    std::vector<ContactPoint> flippedContacts;              // side b's view of the event being delivered
    std::vector<physics_detail::ShapeState*> overlapFound;  // a sphere overlap's hits
    void Deliver(const Event& e);

private:
    void Place(physics_detail::ShapeState& s);
    void Unplace(physics_detail::ShapeState& s);
    void BuildShape(physics_detail::ShapeState& s, const physics_detail::WorldGeometry& g);
    void RebuildCompound(physics_detail::BodyState& b);
    void SyncCollider(physics_detail::ShapeState& s);
    void RecordStamps(physics_detail::BodyState& b);
    void RemovePendingDestroyed();
    void CleanPairs(btCollisionObject* o);
};

}  // namespace engine
