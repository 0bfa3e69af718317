/*
 * Answers sphere overlaps, ray casts and sphere casts on top of the Bullet world. Each query first
 * calls SyncFromGame so that Bullet sees the game's current state, then runs a Bullet test whose
 * callback filters twice: whole objects early through QueryFilter, then single colliders once
 * ColliderOf has mapped the object and child index to a ShapeState. Overlaps collect every match,
 * while casts keep the nearest and hand it to FillHit. The order field of ShapeState sorts overlap
 * results and settles ties between cast hits.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {

/// Query-side filter shared by overlaps and casts.
struct QueryFilter {
    const PhysicsWorld::Impl* impl;
    uint32_t mask;
    QueryTriggers triggers;

    // Coarse test on a whole Bullet object, before any exact work. A body can carry colliders on
    // different layers, so having any solid one is enough to pass, and Accepts must still be asked
    // about the collider that was hit. An object standing for one collider is decided here.
    [[nodiscard]] bool ObjectMayMatch(const btCollisionObject* o) const {
        if (o->getUserIndex() == kBodyObject)
            return !static_cast<const BodyState*>(o->getUserPointer())->solids.empty();
        if (o->getUserIndex() != kColliderObject) return false;
        return Accepts(*static_cast<const ShapeState*>(o->getUserPointer()));
    }
    [[nodiscard]] bool Accepts(const ShapeState& s) const {
        if (triggers == QueryTriggers::ignore && s.placedAsTrigger) return false;
        // MaskOf gives 0 for a layer outside 0 to 31, so such an object matches no mask.
        return (Layers::MaskOf(s.collider->gameObject().layer) & mask) != 0;
    }
};

// No point within the bounds is farther away than their farthest corner, so the cut loses nothing
// inside them, and radius + 1 adds slack. With that corner 50 away, an unlimited ray shrinks to
// 51. Callers must scale hit fractions by this result, not by maxDistance.
float ReachLimit(const PhysicsWorld::Impl& impl, const Vec3& origin, float maxDistance, float radius) {
    // Long casts lose precision in the hit fraction; nothing lies beyond the world's bounds anyway.
    btVector3 lo, hi;
    impl.broadphase.getBroadphaseAabb(lo, hi);
    float far = 0.f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose lo or hi per axis: i = 5 gives hi.x, lo.y, hi.z.
        Vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far = std::max(far, glm::length(corner - origin));
    }
    return std::min(maxDistance, far + radius + 1.f);
}

// Casts use this to skip colliders they begin in. For a ray the exact comparison works because
// ClosestPointOn returns an inside point unchanged. For a sphere the test is strict, so one that
// merely touches at the start is not skipped.
bool StartsInside(const ShapeState& s, const Vec3& origin, float radius) {
    Vec3 q = ClosestPointOn(GeometryOf(*s.collider), origin);
    if (radius <= 0.f) return q == origin;
    return glm::length(q - origin) < radius;
}

void FillHit(RaycastHit& hit, const ShapeState& s, const Vec3& point, const Vec3& normal, float distance) {
    hit.collider = s.collider;
    hit.rigidbody = s.collider->attachedRigidbody();
    hit.transform = &s.collider->transform();
    hit.point = point;
    float len = glm::length(normal);
    // A zero normal is passed on as zero, since dividing by its length would fill the hit with
    // NaN.
    hit.normal = len > 0.f ? normal / len : Vec3(0.f);
    hit.distance = distance;
}

}  // namespace

void Physics::SetGravity(const Vec3& g) { WorldPhysics().impl().SetGravity(g); }

Vec3 Physics::gravity() { return WorldPhysics().impl().gravity; }

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, out, layerMask, triggers);
    return out;
}

int Physics::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& results,
                           uint32_t layerMask, QueryTriggers triggers) {
    // Earlier contents of the caller's vector are dropped, but its capacity can be reused from
    // query to query.
    results.clear();
    PhysicsWorld::Impl& impl = WorldPhysics().impl();
    // Only what moved since the last sync is brought up to date: the sensors asking several times a
    // step pay for one sync. (An exact distance test of our own would skip Bullet altogether, but it
    // disagrees with Bullet's contact test on shapes that barely touch, and matches would change.)
    impl.SyncFromGame();
    // A zero or negative radius becomes a tiny sphere, so such a query acts almost like a point
    // test.
    btSphereShape sphere(std::max(radius, 1e-5f));
    // The probe lives on the stack and is never added to the world; contactTest only needs its
    // shape and transform.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        QueryFilter filter;
        const btCollisionObject* probe = nullptr;
        std::vector<ShapeState*>* found = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            const btCollisionObject* o = w1->getCollisionObject();
            int index = index1;
            // The probe can arrive as either side of the pair, so the other side is picked
            // together with its own index.
            if (o == probe) {
                o = w0->getCollisionObject();
                index = index0;
            }
            ShapeState* s = filter.impl->ColliderOf(o, index);
            // A collider may report several contact points, and the search makes sure it is listed
            // once.
            if (s && filter.Accepts(*s) && std::find(found->begin(), found->end(), s) == found->end())
                found->push_back(s);
            return 0;
        }
    } cb;
    cb.filter = {&impl, layerMask, triggers};
    cb.probe = &probe;
    // This buffer belongs to the world and is reused by later queries, so stale entries go first
    // and the colliders are copied out below.
    impl.overlapFound.clear();
    cb.found = &impl.overlapFound;
    impl.world->contactTest(&probe, cb);
    // Bullet's reporting order depends on its internal structures; callers get the colliders' own
    // order instead.
    std::sort(impl.overlapFound.begin(), impl.overlapFound.end(),
              [](const ShapeState* a, const ShapeState* b) { return a->order < b->order; });
    for (ShapeState* s : impl.overlapFound) results.push_back(s->collider);
    return static_cast<int>(results.size());
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    float len = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (len < 1e-12f || !(maxDistance > 0.f)) return false;
    PhysicsWorld::Impl& impl = WorldPhysics().impl();
    impl.SyncFromGame();
    Vec3 dir = direction / len;
    float reach = ReachLimit(impl, origin, maxDistance, 0.f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);

    struct Callback : btCollisionWorld::RayResultCallback {
        QueryFilter filter;
        Vec3 origin{0.f};
        ShapeState* best = nullptr;
        // Above any real fraction, which ends at 1, so the first accepted hit wins and the tie
        // test never reads a null best.
        btScalar bestFraction = 2;
        Vec3 normal{0.f};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For compound shapes Bullet reports the child index in m_triangleIndex; -1 stands for
            // a hit without shape info.
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ShapeState* s = filter.impl->ColliderOf(r.m_collisionObject, index);
            // Returning the unchanged fraction leaves the ray at its present length, so a rejected
            // collider does not hide those behind it.
            if (!s || !filter.Accepts(*s) || StartsInside(*s, origin, 0.f)) return m_closestHitFraction;
            if (r.m_hitFraction < bestFraction ||
                (r.m_hitFraction == bestFraction && s->order < best->order)) {
                best = s;
                bestFraction = r.m_hitFraction;
                // Bullet may give the normal in the object's space, in which case the object's
                // rotation brings it into the world.
                normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                                   : r.m_collisionObject->getWorldTransform().getBasis() *
                                                         r.m_hitNormalLocal);
                // Shortens the ray for the rest of the test, so Bullet can discard what lies
                // farther away.
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
            }
            return m_closestHitFraction;
        }
    } cb;
    cb.filter = {&impl, layerMask, triggers};
    cb.origin = origin;
    impl.world->rayTest(from, to, cb);
    if (!cb.best) return false;
    // The fraction is relative to the shortened ray: with reach 51, a fraction of 0.5 is 25.5
    // units.
    float distance = float(cb.bestFraction) * reach;
    FillHit(hit, *cb.best, origin + dir * distance, cb.normal, distance);
    return true;
}

// Works as Raycast does, but sweeps a sphere. The radius must be positive here, whereas
// OverlapSphere raises small ones to a minimum.
bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    float len = glm::length(direction);
    if (len < 1e-12f || !(maxDistance > 0.f) || !(radius > 0.f)) return false;
    PhysicsWorld::Impl& impl = WorldPhysics().impl();
    impl.SyncFromGame();
    Vec3 dir = direction / len;
    float reach = ReachLimit(impl, origin, maxDistance, radius);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));

    struct Callback : btCollisionWorld::ConvexResultCallback {
        QueryFilter filter;
        Vec3 origin{0.f};
        float radius = 0.f;
        ShapeState* best = nullptr;
        btScalar bestFraction = 2;
        Vec3 point{0.f}, normal{0.f};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ShapeState* s = filter.impl->ColliderOf(r.m_hitCollisionObject, index);
            if (!s || !filter.Accepts(*s) || StartsInside(*s, origin, radius)) return m_closestHitFraction;
            if (r.m_hitFraction < bestFraction ||
                (r.m_hitFraction == bestFraction && s->order < best->order)) {
                best = s;
                bestFraction = r.m_hitFraction;
                // Despite its name, Bullet gives this point in world space for sweeps, so unlike
                // the normal it needs no conversion.
                point = FromBt(r.m_hitPointLocal);
                normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                         r.m_hitNormalLocal);
                m_closestHitFraction = r.m_hitFraction;
            }
            return m_closestHitFraction;
        }
    } cb;
    cb.filter = {&impl, layerMask, triggers};
    cb.origin = origin;
    cb.radius = radius;
    impl.world->convexSweepTest(&sphere, from, to, cb, 0.f);
    if (!cb.best) return false;
    // The distance is how far the sphere's centre travelled, not the gap from origin to the hit
    // point. A sphere of radius 1 heading straight at a wall 10 away reports about 9.
    FillHit(hit, *cb.best, cb.point, cb.normal, float(cb.bestFraction) * reach);
    return true;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    WorldPhysics().impl().SetIgnored(a, b, ignore);
}

}  // namespace engine
