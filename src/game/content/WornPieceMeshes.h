#pragma once
// Inside the look module: the mesh (and shirt texture) of each worn category made from a PieceLook,
// which PieceVisualFor caches by look, and the shapes that head and face pieces share. Head, face,
// face-paint and beard pieces are built around the head's centre; body pieces are skinned meshes on
// the footballer's bones.
#include <memory>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"
#include "game/content/FigureMetrics.h"
#include "game/content/WornPieces.h"

namespace game::pieces {

// WornBodyPieces.cpp: shirts, shorts and boots.
[[nodiscard]] std::shared_ptr<engine::Texture> ShirtTexture(const PieceLook& l);
[[nodiscard]] std::shared_ptr<engine::Mesh> ShirtMesh(const PieceLook& l);
[[nodiscard]] std::shared_ptr<engine::Mesh> ShortsMesh(const PieceLook& l);
[[nodiscard]] std::shared_ptr<engine::Mesh> BootsMesh(const PieceLook& l);

// WornHeads.cpp: hair, caps, hats and the rest worn on the head.
[[nodiscard]] std::shared_ptr<engine::Mesh> HeadMesh(const PieceLook& l);

// WornFacePieces.cpp: glasses, masks and the like; face paints; beards.
[[nodiscard]] std::shared_ptr<engine::Mesh> FaceMesh(const PieceLook& l);
[[nodiscard]] std::shared_ptr<engine::Mesh> PaintMesh(const PieceLook& l);
[[nodiscard]] std::shared_ptr<engine::Mesh> BeardMesh(const PieceLook& l);

/// The head's radii: pieces around the head are placed on this ellipsoid, scaled.
inline constexpr engine::Vec3 R = figure::kHeadRadii;

inline std::shared_ptr<engine::Mesh> Built(engine::MeshBuilder& b, const std::string& name) {
    return b.Build(name);
}
/// A cone from base along dir (WornHeads.cpp, as the two below).
void Cone(engine::MeshBuilder& b, const engine::Vec3& base, const engine::Vec3& dir, float radius,
          float length, int seg = 10);
/// An ellipsoid at c.
void Sphere(engine::MeshBuilder& b, const engine::Vec3& c, const engine::Vec3& radii, int seg = 12,
            int rings = 8);
/// A ring around the head at a polar angle (a band, a hat's rim).
void HeadRing(engine::MeshBuilder& b, float polar, float k, float tube, float tiltX = 0.f, int seg = 28);

}  // namespace game::pieces
