#pragma once
// Authoring small meshes in code, and the procedural shapes built with it. Every shape is centred on
// the origin (the plane lies in y = 0 facing +y) and adds to a builder, so shapes compose:
//   MeshBuilder b; b.SetColor(white); AddBox(b, {1, 2, 1}); b.SetTransform(...); AddSphere(b, 0.5f);
#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    /// Colour given to the vertices added from now on (linear 0..1 RGBA).
    void SetColor(const Vec4& color) { current = ToColor32(color); }
    /// Transform applied to positions and normals added from now on (identity by default).
    void SetTransform(const glm::mat4& transform);
    void ResetTransform() { SetTransform(glm::mat4(1.f)); }

    std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    /// Corners clockwise seen from the front.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Corners clockwise seen from the front (a-b-c-d around the quad).
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    /// Adds the triangle in whichever order makes it face the way its vertex normals point.
    void AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Copies another mesh in, through the current transform and with its own colours.
    void Append(const Mesh& mesh);

    [[nodiscard]] std::size_t VertexCount() const { return vertices.size(); }
    /// Moves the data into a new mesh and empties the builder.
    [[nodiscard]] std::shared_ptr<Mesh> Build(std::string name);

private:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::mat4 transform{1.f};
    glm::mat3 normalTransform{1.f};
    bool isIdentity = true;
    Color32 current{255, 255, 255, 255};
};

// Procedural shapes. Segment counts are clamped to sensible minimums.
void AddBox(MeshBuilder& b, const Vec3& size);
void AddPlane(MeshBuilder& b, const Vec2& size, int subdivisions = 1);
void AddSphere(MeshBuilder& b, float radius, int segments = 24, int rings = 16);
/// Capsule along y; height is the full height including both caps.
void AddCapsule(MeshBuilder& b, float radius, float height, int segments = 20, int capRings = 6);
void AddCylinder(MeshBuilder& b, float radius, float height, int segments = 24);
/// Cone along y with its base at y = -height/2 and tip at +height/2.
void AddCone(MeshBuilder& b, float radius, float height, int segments = 24);
void AddRoundedBox(MeshBuilder& b, const Vec3& size, float cornerRadius, int cornerSegments = 4);
/// Torus around y: ring radius to the tube centre, and the tube radius.
void AddTorus(MeshBuilder& b, float ringRadius, float tubeRadius, int ringSegments = 32,
              int tubeSegments = 12);

namespace shapes {
[[nodiscard]] std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1));
[[nodiscard]] std::shared_ptr<Mesh> Plane(const Vec2& size = Vec2(10), int subdivisions = 1);
[[nodiscard]] std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
[[nodiscard]] std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f);
[[nodiscard]] std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
[[nodiscard]] std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
[[nodiscard]] std::shared_ptr<Mesh> RoundedBox(const Vec3& size = Vec3(1), float cornerRadius = 0.15f);
[[nodiscard]] std::shared_ptr<Mesh> Torus(float ringRadius = 0.5f, float tubeRadius = 0.15f);
}  // namespace shapes

}  // namespace engine
