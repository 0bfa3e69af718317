/*
 * Keeps a process-wide list of enabled triggers and computes the boxes they are compared by.
 * Enabling adds a trigger, while disabling or destroying removes it, so the raw pointers in the
 * list do not outlive their objects. Overlaps brings both boxes into the space of their shared
 * root canvas before comparing them.
 */
#include "engine/ui/UITrigger2D.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::vector<UITrigger2D*>& ActiveTriggers() {
    static std::vector<UITrigger2D*> r;
    return r;
}
}  // namespace

const std::vector<UITrigger2D*>& UITrigger2D::Active() { return ActiveTriggers(); }

UITrigger2D::~UITrigger2D() { std::erase(ActiveTriggers(), this); }

void UITrigger2D::OnEnable() {
    auto& r = ActiveTriggers();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void UITrigger2D::OnDisable() {
    std::erase(ActiveTriggers(), this);
    // Ends the overlaps this trigger still takes part in, as it has just left the list.
    if (auto* ui = gameObject().world().GetSubsystem<UiSystem>()) ui->ExitPairsOf(*this);
}

UiRect UITrigger2D::CanvasRect() const {
    const RectTransform* rt = AsRect(transform());
    if (!rt) return {};
    UiRect r = rt->rect();
    // Both size components must be positive, otherwise the whole rect is used.
    Vec2 s = size.x > 0.f && size.y > 0.f ? size : r.size();
    Vec2 c = r.center() + offset;
    Canvas* canvas = rt->RootCanvas();
    const Transform* root = canvas ? &canvas->transform() : nullptr;
    glm::mat4 m = root == rt ? glm::mat4(1.f) : rt->MatrixRelativeTo(root);
    Vec2 lo(INFINITY), hi(-INFINITY);
    const Vec2 corners[4] = {c - s * 0.5f,
                             {c.x - s.x * 0.5f, c.y + s.y * 0.5f},
                             c + s * 0.5f,
                             {c.x + s.x * 0.5f, c.y - s.y * 0.5f}};
    // Takes the bounds of the transformed corners: a 10 by 10 box rotated by 45 degrees gives one
    // about 14.1 wide.
    for (const Vec2& p2 : corners) {
        Vec2 p(m * Vec4(p2, 0.f, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
        return {};
    return UiRect::MinMax(lo, hi);
}

bool UITrigger2D::Overlaps(const UITrigger2D& other) const {
    const RectTransform* a = AsRect(transform());
    const RectTransform* b = AsRect(other.transform());
    // Two elements without a canvas would compare equal, hence the final null check.
    if (!a || !b || a->RootCanvas() != b->RootCanvas() || !a->RootCanvas()) return false;
    return CanvasRect().Overlaps(other.CanvasRect());
}

}  // namespace engine
