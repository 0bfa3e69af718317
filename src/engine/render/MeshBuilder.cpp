/*
 * Collects transformed, coloured vertices and triangle indices, then moves them into a mesh.
 * Colour and transform are state: they affect vertices added afterwards, never those already
 * stored. The functions in shapes each run one Add function on a fresh builder and return the
 * built mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

void MeshBuilder::SetTransform(const glm::mat4& t) {
    transform = t;
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // normal (1, 1, 0) into (0.5, 1, 0) before normalising. The matrix's 3x3 part must be
    // invertible.
    normalTransform = glm::transpose(glm::inverse(glm::mat3(t)));
    isIdentity = (t == glm::mat4(1.f));
}

std::uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    Vertex v;
    if (isIdentity) {
        v.position = position;
        v.normal = normal;
    } else {
        v.position = Vec3(transform * Vec4(position, 1.f));
        v.normal = normalTransform * normal;
    }
    // Scaling changes a normal's length, so it is restored here; a zero normal becomes straight
    // up.
    const float len = glm::length(v.normal);
    v.normal = len > 1e-12f ? v.normal / len : Vec3(0, 1, 0);
    v.uv = uv;
    v.color = current;
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Compares the face direction with the sum of the stored normals and swaps two corners if they
// oppose. All three vertices must have been added already. A zero dot product keeps the given
// order.
void MeshBuilder::AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = vertices[a].position;
    const Vec3 face = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
    const Vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (glm::dot(face, normal) < 0.f) {
        AddTriangle(a, c, b);
    } else {
        AddTriangle(a, b, c);
    }
}

void MeshBuilder::Append(const Mesh& mesh) {
    // Taken before any vertex is added, to shift the incoming indices: with 10 vertices present,
    // index 2 becomes 12.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // AddVertex paints with the current colour, so it is borrowed for each source vertex and put
    // back afterwards.
    const Color32 saved = current;
    for (const Vertex& v : mesh.vertices) {
        current = v.color;
        AddVertex(v.position, v.normal, v.uv);
    }
    current = saved;
    for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
    // A mirroring transform turns every triangle inside out.
    if (!isIdentity && glm::determinant(glm::mat3(transform)) < 0.f) {
        // Begins at the first index just appended, so earlier triangles keep their winding.
        for (std::size_t i = indices.size() - mesh.indices.size(); i + 2 < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    // A moved-from vector has no guaranteed contents; clearing makes the builder reusable. Its
    // colour and transform carry over to the next mesh.
    vertices.clear();
    indices.clear();
    mesh->MarkChanged();
    return mesh;
}

namespace shapes {
namespace {
// The new builder has the identity transform and white colour, so shapes come out untransformed
// and white.
template <class F>
std::shared_ptr<Mesh> Make(const char* name, F&& add) {
    MeshBuilder b;
    add(b);
    return b.Build(name);
}
}  // namespace

std::shared_ptr<Mesh> Box(const Vec3& size) {
    return Make("Box", [&](MeshBuilder& b) { AddBox(b, size); });
}
std::shared_ptr<Mesh> Plane(const Vec2& size, int subdivisions) {
    return Make("Plane", [&](MeshBuilder& b) { AddPlane(b, size, subdivisions); });
}
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    return Make("Sphere", [&](MeshBuilder& b) { AddSphere(b, radius, segments, rings); });
}
// Segment and ring counts are not exposed here; AddCapsule's defaults of 20 and 6 apply.
std::shared_ptr<Mesh> Capsule(float radius, float height) {
    return Make("Capsule", [&](MeshBuilder& b) { AddCapsule(b, radius, height); });
}
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    return Make("Cylinder", [&](MeshBuilder& b) { AddCylinder(b, radius, height, segments); });
}
std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    return Make("Cone", [&](MeshBuilder& b) { AddCone(b, radius, height, segments); });
}
std::shared_ptr<Mesh> RoundedBox(const Vec3& size, float cornerRadius) {
    return Make("RoundedBox", [&](MeshBuilder& b) { AddRoundedBox(b, size, cornerRadius); });
}
std::shared_ptr<Mesh> Torus(float ringRadius, float tubeRadius) {
    return Make("Torus", [&](MeshBuilder& b) { AddTorus(b, ringRadius, tubeRadius); });
}
}  // namespace shapes

}  // namespace engine
