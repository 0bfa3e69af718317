/*
 * Checks the generated shapes and the builder that combines them, reading just the vertex and
 * index arrays, so no window is opened. A table pairs each shape's factory with its expected size,
 * and two tests walk it: one for valid data, one for triangle winding. The others cover joining
 * shapes under a mirroring transform and refreshing a mesh after its vertices were edited in
 * place. A new shape gets both table tests by adding one row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// Holds a factory rather than a finished mesh, so each test builds its own copy and a failure
// while building falls under that shape's trace.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size;      // expected bounds size
    // The torus has to turn this off: at its inner rim, (0.35, 0, 0), the normal points back to
    // the centre and the dot product is -0.35.
    bool isConvex;  // normals point away from the centre
};

const std::vector<ShapeCase>& Cases() {
    static const std::vector<ShapeCase> cases{
        {"Box",
         [] {
             return shapes::Box({1, 2, 3});
         },
         {1, 2, 3},
         true},
        {"Plane",
         [] {
             // The plane lies in x and z, so its second size becomes depth and its height is 0.
             return shapes::Plane({4, 6}, 3);
         },
         {4, 0, 6},
         false},
        {"Sphere", [] { return shapes::Sphere(0.5f); }, {1, 1, 1}, true},
        {"Capsule", [] { return shapes::Capsule(0.5f, 2.f); }, {1, 2, 1}, true},
        {"Cylinder", [] { return shapes::Cylinder(0.5f, 2.f); }, {1, 2, 1}, true},
        {"Cone", [] { return shapes::Cone(0.5f, 1.f); }, {1, 1, 1}, true},
        {"RoundedBox",
         [] {
             return shapes::RoundedBox({2, 1, 1}, 0.2f);
         },
         {2, 1, 1},
         true},
        {"Torus", [] { return shapes::Torus(0.5f, 0.15f); }, {1.3f, 0.3f, 1.3f}, false},
    };
    return cases;
}

}  // namespace

TEST(MeshBuilder, EveryShapeIsWellFormed) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        // An empty mesh would let the loops below pass without checking anything.
        ASSERT_FALSE(mesh->vertices.empty());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
        for (const Vertex& v : mesh->vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
            EXPECT_GE(v.uv.x, -1e-5f);
            EXPECT_LE(v.uv.x, 1.f + 1e-5f);
            if (c.isConvex) {
                // Treats the position as the direction from the centre, which works because the
                // shapes are centred on the origin, as the last check confirms. The small negative
                // limit allows for rounding.
                EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << "normal points inwards";
            }
        }
        const Vec3 size = mesh->bounds().max - mesh->bounds().min;
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(mesh->bounds().Center()), 0.f, 1e-3f);
    }
}

TEST(MeshBuilder, TrianglesAreClockwiseSeenFromTheirFront) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vertex& a = mesh->vertices[mesh->indices[i]];
            const Vertex& b = mesh->vertices[mesh->indices[i + 1]];
            const Vertex& d = mesh->vertices[mesh->indices[i + 2]];
            // The cross product points to the side from which a, b, d run clockwise, with x right,
            // y up and z forward. For (0,0,0), (0,1,0), (1,0,0) it is (0, 0, -1), towards a viewer
            // at negative z who sees the path go up, then right.
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            // The length is twice the triangle's area. A collapsed triangle would have no
            // direction to compare.
            ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
            // Summing the three normals gives the average direction on curved shapes; only the
            // sign matters, so there is no need to divide.
            ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.f)
                << "triangle " << i / 3 << " faces inwards";
        }
    }
}

TEST(MeshBuilder, TransformAndAppendComposeShapes) {
    MeshBuilder b;
    b.SetColor({1, 0, 0, 1});
    AddBox(b, Vec3(1));
    // The scale applies first, then the move. Scaling x by -1 mirrors the sphere, which reverses
    // its winding unless Append swaps the order of the indices back.
    b.SetTransform(glm::translate(glm::mat4(1.f), {0, 2, 0}) * glm::scale(glm::mat4(1.f), {-1, 1, 1}));
    b.SetColor({0, 0, 1, 1});
    const auto sphere = shapes::Sphere(0.5f);
    b.Append(*sphere);
    const auto mesh = b.Build("Figure");
    EXPECT_EQ(mesh->name, "Figure");
    EXPECT_NEAR(mesh->bounds().max.y, 2.5f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().min.y, -0.5f, 1e-4f);
    EXPECT_EQ(mesh->vertices.front().color, Color32(255, 0, 0, 255));
    // Appended vertices keep their own colour; the mirrored copy still faces outwards.
    EXPECT_EQ(mesh->vertices.back().color, Color32(255, 255, 255, 255));
    // The appended triangles come last, so the sphere's index count, taken off the total, gives
    // the start of the mirrored copy.
    const std::size_t first = 24 * 0 + (mesh->indices.size() - sphere->indices.size());
    for (std::size_t i = first; i < mesh->indices.size(); i += 3) {
        const Vertex& a = mesh->vertices[mesh->indices[i]];
        const Vertex& c = mesh->vertices[mesh->indices[i + 1]];
        const Vertex& d = mesh->vertices[mesh->indices[i + 2]];
        ASSERT_GT(glm::dot(glm::cross(c.position - a.position, d.position - a.position),
                           a.normal + c.normal + d.normal),
                  0.f);
    }
    // Build hands over the data and leaves the builder empty.
    EXPECT_EQ(b.VertexCount(), 0u);
}

TEST(MeshBuilder, MarkChangedRefreshesBoundsAndVersion) {
    auto mesh = shapes::Box(Vec3(1));
    const auto before = mesh->version();
    // Direct edits leave the stored bounds stale until MarkChanged runs. The half size of 0.5
    // becomes 2.
    for (Vertex& v : mesh->vertices) v.position *= 4.f;
    mesh->MarkChanged();
    EXPECT_GT(mesh->version(), before);
    EXPECT_NEAR(mesh->bounds().max.x, 2.f, 1e-5f);
    Mesh copy(*mesh);
    // A copy takes the vertex data and bounds but starts without live GPU data of its own.
    EXPECT_FALSE(copy.gpu.IsLive());
    EXPECT_EQ(copy.bounds().max, mesh->bounds().max);
}
