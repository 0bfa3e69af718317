/*
 * Turns the poses of a capsule and a box into at most one new contact point per call. The work is
 * done in the box's frame, where the box is a centred, axis-aligned block and the capsule a
 * segment with a radius. NearestOnSegment finds the segment point closest to the block;
 * processCollision derives normal, surface point and signed distance from it, or compares the six
 * faces when the segment itself enters the block. The constructor takes a persistent manifold only
 * if the dispatcher wants the pair to collide, processCollision writes into it, and the destructor
 * gives it back.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Left squared so that callers can compare without a root; a point inside the box or on its
// surface gives 0. With half 1 on each axis, (3, 0, 2) overshoots by 2, 0 and 1 and gives 5.
btScalar PointBoxDistance2(const btVector3& p, const btVector3& half) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        btScalar out = std::max(btScalar(0), std::abs(p[i]) - half[i]);
        d2 += out * out;
    }
    return d2;
}

btVector3 ClampToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// The segment parameter nearest a box centred at the origin (all in the box's frame). Along the
// segment the squared distance is a quadratic between the points where a coordinate crosses a face
// plane, so each piece is minimised exactly.
btScalar NearestOnSegment(const btVector3& p, const btVector3& q, const btVector3& half, btScalar& bestD2) {
    const btVector3 d = q - p;
    // Room for the worst case: both ends plus two face crossings on each of three axes, 1 + 6 + 1
    // = 8.
    std::array<btScalar, 8> cuts{};
    int n = 0;
    cuts[size_t(n++)] = 0;
    for (int i = 0; i < 3; ++i) {
        // An axis the segment hardly moves along has no useful crossing, and dividing by its d
        // would blow up.
        if (std::abs(d[i]) < btScalar(1e-12)) continue;
        for (btScalar face : {-half[i], half[i]}) {
            btScalar t = (face - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[size_t(n++)] = t;
        }
    }
    cuts[size_t(n++)] = 1;
    for (int i = 1; i < n; ++i)  // a handful of values
        for (int j = i; j > 0 && cuts[size_t(j)] < cuts[size_t(j - 1)]; --j)
            std::swap(cuts[size_t(j)], cuts[size_t(j - 1)]);
    btScalar bestT = 0;
    bestD2 = PointBoxDistance2(p, half);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[size_t(k)], t1 = cuts[size_t(k + 1)];
        if (t1 <= t0) continue;
        // No face plane is crossed within a piece, so its midpoint tells on which side of each
        // slab the whole piece lies.
        const btVector3 mid = p + d * (btScalar(0.5) * (t0 + t1));
        btScalar a = 0, b = 0;  // squared distance = a t² + 2 b t + c over the axes outside their slab
        for (int i = 0; i < 3; ++i) {
            btScalar bound;
            if (mid[i] > half[i])
                bound = half[i];
            else if (mid[i] < -half[i])
                bound = -half[i];
            else
                continue;
            a += d[i] * d[i];
            b += d[i] * (p[i] - bound);
        }
        // The quadratic is lowest at -b / a, held to this piece; with a = 0 the distance is
        // constant and t0 will do. Going from y = 3 to y = 1.5 above a box of half height 1, a =
        // 2.25 and b = -3, so 1.33 is clamped to 1 and d2 is 0.25.
        const btScalar t = a > 0 ? std::clamp(-b / a, t0, t1) : t0;
        const btScalar d2 = PointBoxDistance2(p + d * t, half);
        if (d2 < bestD2) {
            bestD2 = d2;
            bestT = t;
        }
        if (bestD2 == 0) break;
    }
    return bestT;
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool isSwapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped(isSwapped) {
    const btCollisionObject* o0 = body0->getCollisionObject();
    const btCollisionObject* o1 = body1->getCollisionObject();
    if (m_dispatcher->needsCollision(o0, o1)) {
        manifold = m_dispatcher->getNewManifold(o0, o1);
        ownsManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (ownsManifold && manifold) m_dispatcher->releaseManifold(manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (!manifold) return;
    const btCollisionObjectWrapper* capsuleWrap = swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(manifold);

    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btScalar radius = capsule->getRadius();
    btVector3 axis(0, 0, 0);
    // Bullet's half height leaves out the caps, so -axis and axis are the cap centres.
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btTransform toBox = boxPose.inverse() * capsulePose;
    const btVector3 p = toBox(-axis), q = toBox(axis);

    btScalar d2 = 0;
    const btScalar t = NearestOnSegment(p, q, half, d2);
    btVector3 normal;  // box frame, from the box towards the capsule
    btVector3 onBox;   // box frame
    btScalar distance;
    // Below this the offset from box to segment is too short to give a reliable normal, so a
    // segment just touching the surface takes the other branch.
    if (d2 > btScalar(1e-12)) {
        const btVector3 c = p + (q - p) * t;
        onBox = ClampToBox(c, half);
        const btScalar d = std::sqrt(d2);
        normal = (c - onBox) / d;
        distance = d - radius;
    } else {
        // The core segment reaches into the box: push out through the face needing the least travel.
        distance = -BT_LARGE_FLOAT;
        normal = btVector3(0, 1, 0);
        onBox = btVector3(0, 0, 0);
        for (int i = 0; i < 3; ++i)
            for (btScalar sign : {btScalar(1), btScalar(-1)}) {
                const btScalar pi = p[i] * sign, qi = q[i] * sign;
                // The negated travel that frees the whole capsule through this face; the largest
                // value wins. With half 1, radius 0.5 and ends at 0.8 and 2.8 it is 0.8 - 1 - 0.5
                // = -0.7.
                const btScalar d = std::min(pi, qi) - half[i] - radius;
                if (d <= distance) continue;
                distance = d;
                normal = btVector3(0, 0, 0);
                normal[i] = sign;
                // Ends at equal depth take the middle, so a capsule parallel to the face is not
                // pushed at one end.
                btVector3 deepest = pi < qi ? p : pi > qi ? q : (p + q) * btScalar(0.5);
                onBox = ClampToBox(deepest, half);
                // Clamping leaves a point inside the box where it is, so this coordinate is moved
                // onto the chosen face.
                onBox[i] = sign * half[i];
            }
    }
    if (distance < manifold->getContactBreakingThreshold()) {
        const btVector3 worldNormal = boxPose.getBasis() * normal;
        const btVector3 worldOnBox = boxPose(onBox);
        if (swapped) {
            // Bullet wants the point on body 1, here the capsule, and the normal pointing away from it.
            result->addContactPoint(-worldNormal, worldOnBox + worldNormal * distance, distance);
        } else {
            result->addContactPoint(worldNormal, worldOnBox, distance);
        }
    }
    if (ownsManifold) result->refreshContactPoints();
}

}  // namespace engine::physics_detail
