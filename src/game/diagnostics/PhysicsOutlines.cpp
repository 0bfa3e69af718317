/*
 * Turns each active collider into debug lines in world space, coloured by whether it is a trigger.
 * Boxes go straight to the line drawer with their matrix, while spheres and capsules first have
 * their scale reduced to a single radius, so that they stay round under uneven scaling.
 */
#include "game/diagnostics/PhysicsOutlines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

using engine::Vec3;

// The lengths of the matrix's first three columns are the scales of the local axes: scales of 1, 2
// and 3 give 3, so a sphere of radius 0.5 is drawn with radius 1.5.
float LargestScale(const glm::mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

/// Three great circles: enough to read a sphere's size and place from any side.
void Sphere(engine::DebugLines& lines, const Vec3& c, float r, const engine::Vec4& color) {
    lines.Circle(c, Vec3(1, 0, 0), Vec3(0, 1, 0), r, color);
    lines.Circle(c, Vec3(0, 1, 0), Vec3(0, 0, 1), r, color);
    lines.Circle(c, Vec3(1, 0, 0), Vec3(0, 0, 1), r, color);
}

void Capsule(engine::DebugLines& lines, const engine::CapsuleCollider& capsule, const glm::mat4& m,
             const engine::Vec4& color) {
    // Clamped because the value indexes a vector and the matrix columns.
    const int axis = std::clamp(capsule.direction(), 0, 2);
    Vec3 along(0.f);
    along[axis] = 1.f;
    // The 0 in the fourth place leaves translation out, as this is a direction; the centre below
    // uses 1 to include it.
    const Vec3 worldAxis = Vec3(m * engine::Vec4(along, 0.f));
    const float axisScale = glm::length(worldAxis);
    // A collapsed axis has no direction, and dividing by its length would give invalid points.
    if (axisScale < 1e-6f) return;
    const Vec3 a = worldAxis / axisScale;
    // The radius follows the larger of the two other scales, as the physics shape does.
    float radiusScale = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) radiusScale = std::max(radiusScale, glm::length(Vec3(m[i])));
    const float r = capsule.radius() * radiusScale;
    // Height includes both caps, so the radius comes off each half: height 2 and radius 0.5 at
    // scale 1 give 0.5 from the centre to each cap's centre. A capsule shorter than its diameter
    // gives 0 and is drawn as a sphere.
    const float halfSpan = std::max(capsule.height() * axisScale * 0.5f - r, 0.f);
    const Vec3 centre = Vec3(m * engine::Vec4(capsule.center(), 1.f));
    // Any vector across the axis will do, but crossing with a nearly parallel one would give
    // almost zero length to normalize. An axis close to vertical is therefore crossed with X
    // instead of Y.
    const Vec3 u = std::abs(a.y) < 0.9f ? glm::normalize(glm::cross(a, Vec3(0, 1, 0)))
                                        : glm::normalize(glm::cross(a, Vec3(1, 0, 0)));
    const Vec3 v = glm::cross(a, u);
    const Vec3 top = centre + a * halfSpan, bottom = centre - a * halfSpan;
    lines.Circle(top, u, v, r, color, 16);
    lines.Circle(bottom, u, v, r, color, 16);
    for (const Vec3& side : {u, -u, v, -v}) lines.Line(top + side * r, bottom + side * r, color);
    // The caps' domes: half circles over each end, in two planes.
    constexpr int kArc = 8;
    for (const Vec3& w : {u, v})
        for (float end : {1.f, -1.f}) {
            const Vec3 base = end > 0.f ? top : bottom;
            Vec3 previous = base + w * r;
            for (int i = 1; i <= kArc; ++i) {
                // The angle runs from 0 to half a turn, taking the arc from +w over the cap to -w;
                // end flips the bulge so that the bottom dome points away from the top one.
                const float t = 3.14159265f * static_cast<float>(i) / kArc;
                const Vec3 p = base + (w * std::cos(t) + a * (end * std::sin(t))) * r;
                lines.Line(previous, p, color);
                previous = p;
            }
        }
}

}  // namespace

int AddPhysicsOutlines(const engine::World& world, engine::DebugLines& lines) {
    int count = 0;
    for (engine::Collider* c : world.FindObjectsOfType<engine::Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        const engine::Vec4& color = c->isTrigger() ? kTriggerOutline : kSolidOutline;
        const glm::mat4 m = c->transform().localToWorldMatrix();
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
            lines.Box(m, box->center(), box->size(), color);
        } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
            Sphere(lines, Vec3(m * engine::Vec4(sphere->center(), 1.f)), sphere->radius() * LargestScale(m),
                   color);
        } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c)) {
            Capsule(lines, *capsule, m, color);
        } else {
            // Other collider types are neither drawn nor counted.
            continue;
        }
        ++count;
    }
    return count;
}

}  // namespace game
