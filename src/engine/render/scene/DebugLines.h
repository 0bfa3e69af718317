#pragma once
// Lines in the world drawn over the frame from the main camera: outlines of shapes, paths, aims. They
// are added during a frame, drawn by the next RenderScene::Collect as a screen canvas beneath the
// interface (no depth test: always in front of the scene), then forgotten. Keeps its arrays between
// frames: no allocation in the steady state.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderScene;

class DebugLines {
public:
    /// Draws through the world's RenderScene until destroyed.
    explicit DebugLines(World& world);
    ~DebugLines();
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    void Line(const Vec3& a, const Vec3& b, const Vec4& color);
    /// The twelve edges of a box of that size centred at centre in a local space placed by localToWorld.
    void Box(const glm::mat4& localToWorld, const Vec3& centre, const Vec3& size, const Vec4& color);
    /// A circle around centre in the plane of the unit axes u and v.
    void Circle(const Vec3& centre, const Vec3& u, const Vec3& v, float radius, const Vec4& color,
                int segments = 24);

    /// Lines waiting for the next draw.
    [[nodiscard]] std::size_t Count() const { return segments.size(); }
    /// Lines the last draw put on screen (after clipping to the camera).
    [[nodiscard]] std::size_t DrawnCount() const { return drawn; }
    float thickness = 2.f;  // screen pixels

private:
    struct Segment {
        Vec3 a, b;
        Color32 color;
    };
    void Draw(DrawList& frame);

    World& world;
    int overlay = 0;
    std::vector<Segment> segments;
    std::size_t drawn = 0;
};

}  // namespace engine
