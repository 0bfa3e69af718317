/*
 * Builds a camera's view and projection matrices and uses them to map points between world and
 * screen and to cull spheres. Matrices combines the two as projection * view, so a world point is
 * multiplied from the right. The mapping functions need view, projection and their product to come
 * from the same camera, since they mix them.
 */
#include "engine/render/CameraMath.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::camera {

glm::mat4 View(const Vec3& position, const Quat& rotation) {
    // Up is rotated along with forward, so the camera's roll is kept and the two stay
    // perpendicular even when looking straight up or down.
    const Vec3 forward = rotation * math::kForward;
    const Vec3 up = rotation * math::kUp;
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 Projection(const CameraProjection& p, float aspect) {
    // Unusable inputs are replaced so the matrix stays finite: a zero, negative or NaN aspect
    // becomes 1, and a far plane at or before the near one moves to near + 1.
    const float a = aspect > 1e-6f ? aspect : 1.f;
    const float n = p.nearClip > 1e-5f ? p.nearClip : 1e-5f;
    const float f = p.farClip > n ? p.farClip : n + 1.f;
    if (p.isOrthographic) {
        const float h = p.orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
    }
    // At 180 degrees the tangent of the half angle has no finite value, and at 0 the scale would
    // divide by zero.
    const float fov = math::Clamp(p.fieldOfView, 1.f, 179.f);
    return glm::perspectiveLH_NO(fov * math::kDeg2Rad, a, n, f);
}

CameraMatrices Matrices(const Vec3& position, const Quat& rotation, const CameraProjection& p, float aspect) {
    CameraMatrices m;
    m.view = View(position, rotation);
    m.projection = Projection(p, aspect);
    m.viewProjection = m.projection * m.view;
    return m;
}

Vec3 WorldToScreen(const CameraMatrices& m, const Vec3& world, Vec2 screenSize) {
    const Vec4 clip = m.viewProjection * Vec4(world, 1.f);
    const float depth = (m.view * Vec4(world, 1.f)).z;
    // w near zero cannot be divided by, so x and y become 0 and only depth is meaningful.
    if (std::abs(clip.w) < 1e-9f) return {0, 0, depth};
    const Vec3 ndc = Vec3(clip) / clip.w;
    // NDC y points up and screen y down, hence the flip: on a 1920x1080 screen NDC (0, 0) lands on
    // (960, 540), and NDC y = 1 on row 0.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, depth};
}

Vec3 ScreenToWorld(const CameraMatrices& m, const Vec2& screen, float depth, Vec2 screenSize) {
    const glm::mat4 invProj = glm::inverse(m.projection);
    const float nx = screen.x / screenSize.x * 2.f - 1.f;
    const float ny = 1.f - screen.y / screenSize.y * 2.f;
    const Vec4 a = invProj * Vec4(nx, ny, -1.f, 1.f);
    const Vec4 b = invProj * Vec4(nx, ny, 1.f, 1.f);
    const Vec3 nearPoint = Vec3(a) / a.w, farPoint = Vec3(b) / b.w;
    // In view space the segment from the near to the far plane is straight in z for both projections.
    const float span = farPoint.z - nearPoint.z;
    // t is not clamped, so a depth outside the clip planes extrapolates along the same ray. With
    // planes at 1 and 11, depth 6 gives t = 0.5.
    const float t = std::abs(span) > 1e-12f ? (depth - nearPoint.z) / span : 0.f;
    const Vec3 viewPoint = nearPoint + (farPoint - nearPoint) * t;
    return Vec3(glm::inverse(m.view) * Vec4(viewPoint, 1.f));
}

bool SphereInFrustum(const glm::mat4& m, const Vec3& c, float r) {
    // glm stores columns, so transposing makes t[i] row i. Clip space keeps -w <= x <= w, so row 3
    // plus or minus another row gives a plane whose positive side is inside.
    const glm::mat4 t = glm::transpose(m);
    const Vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const Vec4& p : planes) {
        const float len = glm::length(Vec3(p));
        if (len < 1e-12f) continue;
        // The planes are not unit length, so dividing by len gives a true distance. At distance -2
        // a sphere of radius 1 is rejected and one of radius 3 kept.
        if ((glm::dot(Vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

}  // namespace engine::camera
