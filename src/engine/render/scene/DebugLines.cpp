/*
 * Queues world-space segments and turns them into flat quads on a screen canvas when the
 * RenderScene runs the overlay callback. Shapes are broken down into Line calls; Draw then
 * projects, clips and widens each segment and empties the queue. The callback captures a bare this
 * pointer, which is why the destructor must unregister it and the object cannot be copied.
 */
#include "engine/render/scene/DebugLines.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderScene.h"

namespace engine {

namespace {
// Below the interface's canvases, whatever order the game gives them.
constexpr int kSortOrder = -1000000;
}  // namespace

DebugLines::DebugLines(World& w) : world(w) {
    overlay = RenderScene::For(world).AddOverlay([this](DrawList& frame) { Draw(frame); });
}

DebugLines::~DebugLines() {
    // The world may be tearing down with its RenderScene already gone.
    if (RenderScene* scene = RenderScene::Find(world)) scene->RemoveOverlay(overlay);
}

void DebugLines::Line(const Vec3& a, const Vec3& b, const Vec4& color) {
    segments.push_back({a, b, ToColor32(color)});
}

void DebugLines::Box(const glm::mat4& m, const Vec3& centre, const Vec3& size, const Vec4& color) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 (binary 101) is the +x, -y, +z
        // corner.
        const Vec3 corner =
            centre + size * Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        c[i] = Vec3(m * Vec4(corner, 1.f));
    }
    // An edge joins two corners whose indices differ in one bit. Starting only from the corner
    // with that bit clear visits each edge once: 8 * 3 / 2 = 12.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if ((i & bit) == 0) Line(c[i], c[i | bit], color);
}

void DebugLines::Circle(const Vec3& centre, const Vec3& u, const Vec3& v, float radius, const Vec4& color,
                        int count) {
    if (count < 3) count = 3;
    Vec3 previous = centre + u * radius;
    for (int i = 1; i <= count; ++i) {
        // The last step, i = count, is a full turn and closes the loop; 24 segments advance 15
        // degrees each.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        const Vec3 p = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
        Line(previous, p, color);
        previous = p;
    }
}

void DebugLines::Draw(DrawList& frame) {
    // Reset before the early return so DrawnCount reads 0 without a camera. The queue is emptied
    // there too, or lines would pile up until a camera appears.
    drawn = 0;
    const Camera* camera = RenderScene::For(world).MainCamera();
    if (segments.empty() || !camera) {
        segments.clear();
        return;
    }
    const Vec2 screen = Vec2(RenderScene::For(world).screenSize());
    const glm::mat4 viewProj = camera->Matrices().viewProjection;
    const Viewport& vp = camera->rect;
    UiBatch& batch = frame.AddScreenCanvas(screen, kSortOrder);
    // Clip space to canvas pixels (origin top-left, y down) inside the camera's part of the screen.
    auto toPixels = [&](const Vec4& clip) {
        const Vec2 ndc = Vec2(clip) / clip.w;
        // With a full viewport on a 1280x720 screen, ndc (0, 0.5) lands at x = 640 and y = (1 -
        // 0.75) * 720 = 180.
        return Vec2((vp.x + (ndc.x * 0.5f + 0.5f) * vp.width) * screen.x,
                    (1.f - (vp.y + (ndc.y * 0.5f + 0.5f) * vp.height)) * screen.y);
    };
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float half = thickness * 0.5f;
    for (const Segment& s : segments) {
        Vec4 a = viewProj * Vec4(s.a, 1.f), b = viewProj * Vec4(s.b, 1.f);
        // Cut at the near plane (z = -w in GL clip space) so a point behind the camera never flips over.
        const float da = a.z + a.w, db = b.z + b.w;
        if (da < 0.f && db < 0.f) continue;
        // da and db are signed distances to the plane, and at most one is negative here. With da =
        // -1 and db = 3 the factor is -1 / -4 = 0.25, so a moves a quarter of the way to b.
        if (da < 0.f) a = a + (b - a) * (da / (da - db));
        if (db < 0.f) b = b + (a - b) * (db / (db - da));
        // toPixels divides by w, so ends with a zero or tiny w are dropped first.
        if (a.w <= 1e-6f || b.w <= 1e-6f) continue;
        const Vec2 pa = toPixels(a), pb = toPixels(b);
        Vec2 d = pb - pa;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A segment seen end-on has almost no length to divide by, so it takes a fixed horizontal
        // direction.
        d = length > 1e-4f ? d / length : Vec2(1.f, 0.f);
        const Vec2 n(-d.y * half, d.x * half);
        const Vec2 corners[4] = {pa + n, pb + n, pb - n, pa - n};
        batch.DrawQuad(corners, uvs, s.color, nullptr);
        ++drawn;
    }
    segments.clear();
}

}  // namespace engine
