#pragma once
// View and projection matrices in the game's convention (left-handed, y up, z forward): the view
// comes from glm::lookAtLH and the projection from glm::perspectiveLH_NO / orthoLH_NO, which land
// directly in GL clip space. Nothing else in the engine converts handedness.
#include <glm/mat4x4.hpp>

#include "engine/core/MathUtil.h"

namespace engine {

struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;  // normalised, origin bottom-left (as Unity's camera rect)
};

struct CameraProjection {
    bool isOrthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the visible height, world units
    float nearClip = 0.1f;
    float farClip = 500.f;
};

namespace camera {

[[nodiscard]] glm::mat4 View(const Vec3& position, const Quat& rotation);
[[nodiscard]] glm::mat4 Projection(const CameraProjection& p, float aspect);
struct CameraMatrices {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::mat4 viewProjection{1.f};
};
[[nodiscard]] CameraMatrices Matrices(const Vec3& position, const Quat& rotation, const CameraProjection& p,
                                      float aspect);

/// Screen position in pixels (origin top-left, y down) and view depth of a world point; depth <= 0
/// means behind the camera.
[[nodiscard]] Vec3 WorldToScreen(const CameraMatrices& m, const Vec3& world, Vec2 screenSize);
/// The world point at the given view depth under a screen pixel (origin top-left).
[[nodiscard]] Vec3 ScreenToWorld(const CameraMatrices& m, const Vec2& screen, float depth, Vec2 screenSize);

/// Bounding sphere against the six planes of a view-projection (true: maybe visible).
[[nodiscard]] bool SphereInFrustum(const glm::mat4& viewProjection, const Vec3& centre, float radius);

}  // namespace camera
}  // namespace engine
