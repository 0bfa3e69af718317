#pragma once
// A fading ribbon behind a moving object (the ball's hard shots). Points are kept in world space and
// rebuilt into a camera-facing strip every frame; they age on game time, so slow motion slows them.
#include <vector>

#include "engine/render/scene/MeshRenderer.h"

namespace engine {

class TrailRenderer final : public MeshRenderer {
    MM_COMPONENT(TrailRenderer)
public:
    TrailRenderer();
    /// A copy starts with no points and its own mesh.
    TrailRenderer(const TrailRenderer& other);

    float time = 0.35f;        // seconds a point lives
    float startWidth = 0.35f;  // at the head
    float endWidth = 0.f;      // at the tail
    Vec4 startColor{1, 1, 1, 0.9f};
    Vec4 endColor{1, 1, 1, 0.f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    /// Drops every point (a teleported ball must not draw a streak across the pitch).
    void Clear();
    [[nodiscard]] int positionCount() const { return int(points.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kLateUpdate; }

private:
    struct Point {
        Vec3 position;
        float age;
    };
    void Rebuild();
    std::vector<Point> points;  // oldest first; unlike a deque, keeps its storage from frame to frame
    bool hasHead = false;       // the last point moves with the object until it is far enough to keep
};

}  // namespace engine
