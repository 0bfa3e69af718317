#pragma once
// What one frame draws, filled by the scene glue and consumed by a Renderer: cameras, mesh draws
// (each with a layer; a camera draws the layers in its culling mask), the light and ambient, and
// interface canvases. Clear() keeps every array's capacity, so a steady frame allocates nothing.
#include <glm/mat4x4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Material.h"
#include "engine/render/UiBatch.h"

namespace engine {

// kAllLayers comes from engine/core/LayerMask.h
/// Bones a skinned draw may use (limited by the vertex uniform budget of GLES 3).
constexpr int kMaxBones = 56;

struct CameraDesc {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    CameraProjection projection;
    Vec4 clearColor{0.45f, 0.7f, 0.95f, 1.f};
    bool clearsColor = true;
    bool clearsDepth = true;
    int depth = 0;  // lower depth draws first
    std::uint32_t cullingMask = kAllLayers;
    Viewport viewport;
    RenderTexture* target = nullptr;  // null: the screen
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // null: the magenta fallback
    glm::mat4 world{1.f};
    std::uint32_t layer = 0;      // 0..31
    std::uint32_t firstBone = 0;  // into DrawList::bones()
    std::uint32_t boneCount = 0;
};

struct DirectionalLight {
    Vec3 direction{0.4f, -1.f, 0.6f};  // the way the light travels
    Vec4 color{1.f, 0.96f, 0.88f, 1.f};
    float intensity = 1.f;
    bool castsShadows = true;
    Vec3 shadowCentre{0};          // the shadowed box is centred here...
    float shadowExtent = 20.f;     // ...reaching this far each way
    float shadowStrength = 0.65f;  // 0: no darkening, 1: black shadows
    float shadowBias = 0.0015f;
    bool hasSoftShadows = true;  // four filtered comparisons a pixel; one when false (weak GPUs)
    int shadowMapSize = 2048;    // texels per side
    /// When set, the shadowed region is fitted to this world box (the pitch and what stands on it)
    /// instead of the square around shadowCentre: no texel is spent where nothing receives a shadow.
    bool hasShadowBounds = false;
    Vec3 shadowBoundsMin{0}, shadowBoundsMax{0};
};

struct RenderEnvironment {
    DirectionalLight light;
    Vec4 skyColor{0.62f, 0.72f, 0.9f, 1.f};      // ambient from above
    Vec4 groundColor{0.42f, 0.38f, 0.34f, 1.f};  // ambient from below
    float ambientIntensity = 0.6f;
    bool hasFog = false;
    Vec4 fogColor{0.75f, 0.85f, 0.95f, 1.f};
    float fogStart = 40.f;
    float fogEnd = 150.f;
};

struct CanvasDraw {
    UiBatch batch;
    int sortOrder = 0;
    bool isWorldSpace = false;
    glm::mat4 world{1.f};     // world canvases: canvas pixels to world units
    std::uint32_t layer = 0;  // world canvases are drawn by cameras that see this layer
};

class DrawList {
public:
    void Clear();

    /// Returns the camera's index for this frame.
    int AddCamera(const CameraDesc& camera);
    /// A null mesh is ignored; a null material draws magenta. Bones are copied (at most kMaxBones).
    void Submit(const Mesh* mesh, const Material* material, const glm::mat4& world, std::uint32_t layer,
                std::span<const glm::mat4> bones = {});
    /// Screen canvases draw over all cameras, lower sortOrder first. pixelScale: screen px per canvas px.
    UiBatch& AddScreenCanvas(Vec2 canvasSize, int sortOrder = 0, float pixelScale = 1.f);
    /// A canvas placed in the world: canvasToWorld maps canvas pixels (y down) to world units.
    UiBatch& AddWorldCanvas(Vec2 canvasSize, const glm::mat4& canvasToWorld, std::uint32_t layer);

    RenderEnvironment environment;

    [[nodiscard]] const std::vector<CameraDesc>& cameras() const { return cameraList; }
    [[nodiscard]] const std::vector<DrawItem>& items() const { return itemList; }
    [[nodiscard]] const std::vector<glm::mat4>& bones() const { return bonePool; }
    [[nodiscard]] std::span<const CanvasDraw* const> canvases() const {
        return {canvasOrder.data(), canvasCount};
    }

private:
    CanvasDraw& NextCanvas();

    std::vector<CameraDesc> cameraList;
    std::vector<DrawItem> itemList;
    std::vector<glm::mat4> bonePool;
    std::vector<std::unique_ptr<CanvasDraw>> canvasPool;  // reused frame after frame
    std::vector<const CanvasDraw*> canvasOrder;
    std::size_t canvasCount = 0;
};

}  // namespace engine
