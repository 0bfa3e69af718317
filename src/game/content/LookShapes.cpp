/*
 * Builds triangle geometry for figures and props, appending it to a caller's MeshBuilder, and
 * joins finished parts into one skinned mesh. The curved shapes share one pattern: rows of
 * vertices with a repeated seam column, then two triangles per grid cell, with indices offset by
 * the vertex count found on entry so that several shapes can share a builder. AddEllipsoidPatch
 * only supplies a point function and leaves grid and normals to AddSurface. SkinnedBuilder is
 * separate: it takes complete meshes, gives each vertex its bone weights, and hands the result
 * over in Build.
 */
#include "game/content/LookShapes.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::math::kDeg2Rad;
using engine::math::kPi;

void AddLoft(engine::MeshBuilder& b, std::span<const LoftRing> rings, int segments, bool capFirst,
             bool capLast) {
    // A single ring has no length to span, and the v coordinate below divides by n - 1, so at
    // least two rings are needed.
    if (rings.size() < 2) return;
    segments = std::max(segments, 3);
    const std::uint32_t base = std::uint32_t(b.VertexCount());
    const int n = int(rings.size());
    for (int i = 0; i < n; ++i) {
        const LoftRing& r = rings[std::size_t(i)];
        // Clamping the neighbour indices gives inner rings a difference across both sides and end
        // rings a one-sided one.
        const LoftRing& prev = rings[std::size_t(std::max(i - 1, 0))];
        const LoftRing& next = rings[std::size_t(std::min(i + 1, n - 1))];
        const float dy = next.y - prev.y;
        const float dr = ((next.rx + next.rz) - (prev.rx + prev.rz)) * 0.5f;
        // Neighbouring rings at nearly the same height would make this division blow up, so they
        // get a slope of 0.
        const float slope = std::abs(dy) > 1e-5f ? -dr / dy : 0.f;
        // The loop includes j == segments, which repeats the first column's position with its own
        // texture coordinate. Without that copy the last strip would squeeze the whole picture
        // backwards into one segment.
        for (int j = 0; j <= segments; ++j) {
            const float u = float(j) / float(segments);
            const float a = u * 2.f * kPi;
            const Vec3 p(std::sin(a) * r.rx, r.y, std::cos(a) * r.rz + r.z);
            const float ravg = (r.rx + r.rz) * 0.5f;
            Vec3 nrm(std::sin(a) * ravg / std::max(r.rx, 1e-4f), slope * (dy >= 0 ? 1.f : -1.f),
                     std::cos(a) * ravg / std::max(r.rz, 1e-4f));
            nrm = glm::normalize(nrm);
            // u grows towards the viewer's right seen from outside, so pictures on it read the right way.
            b.AddVertex(p, nrm, {1.f - u, float(i) / float(n - 1)});
        }
    }
    const std::uint32_t stride = std::uint32_t(segments + 1);
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j < segments; ++j) {
            // With 8 segments the stride is 9, so ring 2, column 3 is base + 21 and the vertex on
            // the next ring is base + 30.
            const std::uint32_t a = base + std::uint32_t(i) * stride + std::uint32_t(j);
            const std::uint32_t c = a + stride;
            b.AddTriangleFacingNormals(a, a + 1, c + 1);
            b.AddTriangleFacingNormals(a, c + 1, c);
        }
    // Caps get their own rim vertices instead of reusing the wall's, because a flat cap needs one
    // straight normal while the wall's normals point sideways.
    auto cap = [&](int ringIndex, float sign) {
        const LoftRing& r = rings[std::size_t(ringIndex)];
        const Vec3 nrm(0, sign, 0);
        const std::uint32_t centre = b.AddVertex({0, r.y, r.z}, nrm, {0.5f, 0.5f});
        const std::uint32_t first = std::uint32_t(b.VertexCount());
        for (int j = 0; j <= segments; ++j) {
            const float a = float(j) / float(segments) * 2.f * kPi;
            b.AddVertex({std::sin(a) * r.rx, r.y, std::cos(a) * r.rz + r.z}, nrm,
                        {0.5f + std::sin(a) * 0.5f, 0.5f});
        }
        for (int j = 0; j < segments; ++j)
            b.AddTriangleFacingNormals(centre, first + std::uint32_t(j), first + std::uint32_t(j) + 1);
    };
    // Rings may run either way, so the cap directions follow the heights: with the first ring at
    // 1.8 and the last at 1.0, the first cap faces up and the last down.
    const bool firstIsTop = rings.front().y > rings.back().y;
    if (capFirst) cap(0, firstIsTop ? 1.f : -1.f);
    if (capLast) cap(n - 1, firstIsTop ? -1.f : 1.f);
}

// Samples fn on a grid of (nu + 1) by (nv + 1) points, calling it five times per vertex: once for
// the position and four times for the slopes. A double-sided surface repeats all of this with
// negated normals, so fn should be cheap and give the same answer each time.
void AddSurface(engine::MeshBuilder& b, const SurfaceFn& fn, int nu, int nv, bool doubleSided) {
    nu = std::max(nu, 1);
    nv = std::max(nv, 1);
    const float e = 1e-3f;
    for (int side = 0; side < (doubleSided ? 2 : 1); ++side) {
        const std::uint32_t base = std::uint32_t(b.VertexCount());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                const float u = float(i) / float(nu), v = float(j) / float(nv);
                const Vec3 p = fn(u, v);
                // Steps are clamped so fn is not asked for values outside [0, 1]. At u = 0 the
                // difference spans 0 to 0.001 instead of 0.002, which is harmless because only the
                // direction of the normal is kept.
                const float u0 = std::max(u - e, 0.f), u1 = std::min(u + e, 1.f);
                const float v0 = std::max(v - e, 0.f), v1 = std::min(v + e, 1.f);
                const Vec3 du = fn(u1, v) - fn(u0, v), dv = fn(u, v1) - fn(u, v0);
                // u runs around towards +x from the front and v downwards: cross(dv, du) points out in our
                // left-handed world.
                Vec3 n = glm::cross(dv, du);
                const float len = glm::length(n);
                // Where the surface shrinks to a point, as at the top of a sphere, du vanishes and
                // the cross product has no direction. Straight up stands in and avoids dividing by
                // zero.
                n = len > 1e-9f ? n / len : Vec3(0, 1, 0);
                if (side == 1) n = -n;
                b.AddVertex(p, n, {u, v});
            }
        const std::uint32_t stride = std::uint32_t(nu + 1);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const std::uint32_t a = base + std::uint32_t(j) * stride + std::uint32_t(i);
                b.AddTriangleFacingNormals(a, a + 1, a + stride + 1);
                b.AddTriangleFacingNormals(a, a + stride + 1, a + stride);
            }
    }
}

// Maps u to azimuth and v to polar angle, both linearly. The radial callback receives degrees, and
// since AddSurface differentiates the finished points, its bumps also show in the normals. Keep
// polar0 < polar1 and az0 < az1: reversing just one pair turns the surface inside out.
void AddEllipsoidPatch(engine::MeshBuilder& b, const Vec3& centre, const Vec3& radii, float polar0,
                       float polar1, float az0, float az1, int nu, int nv,
                       const std::function<float(float polar, float azimuth)>& radial) {
    AddSurface(
        b,
        [&](float u, float v) {
            const float az = (az0 + (az1 - az0) * u), pol = (polar0 + (polar1 - polar0) * v);
            const float k = radial ? radial(pol, az) : 1.f;
            const float a = az * kDeg2Rad, p = pol * kDeg2Rad;
            // Polar 90 and azimuth 90 give (1, 0, 0), a point at radii.x to the side of the
            // centre.
            const Vec3 d(std::sin(p) * std::sin(a), std::cos(p), std::sin(p) * std::cos(a));
            return centre + d * radii * k;
        },
        nu, nv);
}

void AddTube(engine::MeshBuilder& b, std::span<const Vec3> points, std::span<const float> radii,
             int segments) {
    if (points.size() < 2 || radii.empty()) return;
    segments = std::max(segments, 4);
    // Points beyond the end of radii reuse its last entry: 0.1 and 0.05 over four points give 0.1,
    // 0.05, 0.05, 0.05.
    auto radius = [&](std::size_t i) { return radii[std::min(i, radii.size() - 1)]; };
    const std::uint32_t base = std::uint32_t(b.VertexCount());
    Vec3 side(1, 0, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction comes from the points on either side, so those two must differ: a zero
        // vector cannot be normalised.
        const Vec3 t = glm::normalize(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
        // Removes the part of the previous side vector that lies along the path. If nothing is
        // left, because the path runs along it, a cross product with y replaces it, or with z when
        // the path is vertical.
        Vec3 n = side - t * glm::dot(side, t);
        if (glm::length(n) < 1e-4f) n = glm::cross(t, Vec3(0, 1, 0));
        if (glm::length(n) < 1e-4f) n = glm::cross(t, Vec3(0, 0, 1));
        n = glm::normalize(n);
        // Carrying this vector to the next point turns each ring as little as possible, so the
        // tube doesn't twist between rings.
        side = n;
        const Vec3 bi = glm::cross(t, n);
        for (int j = 0; j <= segments; ++j) {
            const float a = float(j) / float(segments) * 2.f * kPi;
            const Vec3 d = n * std::cos(a) + bi * std::sin(a);
            b.AddVertex(points[i] + d * radius(i), d,
                        {float(j) / float(segments), float(i) / float(points.size() - 1)});
        }
    }
    const std::uint32_t stride = std::uint32_t(segments + 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = base + std::uint32_t(i) * stride + std::uint32_t(j);
            b.AddTriangleFacingNormals(a, a + 1, a + stride + 1);
            b.AddTriangleFacingNormals(a, a + stride + 1, a + stride);
        }
    // Round ends.
    for (std::size_t e : {std::size_t(0), points.size() - 1}) {
        // A whole ball is placed at each end, so it needs no turning to match the path. A radius
        // of zero already closes the tube in a point and gets none.
        const float r = radius(e);
        if (r <= 0.f) continue;
        const int seg = std::max(segments, 6);
        const std::uint32_t first = std::uint32_t(b.VertexCount());
        const int rings = 4;
        for (int k = 0; k <= rings; ++k) {
            const float pol = float(k) / float(rings) * kPi;
            for (int j = 0; j <= seg; ++j) {
                const float a = float(j) / float(seg) * 2.f * kPi;
                const Vec3 d(std::sin(pol) * std::cos(a), std::cos(pol), std::sin(pol) * std::sin(a));
                b.AddVertex(points[e] + d * r, d, {0, 0});
            }
        }
        for (int k = 0; k < rings; ++k)
            for (int j = 0; j < seg; ++j) {
                const std::uint32_t a = first + std::uint32_t(k * (seg + 1) + j);
                const std::uint32_t c = a + std::uint32_t(seg + 1);
                b.AddTriangleFacingNormals(a, a + 1, c + 1);
                b.AddTriangleFacingNormals(a, c + 1, c);
            }
    }
}

// The last point joins back to the first by itself, so the outline must not repeat its first
// point. Two equal neighbours would leave an edge of zero length, which has no normal.
void AddExtruded(engine::MeshBuilder& b, std::span<const Vec2> outline, float depth) {
    if (outline.size() < 3) return;
    Vec2 c(0);
    for (const Vec2& p : outline) c += p;
    c /= float(outline.size());
    const float h = depth * 0.5f;
    for (float side : {-1.f, 1.f}) {
        const Vec3 n(0, 0, side);
        const std::uint32_t centre = b.AddVertex({c.x, c.y, side * h}, n, {0.5f, 0.5f});
        const std::uint32_t first = std::uint32_t(b.VertexCount());
        for (const Vec2& p : outline) b.AddVertex({p.x, p.y, side * h}, n, {0, 0});
        for (std::size_t i = 0; i < outline.size(); ++i)
            b.AddTriangleFacingNormals(centre, first + std::uint32_t(i),
                                       first + std::uint32_t((i + 1) % outline.size()));
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        Vec2 e = q - p;
        Vec3 n = glm::normalize(Vec3(e.y, -e.x, 0));
        // Face away from the centre whatever the winding.
        if (glm::dot(Vec2(n.x, n.y), (p + q) * 0.5f - c) < 0) n = -n;
        // Each wall has four vertices of its own, so neighbouring walls don't share normals and
        // the corners stay sharp.
        const std::uint32_t a = b.AddVertex({p.x, p.y, -h}, n, {0, 0});
        const std::uint32_t bb = b.AddVertex({q.x, q.y, -h}, n, {1, 0});
        const std::uint32_t cc = b.AddVertex({q.x, q.y, h}, n, {1, 1});
        const std::uint32_t d = b.AddVertex({p.x, p.y, h}, n, {0, 1});
        b.AddTriangleFacingNormals(a, bb, cc);
        b.AddTriangleFacingNormals(a, cc, d);
    }
}

engine::BoneWeights OneBone(int bone) {
    engine::BoneWeights w;
    // Bone indices are stored in one byte, so bone must lie in 0 to 255.
    w.indices = glm::u8vec4(std::uint8_t(bone), 0, 0, 0);
    w.weights = Vec4(1, 0, 0, 0);
    return w;
}

// The clamp keeps both weights in [0, 1] with a sum of 1: 0.25 gives 0.75 to a and 0.25 to b, and
// 1.4 binds wholly to b.
engine::BoneWeights TwoBones(int a, int b, float weightOfB) {
    weightOfB = engine::math::Clamp01(weightOfB);
    engine::BoneWeights w;
    w.indices = glm::u8vec4(std::uint8_t(a), std::uint8_t(b), 0, 0);
    w.weights = Vec4(1.f - weightOfB, weightOfB, 0, 0);
    return w;
}

void SkinnedBuilder::Add(const engine::Mesh& part, int bone) {
    const engine::BoneWeights w = OneBone(bone);
    Add(part, [w](const Vec3&) { return w; });
}

// Pushes one skin entry per vertex, keeping the two arrays in step. Any skin the part already has
// is ignored. Indices shift by the vertices already present: after 24 of them, the part's index 3
// becomes 27.
void SkinnedBuilder::Add(const engine::Mesh& part, const WeightFn& weights) {
    const std::uint32_t base = std::uint32_t(mesh.vertices.size());
    for (const engine::Vertex& v : part.vertices) {
        mesh.vertices.push_back(v);
        mesh.skin.push_back(weights(v.position));
    }
    for (std::uint32_t i : part.indices) mesh.indices.push_back(base + i);
}

std::shared_ptr<engine::Mesh> SkinnedBuilder::Build(std::string name) {
    auto out = std::make_shared<engine::Mesh>(std::move(name));
    out->vertices = std::move(mesh.vertices);
    out->indices = std::move(mesh.indices);
    out->skin = std::move(mesh.skin);
    out->MarkChanged();
    // A moved-from vector has no guaranteed content, so clearing makes the builder empty and ready
    // for another mesh.
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.skin.clear();
    return out;
}

}  // namespace game
