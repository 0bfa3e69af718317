/*
 * Keeps a mesh's bounds and version in step with its arrays, and hands its GPU objects over for
 * release when it dies.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

Color32 ToColor32(const Vec4& c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
    auto to8 = [](float v) { return static_cast<std::uint8_t>(math::Clamp01(v) * 255.f + 0.5f); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

bool Bounds::Contains(const Vec3& p, float eps) const {
    return p.x >= min.x - eps && p.y >= min.y - eps && p.z >= min.z - eps && p.x <= max.x + eps &&
           p.y <= max.y + eps && p.z <= max.z + eps;
}

Mesh::~Mesh() { GpuGarbage::Queue(GpuKind::Mesh, gpu); }

// The GPU handle is left out, as two owners would queue the same objects for release twice. The
// copy starts at version 1 against an uploadedVersion of 0, so it counts as not yet uploaded.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), indices(other.indices), skin(other.skin), box(other.box) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    indices = other.indices;
    skin = other.skin;
    // This mesh keeps its own GPU handle; the raised version marks its contents as outdated.
    MarkChanged();
    return *this;
}

void Mesh::MarkChanged() {
    ++changeCount;
    if (vertices.empty()) {
        box = Bounds{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    box.min = box.max = vertices.front().position;
    for (const Vertex& v : vertices) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the triangle's area, so larger faces weigh more in
        // the sums.
        const Vec3 n = glm::cross(vertices[b].position - vertices[a].position,
                                  vertices[c].position - vertices[a].position);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float len = glm::length(sums[i]);
        // Vertices with no usable triangle, or whose faces cancel out, get straight up instead of
        // a division by zero.
        vertices[i].normal = len > 1e-12f ? sums[i] / len : Vec3(0, 1, 0);
    }
    MarkChanged();
}

}  // namespace engine
