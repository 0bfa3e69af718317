/*
 * Turns a scene camera's fields into the description used for drawing and into matrices for
 * converting between world points and pixels. Matrices combines Describe with the aspect ratio
 * from PixelSize, and both point conversions rely on that same pair, so they stay consistent with
 * each other. Enabling adds the camera to its world's RenderScene, disabling removes it.
 */
#include "engine/render/scene/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/RenderScene.h"

namespace engine {

Vec2 Camera::PixelSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    // Stands in when there is no target texture and no owner or RenderScene to ask.
    Vec2 screen(1280, 720);
    if (HasOwner())
        if (const RenderScene* scene = RenderScene::Find(gameObject().world()))
            screen = Vec2(scene->screenSize());
    // At least one pixel a side, so an empty viewport cannot make Matrices divide by zero.
    return {std::max(1.f, screen.x * rect.width), std::max(1.f, screen.y * rect.height)};
}

camera::CameraMatrices Camera::Matrices() const {
    const CameraDesc d = Describe();
    const Vec2 size = PixelSize();
    return camera::Matrices(d.position, d.rotation, d.projection, size.x / size.y);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return camera::WorldToScreen(Matrices(), world, PixelSize());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return camera::ScreenToWorld(Matrices(), Vec2(screen), screen.z, PixelSize());
}

CameraDesc Camera::Describe() const {
    CameraDesc d;
    if (HasOwner()) {
        d.position = transform().position();
        d.rotation = transform().rotation();
    }
    d.projection.isOrthographic = orthographic;
    d.projection.fieldOfView = fieldOfView;
    d.projection.orthographicSize = orthographicSize;
    d.projection.nearClip = nearClipPlane;
    d.projection.farClip = farClipPlane;
    d.clearColor = backgroundColor;
    d.clearsColor = clearFlags == CameraClear::SolidColor;
    d.clearsDepth = clearFlags != CameraClear::Nothing;
    // Kept as whole thousandths: 0.5 becomes 500, while 0.0004 truncates to 0 and ties with a
    // depth of 0.
    d.depth = static_cast<int>(depth * 1000.f);
    d.cullingMask = cullingMask;
    d.viewport = rect;
    d.target = targetTexture.get();
    return d;
}

void Camera::OnEnable() { RenderScene::For(gameObject().world()).Add(*this); }
void Camera::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject().world())) s->Remove(*this);
}
void Camera::OnDestroy() { OnDisable(); }

}  // namespace engine
