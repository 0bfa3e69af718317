/*
 * Records where an object has been and draws the path as a ribbon whose width and colour change
 * from head to tail. LateUpdate ages the points, removes expired ones, lays or moves the newest
 * and then, if the presentation is observed, has Rebuild write two vertices per point. hasHead
 * links one frame to the next: it marks the last point as provisional, to be replaced by the next
 * position.
 */
#include "engine/render/scene/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/EffectMaterial.h"
#include "engine/render/scene/RenderScene.h"

namespace engine {
TrailRenderer::TrailRenderer() {
    mesh = std::make_shared<Mesh>("Trail");
    sharedMaterial = EffectMaterial("Trail");
}

TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : MeshRenderer(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      startColor(o.startColor),
      endColor(o.endColor),
      minVertexDistance(o.minVertexDistance),
      emitting(o.emitting) {
    mesh = std::make_shared<Mesh>("Trail");
}

void TrailRenderer::OnEnable() {
    MeshRenderer::OnEnable();
    // Points from before a disable would otherwise be joined to the new position by one long
    // segment.
    Clear();
}

void TrailRenderer::Clear() {
    points.clear();
    hasHead = false;
    if (mesh) {
        mesh->vertices.clear();
        mesh->indices.clear();
        mesh->MarkChanged();
    }
}

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime();
    for (Point& p : points) p.age += dt;
    size_t expired = 0;
    while (expired < points.size() && points[expired].age >= time) ++expired;
    // Points are in order of age, so the expired ones form a run at the front and go in one erase.
    points.erase(points.begin(), points.begin() + std::ptrdiff_t(expired));
    if (emitting) {
        // The head follows the object between points; the distance to the next point is counted
        // from the last point laid down, so a slow object still lays a trail.
        if (hasHead && !points.empty()) points.pop_back();
        const Vec3 here = transform().position();
        const float moved = points.empty() ? minVertexDistance : glm::distance(points.back().position, here);
        // With a minimum of 0.1 and 0.04 of movement a frame, the points at 0.04 and 0.08 are
        // provisional and the one at 0.12 is kept. The first point counts as having moved the full
        // minimum, so it is kept at once.
        hasHead = moved < minVertexDistance;
        if (moved > 1e-4f)
            points.push_back({here, 0.f});  // a resting object adds no point on top of its last one
        else
            hasHead = false;
    } else {
        hasHead = false;
    }
    if (Presentation::IsObserved()) Rebuild();  // the points above are state; the strip is only drawn
}

void TrailRenderer::Rebuild() {
    if (!mesh) mesh = std::make_shared<Mesh>("Trail");
    mesh->vertices.clear();
    mesh->indices.clear();
    // Fewer than two points make no segment; the test also keeps n - 1 and time from being zero
    // divisors below.
    if (points.size() >= 2 && time > 0.f) {
        Vec3 eye = points.back().position + Vec3(0, 10, 0);
        if (RenderScene* scene = RenderScene::Find(gameObject().world()))
            if (Camera* cam = scene->MainCamera()) eye = cam->transform().position();
        const Transform& t = transform();
        const size_t n = points.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec3 prev = points[i == 0 ? 0 : i - 1].position;
            const Vec3 next = points[i + 1 < n ? i + 1 : n - 1].position;
            Vec3 along = next - prev;
            Vec3 toEye = eye - points[i].position;
            Vec3 side = glm::cross(along, toEye);
            float len = glm::length(side);
            // The cross product vanishes when the neighbours coincide or the path runs straight at
            // the eye, so a fixed side replaces a division by zero.
            side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
            // 0 at the tail, 1 at the head
            float life = math::Clamp01(1.f - points[i].age / time);
            float width = math::LerpUnclamped(endWidth, startWidth, life);
            Vec4 c = endColor + (startColor - endColor) * life;
            Color32 col = ToColor32(c);
            float v = float(i) / float(n - 1);
            Vertex a, b;
            a.position = t.InverseTransformPoint(points[i].position + side * (width * 0.5f));
            b.position = t.InverseTransformPoint(points[i].position - side * (width * 0.5f));
            a.uv = {0, v};
            b.uv = {1, v};
            a.color = b.color = col;
            mesh->vertices.push_back(a);
            mesh->vertices.push_back(b);
            if (i + 1 < n) {
                // Point i owns vertices 2i and 2i + 1, so segment 1 uses vertices 2 to 5.
                uint32_t k = uint32_t(i * 2);
                mesh->indices.insert(mesh->indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
            }
        }
    }
    mesh->MarkChanged();
}

}  // namespace engine
