#pragma once
// A camera on a scene object: looks along its transform's forward (+z) with +y up. Screen points
// here are pixels with the origin at the top-left corner and y down (as pointer events arrive).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/CameraMath.h"
#include "engine/render/DrawList.h"

namespace engine {

enum class CameraClear : std::uint8_t { SolidColor, DepthOnly, Nothing };

class Camera final : public Component {
    MM_COMPONENT(Camera)
public:
    float fieldOfView = 60.f;  // vertical, degrees; may change every frame
    bool orthographic = false;
    float orthographicSize = 5.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Vec4 backgroundColor{0.45f, 0.7f, 0.95f, 1.f};
    CameraClear clearFlags = CameraClear::SolidColor;
    float depth = 0.f;  // lower draws first
    std::uint32_t cullingMask = kAllLayers;
    Viewport rect;                                 // normalised, origin bottom-left
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    /// Pixel size of what this camera draws into (its target, or the screen's viewport part).
    [[nodiscard]] Vec2 PixelSize() const;
    [[nodiscard]] camera::CameraMatrices Matrices() const;
    /// Pixels (top-left origin, y down) and view depth in z.
    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// screen.xy in pixels (top-left origin), screen.z the view depth in world units.
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    [[nodiscard]] CameraDesc Describe() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] std::uint32_t Hooks() const override { return 0; }
};

}  // namespace engine
