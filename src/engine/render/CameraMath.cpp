#include "engine/render/CameraMath.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::camera {

glm::mat4 View(const Vec3& position, const Quat& rotation) {
    const Vec3 forward = rotation * math::kForward;
    const Vec3 up = rotation * math::kUp;
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 Projection(const CameraProjection& p, float aspect) {
    const float a = aspect > 1e-6f ? aspect : 1.f;
    const float n = p.nearClip > 1e-5f ? p.nearClip : 1e-5f;
    const float f = p.farClip > n ? p.farClip : n + 1.f;
    if (p.isOrthographic) {
        const float h = p.orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
    }
    const float fov = math::Clamp(p.fieldOfView, 1.f, 179.f);
    return glm::perspectiveLH_NO(fov * math::kDeg2Rad, a, n, f);
}

Vec3 WorldToScreen(const glm::mat4& vp, const Vec3& world, Vec2 screenSize) {
    const Vec4 clip = vp * Vec4(world, 1.f);
    if (std::abs(clip.w) < 1e-9f) return {0, 0, 0};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, clip.w};
}

Vec3 ScreenToWorld(const glm::mat4& vp, const Vec2& screen, float depth, Vec2 screenSize, const CameraProjection& p) {
    const glm::mat4 inv = glm::inverse(vp);
    const float nx = screen.x / screenSize.x * 2.f - 1.f;
    const float ny = 1.f - screen.y / screenSize.y * 2.f;
    const Vec4 a = inv * Vec4(nx, ny, -1.f, 1.f);
    const Vec4 b = inv * Vec4(nx, ny, 1.f, 1.f);
    const Vec3 nearPoint = Vec3(a) / a.w;
    const Vec3 farPoint = Vec3(b) / b.w;
    // View depth is linear along the straight segment from the near to the far plane, for both projections.
    const float span = p.farClip - p.nearClip;
    const float t = span > 0.f ? (depth - p.nearClip) / span : 0.f;
    return nearPoint + (farPoint - nearPoint) * t;
}

bool SphereInFrustum(const glm::mat4& m, const Vec3& c, float r) {
    const glm::mat4 t = glm::transpose(m);
    const Vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const Vec4& p : planes) {
        const float len = glm::length(Vec3(p));
        if (len < 1e-12f) continue;
        if ((glm::dot(Vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

}  // namespace engine::camera
