#pragma once
// Screen points against interface elements: which element is on top under a point, and where a
// screen point falls in an element's local rectangle (screen and world canvases alike).
#include "engine/ui/Canvas.h"

namespace engine {

class GameObject;

/// Local point of a screen point (pixels, y up) in rt's plane. False when rt has no canvas, is
/// flat (zero scale), or is on a world canvas whose camera does not see that point.
[[nodiscard]] bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, Vec2& local);
/// Screen point (pixels) of a world point of a screen canvas: its x and y.
[[nodiscard]] inline Vec2 WorldToScreenPoint(const Vec3& world) { return Vec2(world); }

struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    const Canvas* canvas = nullptr;
    float distance = 0.f;  // along the camera ray, world canvases only
};

/// The top-most raycast-target graphic under a screen point in one root canvas: inactive objects,
/// disabled graphics, subtrees of groups that do not block raycasts and points outside masks skipped.
[[nodiscard]] UiRaycastHit RaycastCanvas(const Canvas& canvas, Vec2 screen);

}  // namespace engine
