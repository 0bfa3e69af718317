/*
 * Maps screen points into element rectangles and finds the graphic that receives a pointer. A
 * canvas in world space is tested with a camera ray, others by inverting the element's matrix in
 * 2D, and both entry points share these two solvers. RaycastCanvas walks the hierarchy depth
 * first, handing group state down and replacing the hit found so far, so the last match in the
 * walk wins.
 */
#include "engine/ui/UiRaycast.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {

// Solves screen = o + local.x * a + local.y * b by Cramer's rule. With a = (2,0), b = (0,2), o =
// (100,50) and screen = (110,70), det is 4, d is (10,20) and local is (5,10).
bool SolveOverlay(const glm::mat4& m, Vec2 screen, Vec2& local) {
    Vec2 a(m[0]), b(m[1]), o(m[3]);
    float det = a.x * b.y - a.y * b.x;
    // Written as a negated test so that a NaN determinant fails too.
    if (!(std::fabs(det) > 1e-12f)) return false;
    Vec2 d = screen - o;
    local = Vec2((d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool SolveRay(const RectTransform& rt, Vec3 origin, Vec3 dir, Vec2& local, float& distance) {
    glm::mat4 m = rt.MatrixRelativeTo(nullptr);
    Vec3 n = glm::cross(Vec3(m[0]), Vec3(m[1]));
    float denom = glm::dot(dir, n);
    if (!(std::fabs(denom) > 1e-12f)) return false;
    // n is not normalised: its length cancels in this division, so t counts lengths of dir. A
    // negative t means the plane is behind the ray's origin.
    float t = glm::dot(Vec3(m[3]) - origin, n) / denom;
    if (!(t >= 0.f)) return false;
    distance = t;
    return rt.WorldToLocal(origin + dir * t, local);
}

struct Walker {
    Vec2 screen;
    bool isWorld = false;
    Vec3 rayOrigin{0.f}, rayDir{0.f};
    UiRaycastHit best;

    bool ToLocal(const RectTransform& rt, Vec2& local, float& dist) const {
        if (!isWorld) return SolveOverlay(rt.MatrixRelativeTo(nullptr), screen, local);
        return SolveRay(rt, rayOrigin, rayDir, local, dist);
    }

    void Visit(const Transform& t, const CanvasGroup::State& parentGroup, const Canvas& canvas) {
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
        CanvasGroup::State g = CanvasGroup::Apply(t, parentGroup);
        const RectTransform* rt = AsRect(t);
        if (rt) {
            Vec2 local;
            float dist = 0.f;
            bool inside = false;
            bool solved = false;
            // Solves at most once per object, and only when a mask or a graphic asks; a failure is
            // remembered as well.
            auto solve = [&] {
                if (!solved) inside = ToLocal(*rt, local, dist);
                solved = true;
                return inside;
            };
            bool isMask = false;
            // Masks are looked for first because one may come after the object's graphic in the
            // component list.
            for (const auto& c : go.Components()) {
                if (!c->IsEnabled() || c->IsPendingDestroy()) continue;
                if (UiRolesOf(*c) & kRoleMask) isMask = true;
            }
            if (isMask && !(solve() && rt->rect().Contains(local))) return;  // children are clipped too
            // Without blocksRaycasts only this object's own graphics are passed over; the children
            // are still visited with g.
            if (g.blocksRaycasts)
                for (const auto& c : go.Components()) {
                    if (!(UiRolesOf(*c) & kRoleGraphic)) continue;
                    auto* gr = static_cast<const Graphic*>(c.get());
                    if (!gr->IsEnabled() || gr->IsPendingDestroy() || !gr->raycastTarget) continue;
                    if (solve() && gr->RaycastLocal(local)) {
                        // Overwrites a hit on an ancestor or an earlier sibling, since those are
                        // visited first.
                        best = UiRaycastHit{const_cast<GameObject*>(&go), &canvas, dist};
                        break;
                    }
                }
        }
        for (const Transform* child : t.Children()) Visit(*child, g, canvas);
    }
};

}  // namespace

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, Vec2& local) {
    const Canvas* c = rt.RootCanvas();
    if (!c) return false;
    if (c->renderMode == RenderMode::ScreenSpaceOverlay)
        return SolveOverlay(rt.MatrixRelativeTo(nullptr), screen, local);
    Vec3 o, d;
    float dist = 0.f;
    if (!c->screenPointToRay || !c->screenPointToRay(screen, o, d)) return false;
    return SolveRay(rt, o, d, local, dist);
}

UiRaycastHit RaycastCanvas(const Canvas& canvas, Vec2 screen) {
    Walker w;
    w.screen = screen;
    if (canvas.renderMode == RenderMode::WorldSpace) {
        if (!canvas.screenPointToRay || !canvas.screenPointToRay(screen, w.rayOrigin, w.rayDir)) return {};
        w.isWorld = true;
    }
    // Groups above the canvas object still count.
    const Transform* parent = canvas.transform().parent();
    CanvasGroup::State above = parent ? CanvasGroup::Effective(*parent) : CanvasGroup::State{};
    w.Visit(canvas.transform(), above, canvas);
    return w.best;
}

}  // namespace engine
