#pragma once
// A small scene for the screenshot test and the benchmark: a lit, shadowed figure on a pitch, some
// cones, and an interface panel with text.
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"

namespace engine::demo {

struct RenderDemo {
    std::shared_ptr<Mesh> ground, body, head, cone, panelMesh;
    std::shared_ptr<Material> grass, shirt, skin, coneMaterial;
    std::shared_ptr<Font> font;
    CameraDesc camera;
    BatchRect panel{40, 40, 560, 150};
    Vec2 canvas{1280, 720};
    int extraMeshes = 0;  // benchmark: more lit meshes around the figure
    int extraQuads = 0;   // benchmark: more interface quads

    RenderDemo();
    /// Fills the frame (clears it first).
    void Fill(DrawList& frame) const;
    [[nodiscard]] camera::CameraMatrices Matrices(float aspect) const;
    static constexpr const char* kText = "¡GOL! Ñandú";
    [[nodiscard]] static Vec3 LightDirection();
};

}  // namespace engine::demo
