// Exact overlap tests between boxes, spheres and capsules, for trigger volumes: a trigger only needs
// to know whether two shapes meet, never a contact point, so no general convex solver is run.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine::physics_detail {

namespace {

struct Segment {
    Vec3 p, q;  // cap centres; equal for a sphere
    float radius;
};

Segment SegmentOf(const PlacedShape& s) {
    const WorldGeometry& g = *s.geometry;
    if (g.kind == ShapeKind::sphere) return {s.origin, s.origin, g.radius};
    Vec3 half = s.basis[g.axis] * g.halfSegment;
    return {s.origin - half, s.origin + half, g.radius};
}

float SegmentSegmentDistance2(const Segment& a, const Segment& b) {
    // Closest points of two segments, clamped parameter by parameter.
    const Vec3 d1 = a.q - a.p, d2 = b.q - b.p, r = a.p - b.p;
    const float aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float eps = 1e-12f;
    float s = 0.f, t = 0.f;
    if (aa <= eps && ee <= eps) return glm::dot(r, r);
    if (aa <= eps) {
        t = std::clamp(f / ee, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (ee <= eps) {
            s = std::clamp(-c / aa, 0.f, 1.f);
        } else {
            const float bb = glm::dot(d1, d2), denom = aa * ee - bb * bb;
            s = denom > eps ? std::clamp((bb * f - c * ee) / denom, 0.f, 1.f) : 0.f;
            t = (bb * s + f) / ee;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / aa, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((bb - c) / aa, 0.f, 1.f);
            }
        }
    }
    const Vec3 diff = (a.p + d1 * s) - (b.p + d2 * t);
    return glm::dot(diff, diff);
}

float PointBoxDistance2(const Vec3& local, const Vec3& half) {
    const Vec3 outside = glm::max(glm::abs(local) - half, Vec3(0.f));
    return glm::dot(outside, outside);
}

// Squared distance from a segment to a box centred at the origin, all in the box's frame. Along the
// segment the distance is a quadratic between the points where a coordinate crosses a face plane,
// so each piece is minimised exactly.
float SegmentBoxDistance2(const Vec3& p, const Vec3& q, const Vec3& half) {
    const Vec3 d = q - p;
    std::array<float, 8> cuts{};
    int n = 0;
    cuts[size_t(n++)] = 0.f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) continue;
        for (float face : {-half[i], half[i]}) {
            float t = (face - p[i]) / d[i];
            if (t > 0.f && t < 1.f) cuts[size_t(n++)] = t;
        }
    }
    cuts[size_t(n++)] = 1.f;
    for (int i = 1; i < n; ++i)  // a handful of values
        for (int j = i; j > 0 && cuts[size_t(j)] < cuts[size_t(j - 1)]; --j)
            std::swap(cuts[size_t(j)], cuts[size_t(j - 1)]);
    float best = PointBoxDistance2(p, half);
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[size_t(k)], t1 = cuts[size_t(k + 1)];
        if (t1 <= t0) continue;
        const Vec3 mid = p + d * (0.5f * (t0 + t1));
        // On this piece each axis lies wholly below, inside or above its slab.
        float a = 0.f, b = 0.f;  // distance² = a t² + 2 b t + c on the axes outside
        for (int i = 0; i < 3; ++i) {
            float bound;
            if (mid[i] > half[i])
                bound = half[i];
            else if (mid[i] < -half[i])
                bound = -half[i];
            else
                continue;
            a += d[i] * d[i];
            b += d[i] * (p[i] - bound);
        }
        float t = a > 0.f ? std::clamp(-b / a, t0, t1) : t0;
        best = std::min(best, PointBoxDistance2(p + d * t, half));
        if (best == 0.f) break;
    }
    return best;
}

bool BoxesOverlap(const PlacedShape& a, const PlacedShape& b, float skin) {
    // Separating axes: the 3 + 3 face normals and the 9 edge crossings.
    const Vec3 ha = a.geometry->halfExtents, hb = b.geometry->halfExtents;
    const Vec3 t = b.origin - a.origin;
    std::array<Vec3, 15> axes;
    size_t n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = a.basis[i];
    for (int i = 0; i < 3; ++i) axes[n++] = b.basis[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vec3 c = glm::cross(a.basis[i], b.basis[j]);
            float len2 = glm::dot(c, c);
            if (len2 > 1e-10f) axes[n++] = c / std::sqrt(len2);
        }
    for (size_t k = 0; k < n; ++k) {
        const Vec3& l = axes[k];
        float ra = 0.f, rb = 0.f;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::abs(glm::dot(a.basis[i], l));
            rb += hb[i] * std::abs(glm::dot(b.basis[i], l));
        }
        if (std::abs(glm::dot(t, l)) >= ra + rb + skin) return false;
    }
    return true;
}

}  // namespace

bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b, float skin) {
    const bool aBox = a.geometry->kind == ShapeKind::box, bBox = b.geometry->kind == ShapeKind::box;
    if (aBox && bBox) return BoxesOverlap(a, b, skin);
    if (aBox || bBox) {
        const PlacedShape& box = aBox ? a : b;
        const Segment s = SegmentOf(aBox ? b : a);
        const glm::mat3 toLocal = glm::transpose(box.basis);
        const Vec3 p = toLocal * (s.p - box.origin), q = toLocal * (s.q - box.origin);
        const float reach = s.radius + skin;
        if (reach <= 0.f) return false;
        return SegmentBoxDistance2(p, q, box.geometry->halfExtents) < reach * reach;
    }
    const Segment sa = SegmentOf(a), sb = SegmentOf(b);
    const float reach = sa.radius + sb.radius + skin;
    if (reach <= 0.f) return false;
    return SegmentSegmentDistance2(sa, sb) < reach * reach;
}

}  // namespace engine::physics_detail
