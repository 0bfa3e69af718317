#pragma once
// Shapes beyond the engine's primitives, for figures and props: lofted tubes (torsos, sleeves, socks),
// parametric surfaces (hair, hats, sphere patches), tubes along a path (moustaches, horns, eyebrows),
// extruded outlines (stars, crown points), and a builder of skinned meshes from rigid parts.
#include <functional>
#include <span>

#include "engine/render/MeshBuilder.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// One cross-section of a loft: an ellipse at height y, radii (rx, rz), centre shifted by z.
struct LoftRing {
    float y = 0;
    float rx = 0.1f;
    float rz = 0.1f;
    float z = 0;
};
/// A tube through the rings (top to bottom or bottom to top), u around from the front (+z) towards +x,
/// v along the rings (0 at the first). Optional flat caps.
void AddLoft(engine::MeshBuilder& b, std::span<const LoftRing> rings, int segments, bool capFirst,
             bool capLast);

/// A surface from (u, v) in [0, 1]² to a point; normals by finite differences, facing outward when
/// the function runs u around and v from top to bottom like a sphere.
using SurfaceFn = std::function<Vec3(float u, float v)>;
void AddSurface(engine::MeshBuilder& b, const SurfaceFn& fn, int nu, int nv, bool doubleSided = false);

/// Part of an ellipsoid: polar angle from the top (degrees, 0 = top) and azimuth (degrees, 0 = front +z,
/// 90 = +x). radial(u, v) scales the radius (bumps, spikes); null keeps it.
void AddEllipsoidPatch(engine::MeshBuilder& b, const Vec3& centre, const Vec3& radii, float polar0,
                       float polar1, float az0, float az1, int nu, int nv,
                       const std::function<float(float polar, float azimuth)>& radial = nullptr);

/// A round tube through points with a radius per point (or one radius), capped with half-spheres.
void AddTube(engine::MeshBuilder& b, std::span<const Vec3> points, std::span<const float> radii,
             int segments = 10);

/// An outline in the xy plane (either winding, star-shaped around its centroid) extruded along z
/// from -depth/2 to +depth/2.
void AddExtruded(engine::MeshBuilder& b, std::span<const Vec2> outline, float depth);

/// A skinned mesh assembled from rigid or blended parts (vertices in the figure's model space).
class SkinnedBuilder {
public:
    using WeightFn = std::function<engine::BoneWeights(const Vec3& modelPosition)>;
    /// Adds a part bound wholly to one bone.
    void Add(const engine::Mesh& part, int bone);
    void Add(const engine::Mesh& part, const WeightFn& weights);
    [[nodiscard]] std::shared_ptr<engine::Mesh> Build(std::string name);
    [[nodiscard]] bool IsEmpty() const { return mesh.vertices.empty(); }

private:
    engine::Mesh mesh;
};

[[nodiscard]] engine::BoneWeights OneBone(int bone);
[[nodiscard]] engine::BoneWeights TwoBones(int a, int b, float weightOfB);

}  // namespace game
