#pragma once
// Triangle meshes: a CPU copy (kept for bounds, picking and rebuilding) uploaded lazily to the GPU.
// Winding: a triangle is front-facing when its corners run clockwise seen from outside, so that
// cross(b - a, c - a) points outward in our left-handed world.
#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/GpuResource.h"

namespace engine {

using Color32 = glm::u8vec4;

[[nodiscard]] Color32 ToColor32(const Vec4& c);

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Color32 color{255, 255, 255, 255};
};

/// Up to four bones per vertex; weights sum to 1 (a vertex with all weights 0 follows bone 0).
struct BoneWeights {
    glm::u8vec4 indices{0};
    Vec4 weights{1, 0, 0, 0};
};

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    [[nodiscard]] Vec3 Center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vec3 Extents() const { return (max - min) * 0.5f; }
    [[nodiscard]] bool Contains(const Vec3& p, float eps = 1e-5f) const;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) = delete;
    Mesh& operator=(Mesh&&) = delete;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangle list
    std::vector<BoneWeights> skin;       // empty, or one entry per vertex

    /// Call after editing the arrays: recomputes the bounds and asks for a new upload.
    void MarkChanged();
    [[nodiscard]] const Bounds& bounds() const { return box; }
    [[nodiscard]] bool IsSkinned() const { return !skin.empty() && skin.size() == vertices.size(); }
    [[nodiscard]] std::uint32_t version() const { return changeCount; }
    [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Rebuilds smooth vertex normals from the triangles (area weighted).
    void RecalculateNormals();

    mutable GpuHandle gpu;  // owned by the render backend

private:
    Bounds box;
    std::uint32_t changeCount = 1;
};

}  // namespace engine
