/*
 * Keeps a Bullet world matched to the game's colliders and rigidbodies, simulates it, and turns
 * touches into component callbacks. Registering a collider only records it; SyncFromGame later
 * builds its shape, gives it to a body or to an object of its own, and copies transforms the game
 * changed. Step syncs, hands pending moves to Bullet, writes poses back, tests triggers there,
 * then compares the touches with the previous step's to queue events for Flush. ObjectsMayTouch
 * filters both the broadphase and the dispatch passes. Bullet holds raw pointers into this state,
 * so whatever it refers to must be detached before it is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kContactOffset = 0.01f;  // shapes this close count as touching
constexpr float kTriggerSkin = 1e-4f;    // a trigger needs a real overlap
constexpr float kLinearSleep = 0.1f;     // m/s
constexpr float kAngularSleep = 0.15f;   // rad/s
constexpr int kAllGroups = -1;

// The last answer of WorldPhysics and the World it belongs to. The two are set and cleared
// together; the PhysicsWorld destructor clears them so that a dead world is not handed out.
PhysicsWorld* gCachedPhysics = nullptr;
World* gCachedWorld = nullptr;

// The user index must be tested before the user pointer is cast: the pointer holds a BodyState on
// body objects and a ShapeState on collider objects.
bool IsTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject &&
           static_cast<const ShapeState*>(o->getUserPointer())->placedAsTrigger;
}

// Bullet calls this for a compound's children, after ObjectsMayTouch let the two objects through.
// It settles layers and ignored pairs for bodies with several solids, which cannot be judged as a
// whole.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* sa = static_cast<const ShapeState*>(a->getUserPointer());
    auto* sb = static_cast<const ShapeState*>(b->getUserPointer());
    if (!sa || !sb) return true;  // query shapes and placeholders
    return sa->impl->ShapesMayTouch(*sa, *sb);
}

// Material values of two surfaces are averaged, as the game's tunings assume.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // For example, friction 0.6 against 0.2 gives 0.4, where Bullet's own rule would multiply them
    // to 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Replaces Bullet's near callback so that one pair cache serves two passes. The owner's
// triggerPass flag says which pass is running, and a pair of the other sort is left alone until
// its turn.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl* owner)
        : btCollisionDispatcher(config), impl(owner) {
        setNearCallback(&Near);
    }

private:
    // The main pass handles solid pairs; the pass after the step handles trigger pairs at the new poses.
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(d);
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
        // During stepSimulation the flag is false and trigger pairs stop here; during the pass
        // after it the flag is true and solid pairs stop here. Without this, solid contacts would
        // be computed a second time after the solver had run.
        if (trigger != self.impl->triggerPass) return;
        if (trigger) {
            // Triggers only ask whether shapes meet: no contact manifold, no penetration solver.
            if (self.impl->ObjectsMayTouch(o0, o1)) self.impl->TestTriggerPair(o0, o1);
            return;
        }
        // The broadphase asks its filter when a pair starts to overlap, not again while the pair
        // stays cached, so the rule is checked afresh on each dispatch.
        if (!self.impl->ObjectsMayTouch(o0, o1)) {
            // A pair that stopped qualifying (kinematic switch, ignore) must not keep stale contacts.
            if (pair.m_algorithm) {
                // The algorithm exists once the pair has been processed. Points left in its
                // manifolds would still be solved by Bullet and reported as touches by
                // CollectAndQueueEvents.
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }
    PhysicsWorld::Impl* impl;
};

// Keeps unwanted pairs out of the cache from the start. A pair refused here is not offered again
// while its bounds go on overlapping, which is why SetIgnored and ConfigureBody take objects out
// of the world and put them back.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorld::Impl* owner) : impl(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return impl->ObjectsMayTouch(static_cast<btCollisionObject*>(a->m_clientObject),
                                     static_cast<btCollisionObject*>(b->m_clientObject));
    }

private:
    PhysicsWorld::Impl* impl;
};

// What the pair filter needs to know of one object. `single` is set when exactly one collider
// stands behind it, so layers and ignores can be decided for the whole object; `empty` marks an
// object with nothing to touch.
struct Side {
    BodyState* body = nullptr;
    ShapeState* single = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool empty = false;
};

Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyState*>(o->getUserPointer());
        s.body = b;
        s.dynamic = !b->kinematicBuilt;
        // A body without solids still has its placeholder shape in Bullet; marking it empty keeps
        // that sphere from touching anything.
        s.empty = b->solids.empty();
        s.single = b->solids.size() == 1 ? b->solids[0] : nullptr;
    } else if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<ShapeState*>(o->getUserPointer());
        s.body = c->owner;
        s.single = c;
        s.trigger = c->placedAsTrigger;
        // A carried trigger takes this from its body, while a collider without a body counts as
        // not dynamic.
        s.dynamic = c->owner && !c->owner->kinematicBuilt;
    } else {
        s.empty = true;
    }
    return s;
}

// Inserts after the items with a smaller or equal order, so the list stays in creation order even
// when a component is enabled late. Compound child indices and the choice of a body's first
// material depend on that order.
template <class T>
void InsertByOrder(std::vector<T*>& list, T* item) {
    list.insert(std::upper_bound(list.begin(), list.end(), item,
                                 [](const T* a, const T* b) { return a->order < b->order; }),
                item);
}

template <class T>
void EraseItem(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The comparison is exact on purpose: a direct shape is used with no local pose at all, so even a
// tiny offset has to go through the compound.
bool IsIdentity(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m[r][c] != (r == c ? 1.f : 0.f)) return false;
    return t.getOrigin() == btVector3(0, 0, 0);
}

// Half of the thinnest dimension: a box with half extents 0.5, 0.5, 0.1 gives 0.1, and a sphere or
// capsule gives its radius. RebuildCompound derives the continuous collision limits from it.
float SmallestExtent(const ShapeState& s) {
    switch (s.built.kind) {
        case ShapeKind::box:
            return std::min({s.built.halfExtents.x, s.built.halfExtents.y, s.built.halfExtents.z});
        case ShapeKind::sphere:
        case ShapeKind::capsule:
            return s.built.radius;
    }
    return s.built.radius;
}

// Used as a weight for sharing out a body's mass. A capsule is a cylinder between the cap centres
// plus one full sphere: radius 0.5 and half segment 0.5 give pi * 0.25 * (1 + 0.667), about 1.31.
float Volume(const ShapeState& s) {
    const WorldGeometry& g = s.built;
    switch (g.kind) {
        case ShapeKind::box:
            return 8.f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
        case ShapeKind::sphere:
            return 4.f / 3.f * math::kPi * g.radius * g.radius * g.radius;
        case ShapeKind::capsule:
            return math::kPi * g.radius * g.radius * (2.f * g.halfSegment + 4.f / 3.f * g.radius);
    }
    return 0.f;
}

// Centre and rotation are left out because they change where a shape stands, not the Bullet shape
// itself. A collider that only moved thus keeps its shape and its cached contacts.
bool SameGeometry(const WorldGeometry& a, const WorldGeometry& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

}  // namespace

// [SECTION] physics world

PhysicsWorld::PhysicsWorld() : ownerWorld(&World::Current()) { pimpl = std::make_unique<Impl>(*this); }

// The cache is emptied before the state goes, so the next call of WorldPhysics looks the subsystem
// up again.
PhysicsWorld::~PhysicsWorld() {
    if (gCachedPhysics == this) {
        gCachedPhysics = nullptr;
        gCachedWorld = nullptr;
    }
    pimpl.reset();
}

void PhysicsWorld::OnFixedStep(float dt) {
    pimpl->Step(dt);
    ++steps;
}

// The cached pointer is used only while the same World is current; after a switch the subsystem is
// looked up, and added if that World has none yet.
PhysicsWorld& Physics::WorldPhysics() {
    World& w = World::Current();
    if (gCachedPhysics && gCachedWorld == &w) return *gCachedPhysics;
    PhysicsWorld* p = w.GetSubsystem<PhysicsWorld>();
    if (!p) p = &w.AddSubsystem<PhysicsWorld>();
    gCachedPhysics = p;
    gCachedWorld = &w;
    return *p;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    dispatcher = std::make_unique<Dispatcher>(&config, this);
    // Bullet picks an algorithm by the ordered pair of shape types, so both orders are registered.
    // The swapped flag tells the algorithm that the box comes first.
    capsuleBox.m_swapped = false;
    boxCapsule.m_swapped = true;
    dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
    filter = std::make_unique<PairFilter>(this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(ToBt(gravity));
    // Bullet now refreshes the bounds of active objects only. Code that moves a sleeping or static
    // object must therefore call updateSingleAabb itself, as the sync methods do.
    world->setForceUpdateAllAabbs(false);
    // These four hooks are globals of Bullet, shared by every physics world in the process. They
    // keep no state of their own: ChildPairAllowed finds its Impl through the shapes' user
    // pointers.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

// Everything is first taken out of the Bullet world and only then freed, since Bullet holds raw
// pointers to the objects and these to their shapes. Clearing `state` on the components makes a
// later RemoveCollider or RemoveBody return at once instead of using freed memory.
PhysicsWorld::Impl::~Impl() {
    for (BodyState* b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rb->state = nullptr;
    }
    for (ShapeState* s : colliders) {
        if (s->object) world->removeCollisionObject(s->object.get());
        s->collider->state = nullptr;
    }
    for (BodyState* b : bodies) delete b;
    for (ShapeState* s : colliders) delete s;
}

// [SECTION] registration

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    // A collider that is already registered is left as it is, so a repeated call does no harm.
    if (c.state) return;
    auto* s = new ShapeState;
    s->collider = &c;
    s->impl = this;
    s->order = c.GetInstanceID();
    s->kind = GeometryOf(c).kind;
    c.state = s;
    InsertByOrder(colliders, s);
    // No shape or Bullet object is made here. The flag makes the next SyncFromGame place the
    // collider, by which time its body may have been registered too.
    structureDirty = true;
    ++gPhysicsEdits;
}

// Exits are queued first, while the touches can still be matched by the collider's order. The
// queued events hold references to the Collider and not to its ShapeState, so they can be
// delivered after the state is deleted. During a step, or inside a callback, Flush returns at once
// and the events go out later.
void PhysicsWorld::Impl::RemoveCollider(Collider& c, bool notify) {
    ShapeState* s = c.state;
    if (!s) return;
    if (notify) QueueExitsOf(*s);
    Unplace(*s);
    EraseItem(colliders, s);
    c.state = nullptr;
    delete s;
    if (notify) Flush();
}

// The body enters the world at once, through ConfigureBody, but with the placeholder as its shape.
// `compoundDirty` starts out true, so the next sync gives it its solids and real inertia.
void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    if (rb.state) return;
    auto* b = new BodyState;
    b->rb = &rb;
    b->impl = this;
    b->order = rb.GetInstanceID();
    b->placeholder = std::make_unique<btSphereShape>(0.05f);
    b->compound = std::make_unique<btCompoundShape>();
    b->localInertia = btVector3(0.1f, 0.1f, 0.1f) * rb.mass();
    // There is no motion state: poses are written to and read from the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->placeholder.get(), b->localInertia);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyObject);
    b->body->setUserPointer(b);
    // Without this flag Bullet would overwrite the body's gravity with the world's when it is
    // added, and a body with useGravity off would fall.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->body->setSleepingThresholds(kLinearSleep, kAngularSleep);
    rb.state = b;
    InsertByOrder(bodies, b);
    structureDirty = true;
    ++gPhysicsEdits;
    ConfigureBody(*b);
}

// Detaches the body's colliders by hand instead of through Unplace, which would erase from the
// very lists being walked and rebuild a compound that is about to go. The solids keep their shapes
// until Place builds new ones.
void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    BodyState* b = rb.state;
    if (!b) return;
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->inWorld = false;
    // Its colliders become static or join another body at the next sync.
    for (ShapeState* s : b->solids) {
        s->placed = false;
        s->owner = nullptr;
        s->childIndex = -1;
    }
    for (ShapeState* s : b->triggers) {
        // These objects were set up as carried by this body, so they are dropped; the next sync
        // makes new ones that suit the new owner, or none.
        if (s->object) world->removeCollisionObject(s->object.get());
        s->object.reset();
        s->placed = false;
        s->owner = nullptr;
    }
    EraseItem(bodies, b);
    rb.state = nullptr;
    delete b;
    structureDirty = true;
    ++gPhysicsEdits;
}

// Applies the Rigidbody's settings to Bullet. The body is taken out of the world and added again
// because Bullet sorts bodies by their static and kinematic flags on entry, and because re-entry
// makes the broadphase filter its pairs anew. It also copies the transform, so a pose the game has
// just written is taken over here.
void PhysicsWorld::Impl::ConfigureBody(BodyState& b) {
    btRigidBody& body = *b.body;
    if (b.inWorld) world->removeRigidBody(&body);
    const Rigidbody& rb = *b.rb;
    bool kinematic = rb.isKinematic();
    // Both flags are cleared first, since setMassProps with zero mass sets the static flag and a
    // body going back to dynamic must not keep the kinematic one.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        body.setMassProps(rb.mass(), b.localInertia);
    }
    body.updateInertiaTensor();
    uint32_t c = rb.constraints();
    // A frozen axis gets factor 0, so Bullet moves or turns the body on the free axes alone. Step
    // applies the same factors to the velocities it sets.
    body.setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    body.setGravity(rb.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    // Bullet's damping stays off because Step applies drag itself; otherwise it would be counted
    // twice.
    body.setDamping(0, 0);
    const Transform& t = rb.transform();
    btTransform pose = Pose(t.position(), t.rotation());
    body.setWorldTransform(pose);
    // The interpolation pose must match, or Bullet would read the jump as motion and derive a
    // velocity from it for a kinematic body.
    body.setInterpolationWorldTransform(pose);
    b.stamp = t.changeStamp();
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
    world->addRigidBody(&body, kAllGroups, kAllGroups);
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because Bullet ignores an ordinary state change on a body in
        // DISABLE_DEACTIVATION, the state a formerly kinematic body is in.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    b.inWorld = true;
    b.kinematicBuilt = kinematic;
}

// World gravity alone does not reach the bodies, which opted out of it in AddBody, so each one
// that uses gravity is set here. Sleeping dynamic bodies are woken, or they would hang where they
// rest.
void PhysicsWorld::Impl::SetGravity(const Vec3& g) {
    gravity = g;
    world->setGravity(ToBt(g));
    for (BodyState* b : bodies)
        if (b->rb->useGravity()) {
            b->body->setGravity(ToBt(g));
            if (!b->kinematicBuilt) b->body->activate(true);
        }
}

// [SECTION] placement and shapes

void PhysicsWorld::Impl::BuildShape(ShapeState& s, const WorldGeometry& g) {
    std::unique_ptr<btCollisionShape> shape;
    switch (g.kind) {
        case ShapeKind::box: {
            // A zero or tiny size is raised to 0.0001 so that Bullet does not get a degenerate
            // shape. The other kinds clamp their radius in the same way.
            Vec3 half = glm::max(g.halfExtents, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            // A margin as thick as the box would leave it no core. A smallest half extent of 0.02
            // gives a margin of 0.01, while 0.5 gives 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            shape = std::move(box);
            break;
        }
        case ShapeKind::sphere:
            shape = std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
            break;
        case ShapeKind::capsule: {
            float r = std::max(g.radius, 1e-4f);
            // Bullet takes the full distance between the cap centres, without the caps, so only
            // the half segment is doubled.
            float h = 2.f * g.halfSegment;
            if (g.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (g.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    shape->setUserPointer(&s);
    // This frees the previous shape, so callers must first make sure that no Bullet object or
    // compound still uses it.
    s.shape = std::move(shape);
    // The geometry is kept as asked for, before clamping. Were the clamped size stored, a very
    // small collider would differ from it at each comparison and be rebuilt again and again.
    s.built = g;
    s.geometryDirty = false;
}

// Decides how a collider exists in Bullet. A solid with a registered body becomes a child of that
// body's compound and has no object; a static collider or a trigger gets its own object. Nothing
// happens when owner and trigger flag are unchanged, so SyncFromGame can call it freely.
void PhysicsWorld::Impl::Place(ShapeState& s) {
    Collider& c = *s.collider;
    Rigidbody* rb = c.attachedRigidbody();
    BodyState* body = rb ? rb->state : nullptr;
    bool trigger = c.isTrigger();
    if (s.placed && s.owner == body && s.placedAsTrigger == trigger) return;
    if (s.placed) Unplace(s);
    WorldGeometry g = GeometryOf(c);
    BuildShape(s, g);
    s.owner = body;
    s.placedAsTrigger = trigger;
    s.placed = true;
    s.stamp = c.transform().changeStamp();
    if (body && !trigger) {
        InsertByOrder(body->solids, &s);
        // The compound is rebuilt at the end of the sync, so several colliders that join one body
        // cost one rebuild.
        body->compoundDirty = true;
        ++gPhysicsEdits;
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(s.shape.get());
    obj->setUserIndex(kColliderObject);
    obj->setUserPointer(&s);
    btTransform pose = Pose(g.centre, g.rotation);
    obj->setWorldTransform(pose);
    obj->setInterpolationWorldTransform(pose);
    obj->setFriction(c.material().friction);
    obj->setRestitution(c.material().bounciness);
    // A trigger carried by a body is kinematic to Bullet so its bounds follow the body every step; a
    // fixed one stays static and is never refreshed. Trigger pairs are tested by TestTriggerPair,
    // whatever the bodies' activation.
    const bool carried = trigger && body;
    int flags = carried ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    world->addCollisionObject(obj.get(), kAllGroups, kAllGroups);
    obj->forceActivationState(carried ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.object = std::move(obj);
    if (body) InsertByOrder(body->triggers, &s);
}

// Undoes Place, but leaves the shape in the ShapeState for the caller to free or replace. An
// object of its own means a static collider or a trigger; an owner without an object means a solid
// child.
void PhysicsWorld::Impl::Unplace(ShapeState& s) {
    if (!s.placed) return;
    if (s.object) {
        world->removeCollisionObject(s.object.get());
        s.object.reset();
        if (s.owner) EraseItem(s.owner->triggers, &s);
    } else if (s.owner) {
        EraseItem(s.owner->solids, &s);
        // At once: the compound must never point at a shape about to be freed.
        RebuildCompound(*s.owner);
    }
    s.owner = nullptr;
    s.placed = false;
    s.childIndex = -1;
}

// The collider's pose relative to its body, which carries position and rotation but no scale. On
// the same transform only the scaled centre is left: scale 2 and centre (0, 0.5, 0) give (0, 1,
// 0). Taking that path also gives an exact identity for a centred collider, where inverting and
// multiplying poses could leave rounding errors that fail IsIdentity.
static btTransform LocalPoseIn(const ShapeState& s, const BodyState& b) {
    const Transform& ct = s.collider->transform();
    const Transform& bt = b.rb->transform();
    if (&ct == &bt)
        return btTransform(btQuaternion::getIdentity(), ToBt(ct.lossyScale() * s.collider->center()));
    btTransform bodyPose = Pose(bt.position(), bt.rotation());
    return bodyPose.inverse() * Pose(s.built.centre, s.built.rotation);
}

// Rebuilds the body's shape, child indices, inertia, surface values and continuous collision
// limits from `solids`. The shapes must already be built, since volumes and local poses are taken
// from `built`.
void PhysicsWorld::Impl::RebuildCompound(BodyState& b) {
    btCompoundShape& compound = *b.compound;
    // Children are removed from the end because Bullet fills a gap with the last child, which
    // would shuffle the rest.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    float totalVolume = 0.f;
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ShapeState& s = *b.solids[i];
        s.localPose = LocalPoseIn(s, b);
        compound.addChildShape(s.localPose, s.shape.get());
        // Child i must be solids[i]: ColliderOf uses Bullet's child index to look up this list.
        s.childIndex = int(i);
        totalVolume += Volume(s);
    }
    btRigidBody& body = *b.body;
    float mass = b.rb->mass();
    btVector3 inertia(0, 0, 0);
    if (b.solids.empty() || totalVolume <= 0.f) {
        inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    } else {
        // Each solid gets a share of the mass by volume: mass 3 over volumes 1 and 2 gives 1 and
        // 2. The second term moves its inertia to the body's origin, where Bullet has the centre
        // of mass: an offset of (0, 2, 0) adds m * (4, 0, 4).
        for (ShapeState* s : b.solids) {
            float m = mass * Volume(*s) / totalVolume;
            btVector3 li;
            s->shape->calculateLocalInertia(m, li);
            btVector3 d = s->localPose.getOrigin();
            float d2 = d.length2();
            inertia += li + m * btVector3(d2 - d.x() * d.x(), d2 - d.y() * d.y(), d2 - d.z() * d.z());
        }
    }
    b.localInertia = inertia;
    // A lone collider centred on the body is used as it is: Bullet then picks the pair's own
    // algorithm (sphere-box...) and skips the compound's bookkeeping.
    b.direct = b.solids.size() == 1 && IsIdentity(b.solids[0]->localPose);
    btCollisionShape* shape = b.solids.empty() ? static_cast<btCollisionShape*>(b.placeholder.get())
                              : b.direct       ? b.solids[0]->shape.get()
                                               : static_cast<btCollisionShape*>(b.compound.get());
    body.setCollisionShape(shape);
    // A kinematic body has to keep its zero mass. The inertia is stored all the same, for
    // ConfigureBody to use when the body becomes dynamic.
    if (!b.kinematicBuilt) {
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
    }
    if (!b.solids.empty()) {
        // A body has one friction and one bounciness in Bullet, so its oldest solid decides for
        // all of them.
        const PhysicMaterial& m = b.solids[0]->collider->material();
        body.setFriction(m.friction);
        body.setRestitution(m.bounciness);
        // Continuous collision for fast shots, so the ball cannot pass through a thin wall.
        float smallest = SmallestExtent(*b.solids[0]);
        for (ShapeState* s : b.solids) smallest = std::min(smallest, SmallestExtent(*s));
        // Bullet sweeps a sphere when the motion of one step exceeds the threshold. A ball of
        // radius 0.1 is swept once it moves more than 0.05 in a step, with a sphere of radius
        // 0.08; a threshold of 0 turns this off.
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body.setCcdMotionThreshold(0);
    }
    if (b.inWorld) {
        // Cached algorithms and manifolds were made for the old shape and its child indices.
        // Dropping them makes Bullet start the pairs afresh.
        CleanPairs(&body);
        world->updateSingleAabb(&body);
        if (!b.kinematicBuilt) body.activate(true);
    }
    b.compoundDirty = false;
}

// Brings a placed collider up to date after a move or a geometry edit. A changed size needs a new
// shape and fresh pairs; a mere move only updates the pose of its object or compound child.
void PhysicsWorld::Impl::SyncCollider(ShapeState& s) {
    const Transform& t = s.collider->transform();
    s.stamp = t.changeStamp();
    WorldGeometry g = GeometryOf(*s.collider);
    bool reshape = s.geometryDirty || !SameGeometry(g, s.built);
    if (reshape) {
        auto old = std::move(s.shape);  // kept alive until nothing points at it
        BuildShape(s, g);
        if (s.object) {
            s.object->setCollisionShape(s.shape.get());
            s.object->setFriction(s.collider->material().friction);
            s.object->setRestitution(s.collider->material().bounciness);
            CleanPairs(s.object.get());
        } else if (s.owner) {
            // The rebuild also takes in the new local pose and the bounds, so nothing is left to
            // do. The old shape lives until this method returns, after the compound has let go of
            // it.
            RebuildCompound(*s.owner);
            return;
        }
    } else {
        // The dimensions are equal here, but centre and rotation may differ, and LocalPoseIn reads
        // them from `built`.
        s.built = g;
    }
    if (s.object) {
        btTransform pose = Pose(g.centre, g.rotation);
        s.object->setWorldTransform(pose);
        s.object->setInterpolationWorldTransform(pose);
        world->updateSingleAabb(s.object.get());
    } else if (s.owner && s.childIndex >= 0 && !s.owner->compoundDirty) {
        s.localPose = LocalPoseIn(s, *s.owner);
        // The collider has moved onto or off the body's exact origin, so the body must change
        // between the lone shape and the compound.
        if (s.owner->direct != IsIdentity(s.localPose)) {
            RebuildCompound(*s.owner);
            return;
        }
        if (s.owner->direct) {
            if (s.owner->inWorld) world->updateSingleAabb(s.owner->body.get());
            return;
        }
        s.owner->compound->updateChildTransform(s.childIndex, s.localPose, true);
        if (s.owner->inWorld) world->updateSingleAabb(s.owner->body.get());
    }
}

void PhysicsWorld::Impl::CleanPairs(btCollisionObject* o) {
    // An object that is not in the world has no broadphase handle and so no pairs to clean. The
    // pairs themselves stay in the cache; only their algorithms and contacts are freed.
    if (o->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher.get());
}

void PhysicsWorld::Impl::RemovePendingDestroyed() {
    // Objects destroyed this frame leave the simulation now; their exits go out after the step.
    for (size_t i = 0; i < colliders.size();) {
        // The index stays put after a removal, because the next item has moved into this slot.
        ShapeState* s = colliders[i];
        if (s->collider->IsPendingDestroy()) {
            RemoveCollider(*s->collider, true);
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < bodies.size();) {
        if (bodies[i]->rb->IsPendingDestroy()) {
            RemoveBody(*bodies[i]->rb);
            continue;
        }
        ++i;
    }
}

// The order matters: body poses first, then each collider's placement and shape, and compounds
// last, when the lists of solids are final.
void PhysicsWorld::Impl::SyncFromGame() {
    RemovePendingDestroyed();
    // Queries sync first; several in one step find nothing new after the first.
    const uint64_t transforms = Transform::AnyChangeStamp();
    // Three cheap checks cover everything the sync looks at: registrations, any transform change,
    // and any edit of geometry or body settings.
    if (!structureDirty && transforms == syncedTransforms && gPhysicsEdits == syncedEdits) return;
    for (BodyState* b : bodies) {
        const Transform& t = b->rb->transform();
        // Step records the stamps after writing its own results, so a difference here means that
        // something else has changed the transform since.
        if (t.changeStamp() == b->stamp) continue;
        b->stamp = t.changeStamp();
        // A transform written by the game is a teleport: no push, no velocity from it.
        btTransform pose = Pose(t.position(), t.rotation());
        b->body->setWorldTransform(pose);
        b->body->setInterpolationWorldTransform(pose);
        if (b->inWorld) {
            world->updateSingleAabb(b->body.get());
            if (!b->kinematicBuilt) b->body->activate(true);
        }
    }
    for (ShapeState* s : colliders) {
        bool moved = s->collider->transform().changeStamp() != s->stamp;
        // After a structure change each collider is checked again, since its body may have come or
        // gone. A moved one is checked too; Place returns early if its owner and kind are the
        // same.
        if (structureDirty || !s->placed || moved) Place(*s);
        // A collider that Place has just built has a fresh stamp and clean geometry, so it is not
        // synced twice.
        if (s->geometryDirty || s->collider->transform().changeStamp() != s->stamp) SyncCollider(*s);
    }
    structureDirty = false;
    for (BodyState* b : bodies)
        if (b->compoundDirty) RebuildCompound(*b);
    // Read at the end because Place itself raises the edit counter; values from the start would
    // make the next call repeat the whole walk.
    syncedTransforms = Transform::AnyChangeStamp();
    syncedEdits = gPhysicsEdits;
}

// [SECTION] filtering

bool PhysicsWorld::Impl::IsIgnored(int32_t a, int32_t b) const {
    if (ignoredPairs.empty()) return false;
    auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    return std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), key);
}

bool PhysicsWorld::Impl::ShapesMayTouch(const ShapeState& a, const ShapeState& b) const {
    if (!Layers::CollisionEnabled(a.collider->gameObject().layer, b.collider->gameObject().layer))
        return false;
    return !IsIgnored(a.order, b.order);
}

// The object-level rule: never within one body, and for solids at least one side must be dynamic,
// so a kinematic body does not collide with a wall. A trigger needs a body on either side, but
// that body may be kinematic.
bool PhysicsWorld::Impl::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    Side x = SideOf(a), y = SideOf(b);
    if (x.empty || y.empty) return false;
    if (x.body && x.body == y.body) return false;
    if (x.trigger || y.trigger) {
        if (!x.body && !y.body) return false;  // two static volumes never report
    } else if (!x.dynamic && !y.dynamic) {
        return false;
    }
    if (x.single && y.single) return ShapesMayTouch(*x.single, *y.single);
    // With several solids on a side, the layers may differ from child to child. The pair passes
    // here, and ChildPairAllowed or TestTriggerPair judges the children.
    return true;
}

// Stores the pair by instance id, so it also works for colliders that are not registered at the
// moment; the refresh below simply skips those.
void PhysicsWorld::Impl::SetIgnored(Collider& a, Collider& b, bool ignore) {
    int32_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
    auto key = ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
    // The lower bound is both the place to look and the place to insert, which keeps the list
    // sorted for the binary search in IsIgnored.
    auto it = std::lower_bound(ignoredPairs.begin(), ignoredPairs.end(), key);
    bool present = it != ignoredPairs.end() && *it == key;
    if (ignore && !present) ignoredPairs.insert(it, key);
    if (!ignore && present) ignoredPairs.erase(it);
    // Drop cached contacts so the change shows at the next step. A restored pair may have been refused
    // by the broadphase when it began overlapping, so its objects are entered afresh.
    for (Collider* c : {&a, &b}) {
        ShapeState* s = c->state;
        if (!s || !s->placed) continue;
        if (s->object) {
            CleanPairs(s->object.get());
            if (!ignore) {
                int activation = s->object->getActivationState();
                world->removeCollisionObject(s->object.get());
                world->addCollisionObject(s->object.get(), kAllGroups, kAllGroups);
                s->object->forceActivationState(activation);
            }
        } else if (s->owner && s->owner->inWorld) {
            CleanPairs(s->owner->body.get());
            if (!ignore) {
                // ConfigureBody zeroes the velocities of a kinematic body, so they are saved and
                // put back around it.
                btVector3 v = s->owner->body->getLinearVelocity(), w = s->owner->body->getAngularVelocity();
                ConfigureBody(*s->owner);
                s->owner->body->setLinearVelocity(v);
                s->owner->body->setAngularVelocity(w);
            }
        }
    }
}

// A body that uses its lone shape directly has no valid child index (Bullet gives -1), so its one
// solid is the answer. With several solids and no valid index the hit cannot be assigned and the
// result is null.
ShapeState* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kColliderObject) return static_cast<ShapeState*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyState*>(o->getUserPointer());
        if (childIndex >= 0 && size_t(childIndex) < b->solids.size()) return b->solids[size_t(childIndex)];
        if (b->solids.size() == 1) return b->solids[0];
    }
    return nullptr;
}

// [SECTION] triggers

namespace {

/// The shapes an object carries with their world poses: a body's solid children or one collider.
int ShapesOf(const btCollisionObject* o, std::array<std::pair<ShapeState*, btTransform>, 8>& out,
             std::vector<std::pair<ShapeState*, btTransform>>& more) {
    // The first 8 shapes go to the caller's array and the rest to this reused vector, so bodies of
    // usual size need no allocation. The two sides of a pair need separate vectors, as both lists
    // are in use at once.
    more.clear();
    if (o->getUserIndex() == kColliderObject) {
        out[0] = {static_cast<ShapeState*>(o->getUserPointer()), o->getWorldTransform()};
        return 1;
    }
    if (o->getUserIndex() != kBodyObject) return 0;
    auto* b = static_cast<BodyState*>(o->getUserPointer());
    const btTransform& pose = o->getWorldTransform();
    int n = 0;
    for (ShapeState* s : b->solids) {
        std::pair<ShapeState*, btTransform> item{s, pose * s->localPose};
        if (n < int(out.size()))
            out[size_t(n)] = item;
        else
            more.push_back(item);
        ++n;
    }
    return n;
}

// The result points into the ShapeState's `built` and must not outlive it. A glm matrix is indexed
// by column and Bullet's by row, hence the swapped indices.
PlacedShape Placed(const ShapeState& s, const btTransform& pose) {
    PlacedShape p;
    p.geometry = &s.built;
    p.origin = FromBt(pose.getOrigin());
    const btMatrix3x3& m = pose.getBasis();
    for (int c = 0; c < 3; ++c) p.basis[c] = Vec3(m[0][c], m[1][c], m[2][c]);
    return p;
}

}  // namespace

// Tests each shape of one object against each of the other and notes the overlaps for
// CollectAndQueueEvents. Poses come from the Bullet objects, so these must already be at the
// positions the step produced.
void PhysicsWorld::Impl::TestTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1) {
    std::array<std::pair<ShapeState*, btTransform>, 8> first, second;
    int n0 = ShapesOf(o0, first, scratchShapes[0]);
    int n1 = ShapesOf(o1, second, scratchShapes[1]);
    // Index 7 is the last in the fixed array; index 8 is element 0 of the overflow vector.
    auto at = [](auto& fixed, auto& more, int i) -> std::pair<ShapeState*, btTransform>& {
        return i < int(fixed.size()) ? fixed[size_t(i)] : more[size_t(i) - fixed.size()];
    };
    const bool singles = n0 == 1 && n1 == 1;  // the object filter already judged that pair
    for (int i = 0; i < n0; ++i) {
        auto& [sa, pa] = at(first, scratchShapes[0], i);
        for (int j = 0; j < n1; ++j) {
            auto& [sb, pb] = at(second, scratchShapes[1], j);
            if (sa == sb || (!sa->placedAsTrigger && !sb->placedAsTrigger)) continue;
            if (!singles && !ShapesMayTouch(*sa, *sb)) continue;
            if (ShapesOverlap(Placed(*sa, pa), Placed(*sb, pb), kTriggerSkin))
                triggerTouches.emplace_back(sa, sb);
        }
    }
}

// [SECTION] step

void PhysicsWorld::Impl::RecordStamps(BodyState& b) {
    b.stamp = b.rb->transform().changeStamp();
    for (ShapeState* s : b.solids) s->stamp = s->collider->transform().changeStamp();
    for (ShapeState* s : b.triggers) {
        const Transform& t = s->collider->transform();
        s->stamp = t.changeStamp();
        if (!s->object) continue;
        // Fresh stamps mean that no later sync will move a carried trigger for this motion, so its
        // object is moved here, in time for the trigger pass.
        btTransform pose = Pose(t.TransformPoint(s->collider->center()), t.rotation());
        s->object->setWorldTransform(pose);
        s->object->setInterpolationWorldTransform(pose);
    }
}

// Advances the world by dt; zero or negative time does nothing. Move and rotate requests last for
// one step and are cleared when the results are read back.
void PhysicsWorld::Impl::Step(float dt) {
    if (dt <= 0.f) return;
    // Holds events back: Flush returns at once while this is set, so exits queued by the sync wait
    // until the simulation is done.
    inStep = true;
    SyncFromGame();
    for (BodyState* b : bodies) {
        btRigidBody& body = *b->body;
        const Rigidbody& rb = *b->rb;
        b->moveVelocity = Vec3(0.f);
        b->velocityBefore = Vec3(0.f);
        if (b->kinematicBuilt) {
            if (b->hasMove || b->hasRotate) {
                // Only the world pose moves: Bullet derives the push velocity from the difference.
                btTransform pose = body.getWorldTransform();
                if (b->hasMove) {
                    // The speed reported to contacts: a move of 0.1 m in 0.02 s counts as 5 m/s. A
                    // kinematic body without a move request reports zero.
                    b->velocityBefore = (b->moveTarget - FromBt(pose.getOrigin())) / dt;
                    pose.setOrigin(ToBt(b->moveTarget));
                }
                if (b->hasRotate) pose.setRotation(ToBt(b->rotateTarget));
                body.setWorldTransform(pose);
            }
            continue;
        }
        // A sleeping body with no request is left asleep; setting a velocity on it would serve
        // nothing.
        if (!body.isActive() && !b->hasMove && !b->hasRotate) continue;
        // Drag takes a fraction per step: drag 2 at dt 0.02 keeps 0.96 of the speed. The clamp
        // matters for large values, where drag 60 would give -0.2 and reverse the motion.
        btVector3 v = body.getLinearVelocity() * std::max(0.f, 1.f - rb.drag() * dt) * body.getLinearFactor();
        btVector3 w =
            body.getAngularVelocity() * std::max(0.f, 1.f - rb.angularDrag() * dt) * body.getAngularFactor();
        // The turn is applied as a jump. Setting both poses keeps it from being read as angular
        // motion.
        if (b->hasRotate) {
            btTransform pose = body.getWorldTransform();
            pose.setRotation(ToBt(b->rotateTarget));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
        // Taken after drag but before the move is added, so contacts report the body's own speed
        // and the read-back knows what it was.
        b->velocityBefore = FromBt(v);
        if (b->hasMove) {
            // The move rides on the velocity for this step only, so contacts still stop it.
            btVector3 d =
                (ToBt(b->moveTarget) - body.getWorldTransform().getOrigin()) / dt * body.getLinearFactor();
            b->moveVelocity = FromBt(d);
            v += d;
            body.activate(true);
        }
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }

    // With zero substeps Bullet advances by exactly dt in one go and carries no remainder over,
    // which keeps it aligned with the velocities computed for this dt.
    world->stepSimulation(dt, 0, dt);

    for (BodyState* b : bodies) {
        btRigidBody& body = *b->body;
        Transform& t = b->rb->transform();
        bool moved = b->hasMove || b->hasRotate;
        b->hasMove = b->hasRotate = false;
        if (b->kinematicBuilt) {
            // A kinematic body that was not asked to move already stands where the game put it.
            if (!moved) continue;
        } else {
            if (!body.isActive() && !moved) continue;
            if (b->moveVelocity != Vec3(0.f)) {
                // Suppose a body at rest got 15 m/s for a move and hit a wall: it ends at 0, and
                // taking the move off gives -15. The lowest speed allowed is 0, so 15 is added
                // back and it stays at rest. Had it been moving at -2 along that direction before,
                // it could keep -2.
                Vec3 v = FromBt(body.getLinearVelocity()) - b->moveVelocity;
                // A blocked move must not turn into a velocity backwards.
                Vec3 dir = glm::normalize(b->moveVelocity);
                float along = glm::dot(v, dir);
                float lowest = std::min(0.f, glm::dot(b->velocityBefore, dir));
                if (along < lowest) v += dir * (lowest - along);
                body.setLinearVelocity(ToBt(v));
            }
        }
        const btTransform& pose = body.getWorldTransform();
        // Normalised because the conversion from Bullet's matrix can leave the quaternion slightly
        // off unit length.
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), glm::normalize(FromBt(pose.getRotation())));
        RecordStamps(*b);
    }

    // Triggers are tested at the poses the step produced.
    triggerPass = true;
    // The bounds must be refreshed before pairs are searched, and the pairs found before they are
    // dispatched; otherwise a trigger entered in this very step would be missed.
    world->updateAabbs();
    broadphase.calculateOverlappingPairs(dispatcher.get());
    dispatcher->dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world->getDispatchInfo(),
                                          dispatcher.get());
    triggerPass = false;

    CollectAndQueueEvents();
    // Cleared before Flush, which would otherwise return without delivering anything.
    inStep = false;
    Flush();
}

// [SECTION] events

void PhysicsWorld::Impl::CollectAndQueueEvents() {
    std::vector<CurrentTouch>& current = currentTouches;
    current.clear();
    collectedPoints.clear();
    auto velocityOf = [](const ShapeState& s) { return s.owner ? s.owner->velocityBefore : Vec3(0.f); };
    // Finds or adds the entry for a pair. Side a must be the collider with the smaller order. The
    // reference is good only until the next call, which may grow the vector.
    auto touchOf = [&](ShapeState* a, ShapeState* b, bool trigger) -> CurrentTouch& {
        for (auto& e : current)
            if (e.touch.a == a->order && e.touch.b == b->order && e.touch.trigger == trigger) return e;
        CurrentTouch& e = current.emplace_back();
        e.touch.a = a->order;
        e.touch.b = b->order;
        e.touch.trigger = trigger;
        e.touch.colliderA = a->collider;
        e.touch.colliderB = b->collider;
        // Points refer to their touch by this index, which stays valid when `current` is sorted
        // later.
        e.arrival = static_cast<uint32_t>(current.size() - 1);
        e.relativeVelocity = velocityOf(*a) - velocityOf(*b);
        return e;
    };
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (IsTriggerObject(o0) || IsTriggerObject(o1)) continue;  // reported through triggerTouches
        const float limit = kContactOffset;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet keeps points that are still slightly apart. A gap of 0.004 counts as
            // touching; one of 0.01 or more does not.
            if (pt.getDistance() >= limit) continue;
            ShapeState* s0 = ColliderOf(o0, pt.m_index0);
            ShapeState* s1 = ColliderOf(o1, pt.m_index1);
            // Skips points that belong to no known collider, such as those on a placeholder.
            if (!s0 || !s1 || s0 == s1) continue;
            bool swapped = s1->order < s0->order;
            ShapeState* a = swapped ? s1 : s0;
            ShapeState* b = swapped ? s0 : s1;
            CurrentTouch& c = touchOf(a, b, false);
            // Bullet's normal points from body1 to body0; side a wants it pointing towards itself.
            Vec3 normal = FromBt(pt.m_normalWorldOnB);
            if (swapped) normal = -normal;
            ContactPoint cp;
            cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = normal;
            cp.separation = pt.getDistance();
            collectedPoints.push_back({c.arrival, cp});
            ++c.contactCount;
            // The impulse along the normal, summed over the points; friction impulses are not part
            // of it.
            c.impulse += normal * pt.getAppliedImpulse();
        }
    }
    // A pair may be listed more than once, and touchOf merges the repeats. Trigger touches carry
    // no points and no impulse.
    for (const auto& [s0, s1] : triggerTouches) {
        ShapeState* a = s0->order < s1->order ? s0 : s1;
        ShapeState* b = a == s0 ? s1 : s0;
        (void)touchOf(a, b, true);
    }
    triggerTouches.clear();

    // Each touch's points go to the pool in the order they were found, after the queue's earlier ones.
    contactStart.resize(current.size());
    // Say the pool holds 4 points and two touches bring 2 and 1: they start at 4 and 6, and the
    // pool grows to 7. Placing the points moves the starts on to 6 and 7, and subtracting the
    // counts brings them back.
    uint32_t at = static_cast<uint32_t>(contactPool.size());
    for (const CurrentTouch& c : current) {
        contactStart[c.arrival] = at;
        at += c.contactCount;
    }
    contactPool.resize(at);
    {
        std::vector<uint32_t>& fill = contactStart;  // advanced as points are placed
        for (const CollectedPoint& p : collectedPoints) contactPool[fill[p.touch]++] = p.point;
        for (const CurrentTouch& c : current) fill[c.arrival] -= c.contactCount;  // back to each start
    }
    // Both lists must follow the same order for the single-pass comparison below.
    std::sort(current.begin(), current.end(),
              [](const CurrentTouch& x, const CurrentTouch& y) { return x.touch < y.touch; });

    nextTouching.clear();
    entersAndStays.clear();
    size_t p = 0;
    auto exitOf = [](const Touch& t) {
        Event e;
        e.kind = Event::exit;
        e.touch = t;
        return e;
    };
    // With (1,2) and (3,4) touching before and (3,4) and (3,7) now, (1,2) exits, (3,4) stays and
    // (3,7) enters. Old touches that sort before the current one have no match left and therefore
    // end.
    for (const CurrentTouch& c : current) {
        while (p < touching.size() && touching[p] < c.touch) queue.push_back(exitOf(touching[p++]));
        Event e;
        if (p < touching.size() && touching[p].SameAs(c.touch)) {
            e.kind = Event::stay;
            ++p;
        } else {
            e.kind = Event::enter;
        }
        e.touch = c.touch;
        e.firstContact = contactStart[c.arrival];
        e.contactCount = c.contactCount;
        e.impulse = c.impulse;
        e.relativeVelocity = c.relativeVelocity;
        nextTouching.push_back(c.touch);
        entersAndStays.push_back(e);
    }
    while (p < touching.size()) queue.push_back(exitOf(touching[p++]));
    // The exits are already in the queue, so components hear what ended in this step before what
    // began or goes on.
    queue.insert(queue.end(), entersAndStays.begin(), entersAndStays.end());
    touching.swap(nextTouching);
}

// Ends the touches of a collider that is leaving. They are also taken off the list, or the next
// collection would report the same exits again; erasing in place keeps it sorted.
void PhysicsWorld::Impl::QueueExitsOf(const ShapeState& s) {
    for (size_t i = 0; i < touching.size();) {
        if (touching[i].a == s.order || touching[i].b == s.order) {
            Event e;
            e.kind = Event::exit;
            e.touch = touching[i];
            queue.push_back(std::move(e));
            touching.erase(touching.begin() + long(i));
            continue;
        }
        ++i;
    }
}

// Delivers the queue unless a step is running or a delivery is already under way. A callback that
// disables a collider comes back here and returns, and the outer loop reaches its exits because it
// reads the queue's size on each turn.
void PhysicsWorld::Impl::Flush() {
    if (delivering || inStep) return;
    delivering = true;
    // Callbacks may queue more (an exit when they switch something off); those go out in this loop.
    for (size_t i = 0; i < queue.size(); ++i) {
        const Event e = queue[i];  // a copy: callbacks may queue more and move the queue
        Deliver(e);
    }
    queue.clear();
    // Emptied only now, since queued events refer to their points by index into the pool.
    contactPool.clear();
    delivering = false;
}

namespace {

// Calls fn on the components of the collider's object, then on those of its body's object if that
// is a different one. Both objects are looked up before the first callback, so a change of parent
// in a callback does not affect this event.
template <class F>
void ForReceivers(World& world, Collider& c, const char* what, F&& fn) {
    GameObject* objects[2] = {&c.gameObject(), nullptr};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != objects[0])
        objects[1] = &rb->gameObject();
    for (GameObject* o : objects) {
        if (!o || !o->activeInHierarchy() || o->IsPendingDestroy()) continue;
        // A snapshot: callbacks may add components. Most objects carry only a few.
        const size_t n = o->Components().size();
        std::array<Component*, 16> few;
        std::vector<Component*> many;
        Component** list = few.data();
        if (n > few.size()) {
            many.resize(n);
            list = many.data();
        }
        for (size_t i = 0; i < n; ++i) list[i] = o->Components()[i].get();
        for (size_t i = 0; i < n; ++i) {
            Component* comp = list[i];
            // Checked just before each call, because an earlier callback may have destroyed this
            // component.
            if (comp->IsPendingDestroy()) continue;
            world.Guard(*comp, what, [&] { fn(*comp); });
        }
    }
}

// Describes the other side of a touch. The collider is the one actually hit, while gameObject and
// transform are those of its body if it has one.
Collision MakeCollision(Collider& other) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
    col.transform = &col.gameObject->transform();
    return col;
}

}  // namespace

// Tells side a about b, then b about a. An event is dropped if either collider no longer exists.
void PhysicsWorld::Impl::Deliver(const Event& e) {
    Collider* a = e.touch.colliderA.get();
    Collider* b = e.touch.colliderB.get();
    if (!a || !b) return;
    World& w = owner.world();
    if (e.touch.trigger) {
        // Indexed by the event's kind, so the names must stay in the order enter, stay, exit.
        static const char* const names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
        auto call = [&](Component& comp, Collider& other) {
            switch (e.kind) {
                case Event::enter:
                    comp.OnTriggerEnter(other);
                    break;
                case Event::stay:
                    comp.OnTriggerStay(other);
                    break;
                case Event::exit:
                    comp.OnTriggerExit(other);
                    break;
            }
        };
        ForReceivers(w, *a, names[e.kind], [&](Component& comp) { call(comp, *b); });
        // Side a's callbacks may have destroyed either collider, so both references are read again
        // before the second half.
        if (!e.touch.colliderA.get() || !e.touch.colliderB.get()) return;
        ForReceivers(w, *b, names[e.kind], [&](Component& comp) { call(comp, *a); });
        return;
    }
    static const char* const names[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    auto call = [&](Component& comp, const Collision& col) {
        switch (e.kind) {
            case Event::enter:
                comp.OnCollisionEnter(col);
                break;
            case Event::stay:
                comp.OnCollisionStay(col);
                break;
            case Event::exit:
                comp.OnCollisionExit(col);
                break;
        }
    };
    // A view into the pool, not a copy. It holds for the length of the callback, as the pool is
    // emptied once the queue is done.
    const std::span<const ContactPoint> points(contactPool.data() + e.firstContact, e.contactCount);
    Collision forA = MakeCollision(*b);
    forA.contacts = points;
    forA.impulse = e.impulse;
    forA.relativeVelocity = e.relativeVelocity;
    ForReceivers(w, *a, names[e.kind], [&](Component& comp) { call(comp, forA); });
    if (!e.touch.colliderA.get() || !e.touch.colliderB.get()) return;
    Collision forB = MakeCollision(*a);
    // Side b sees the same points with everything directed turned round: normals, impulse and
    // relative velocity. The buffer is reused for the next event, so this view too ends with the
    // callback.
    flippedContacts.assign(points.begin(), points.end());
    for (auto& cp : flippedContacts) cp.normal = -cp.normal;
    forB.contacts = flippedContacts;
    forB.impulse = -e.impulse;
    forB.relativeVelocity = -e.relativeVelocity;
    ForReceivers(w, *b, names[e.kind], [&](Component& comp) { call(comp, forB); });
}

}  // namespace engine
