// The procedural shapes declared in MeshBuilder.h. Surfaces of revolution share one lathe; triangles are
// oriented from their vertex normals, so no shape depends on hand-ordered corners.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

// One ring of a surface of revolution. Neighbouring points in a strip are joined smoothly, so a
// hard edge needs two strips, each with its own normals at the shared position.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;  // (outward in the radial direction, up)
    float v;      // texture coordinate along the profile
};

/// Revolves one smooth strip of profile points around y.
void Lathe(MeshBuilder& b, const std::vector<ProfilePoint>& strip, int segments) {
    // Fewer than three segments would enclose no volume, so lower counts, zero and negatives
    // become 3.
    segments = std::max(segments, 3);
    // Indices start after the vertices already in the builder, which lets several strips and
    // shapes share one mesh.
    const auto base = static_cast<std::uint32_t>(b.VertexCount());
    // The seam column is stored twice, at u = 0 and u = 1, so the texture does not run backwards
    // across the last segment. Four segments give five columns.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& p : strip) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * 2.f * math::kPi;
            // Angle 0 points along +z and a quarter turn along +x.
            const float sx = std::sin(a), cz = std::cos(a);
            b.AddVertex({p.radius * sx, p.y, p.radius * cz}, {p.normal.x * sx, p.normal.y, p.normal.x * cz},
                        {u, p.v});
        }
    }
    for (std::uint32_t r = 0; r + 1 < strip.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With base 0, 4 segments, r = 1 and s = 2, a ring has 5 columns: i0 = 7, i1 = 8 on
            // this ring, j0 = 12, j1 = 13 on the next.
            const std::uint32_t i0 = base + r * columns + s, i1 = i0 + 1;
            const std::uint32_t j0 = i0 + columns, j1 = j0 + 1;
            // Near a pole one of the two triangles collapses; skip it rather than emit a zero-area face.
            if (strip[r].radius > 1e-6f) b.AddTriangleFacingNormals(i0, i1, j1);
            // This triangle has its edge on ring r + 1, the one above has its edge on ring r, so
            // each is tested against its own ring's radius.
            if (strip[r + 1].radius > 1e-6f) b.AddTriangleFacingNormals(i0, j1, j0);
        }
    }
}

// A strip from a zero-radius centre to the rim. Lathe drops the collapsed triangles, which leaves
// a fan with one flat normal.
void Disc(MeshBuilder& b, float radius, float y, bool facesUp, int segments) {
    const float ny = facesUp ? 1.f : -1.f;
    Lathe(b, {{0.f, y, {0, ny}, 0.f}, {radius, y, {0, ny}, 1.f}}, segments);
}

// Grid positions along one side, dense in the two rounded margins with a single gap between them.
// half = 1, radius = 0.25, steps = 1 gives -1, -0.75, 0.75, 1. It divides by steps, so steps must
// be at least 1.
std::vector<float> RoundedCoordinates(float half, float radius, int steps) {
    std::vector<float> c;
    for (int i = 0; i <= steps; ++i)
        c.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(steps));
    for (int i = 0; i <= steps; ++i)
        c.push_back(half - radius + radius * static_cast<float>(i) / static_cast<float>(steps));
    return c;
}

}  // namespace

// With radius 0 each face is one quad with its own flat normals: 24 vertices and 12 triangles in
// total.
void AddBox(MeshBuilder& b, const Vec3& size) { AddRoundedBox(b, size, 0.f, 1); }

// The plane lies at y = 0, centred on the origin, and size.y runs along z. Two subdivisions give 9
// vertices and 8 triangles.
void AddPlane(MeshBuilder& b, const Vec2& size, int subdivisions) {
    const int n = std::max(subdivisions, 1);
    const auto base = static_cast<std::uint32_t>(b.VertexCount());
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            b.AddVertex({(u - 0.5f) * size.x, 0.f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = base + j * row + i;
            b.AddTriangleFacingNormals(a, a + 1, a + row + 1);
            b.AddTriangleFacingNormals(a, a + row + 1, a + row);
        }
    }
}

void AddSphere(MeshBuilder& b, float radius, int segments, int rings) {
    // A single ring step would leave just the two poles, and Lathe would emit no triangle.
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> strip;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        // The profile climbs from the bottom pole to the top one, so v = 1 - t puts the top of the
        // texture at the top of the sphere.
        const float a = -math::kPi * 0.5f + t * math::kPi;
        const Vec2 n{std::cos(a), std::sin(a)};
        strip.push_back({radius * n.x, radius * n.y, n, 1.f - t});
    }
    // The cosine at a pole may not come out as exactly 0. Forcing it makes the whole pole ring
    // share one position and pass Lathe's pole test.
    strip.front().radius = strip.back().radius = 0.f;
    Lathe(b, strip, segments);
}

void AddCapsule(MeshBuilder& b, float radius, float height, int segments, int capRings) {
    capRings = std::max(capRings, 2);
    // The height includes both caps: radius 0.5 and height 2 put the cap centres at y = ±0.5 and
    // the tips at ±1. A height below two radii gives 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    std::vector<ProfilePoint> strip;
    auto cap = [&](float from, float to, float centreY) {
        for (int r = 0; r <= capRings; ++r) {
            const float a = from + (to - from) * static_cast<float>(r) / static_cast<float>(capRings);
            const Vec2 n{std::cos(a), std::sin(a)};
            const float y = centreY + radius * n.y;
            // v follows the real height rather than the ring number, so the texture is not
            // squeezed into the caps. The lower bound avoids a division by zero.
            strip.push_back({radius * n.x, y, n, 0.5f - y / std::max(height, 1e-6f)});
        }
    };
    cap(-math::kPi * 0.5f, 0.f, -half);
    // The first cap ends and this one begins with an equator ring, and Lathe joins the two rings
    // into the straight wall.
    cap(0.f, math::kPi * 0.5f, half);
    strip.front().radius = strip.back().radius = 0.f;
    Lathe(b, strip, segments);
}

void AddCylinder(MeshBuilder& b, float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Side and discs are separate strips, so the rims get duplicate vertices and stay sharp.
    Lathe(b, {{radius, -h, {1, 0}, 1.f}, {radius, h, {1, 0}, 0.f}}, segments);
    Disc(b, radius, h, true, segments);
    Disc(b, radius, -h, false, segments);
}

void AddCone(MeshBuilder& b, float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Perpendicular to the slope: radius 3 and height 4 give (0.8, 0.6), whose dot product with
    // the slope direction (-3, 4) is 0.
    const Vec2 n = glm::normalize(Vec2(height, radius));
    // The tip is a ring of zero radius whose normals still lean outwards, so the shading stays smooth.
    Lathe(b, {{radius, -h, n, 1.f}, {0.f, h, n, 0.f}}, segments);
    Disc(b, radius, -h, false, segments);
}

void AddRoundedBox(MeshBuilder& b, const Vec3& size, float cornerRadius, int cornerSegments) {
    const Vec3 half = size * 0.5f;
    // A radius above half the shortest side would turn the inner box inside out.
    const float r = math::Clamp(cornerRadius, 0.f, std::min({half.x, half.y, half.z}));
    const int steps = r > 0.f ? std::max(cornerSegments, 1) : 0;
    const Vec3 inner = half - Vec3(r);
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const std::vector<float> us =
                steps ? RoundedCoordinates(half[ua], r, steps) : std::vector<float>{-half[ua], half[ua]};
            const std::vector<float> vs =
                steps ? RoundedCoordinates(half[va], r, steps) : std::vector<float>{-half[va], half[va]};
            const auto base = static_cast<std::uint32_t>(b.VertexCount());
            for (float v : vs) {
                for (float u : us) {
                    Vec3 p(0);
                    p[axis] = sign * half[axis];
                    p[ua] = u;
                    p[va] = v;
                    Vec3 normal(0);
                    normal[axis] = sign;
                    // The nearest point of the inner box is the centre of the rounding. With half
                    // 1 and r 0.25, (1, 1, 0) has core (0.75, 0.75, 0) and moves to about (0.927,
                    // 0.927, 0). The adjoining face computes the same point and normal, so the
                    // edge closes without a crack.
                    const Vec3 core = glm::clamp(p, -inner, inner);
                    const Vec3 d = p - core;
                    if (r > 0.f && glm::length(d) > 1e-6f) {
                        normal = glm::normalize(d);
                        p = core + normal * r;
                    }
                    // Texture coordinates use the grid position from before the rounding, so each
                    // face spans 0 to 1.
                    b.AddVertex(p, normal, {(u + half[ua]) / size[ua], (v + half[va]) / size[va]});
                }
            }
            const auto row = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
                for (std::uint32_t i = 0; i + 1 < row; ++i) {
                    const std::uint32_t a = base + j * row + i;
                    b.AddTriangleFacingNormals(a, a + 1, a + row + 1);
                    b.AddTriangleFacingNormals(a, a + row + 1, a + row);
                }
            }
        }
    }
}

void AddTorus(MeshBuilder& b, float ringRadius, float tubeRadius, int ringSegments, int tubeSegments) {
    tubeSegments = std::max(tubeSegments, 3);
    std::vector<ProfilePoint> strip;
    // The last point repeats the first, closing the tube while v still reaches 1.
    for (int t = 0; t <= tubeSegments; ++t) {
        const float v = static_cast<float>(t) / static_cast<float>(tubeSegments);
        const float a = v * 2.f * math::kPi;
        const Vec2 n{std::cos(a), std::sin(a)};
        strip.push_back({ringRadius + tubeRadius * n.x, tubeRadius * n.y, n, v});
    }
    Lathe(b, strip, ringSegments);
}

}  // namespace engine
