/*
 * Scrolls by moving the content's anchored position, with all limits worked out in the viewport's
 * local space. Bounds measures content and view there, and CalculateOffset turns them into the
 * correction that brings the content back to its edge. Drag events place the content directly,
 * while LateUpdate samples its speed during the drag and afterwards uses that speed to glide,
 * spring back or clamp. Drags, glides and SetNormalizedPosition all go through SetContentPosition,
 * which respects the enabled axes and notifies listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

namespace {
// Visible part of an overstretch: it grows ever more slowly and stays below viewSize. For 100 in a
// view of 100 it is (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::fabs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretch < 0.f ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return AsRect(transform());
}

void ScrollRect::Bounds(UiRect& cb, UiRect& vb) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    vb = v ? v->rect() : UiRect{};
    if (!c || !v) {
        cb = vb;
        return;
    }
    // Content below the view takes the direct chain of local matrices, which avoids an inverse
    // that a zero scale would break.
    glm::mat4 m = c->IsChildOf(*v)
                      ? c->MatrixRelativeTo(v)
                      : glm::inverse(v->MatrixRelativeTo(nullptr)) * c->MatrixRelativeTo(nullptr);
    std::array<Vec3, 4> corners;
    c->GetLocalCorners(corners);
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& p3 : corners) {
        Vec2 p(m * Vec4(p3, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vec2 excess = vb.size() - (hi - lo);
    Vec2 pv = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0.f) {
            // A 60 high content with pivot 1 in a view of 100 grows by 40 at the bottom only, so
            // it rests against the top edge.
            lo[a] -= excess[a] * pv[a];
            hi[a] += excess[a] * (1.f - pv[a]);
        }
    cb = UiRect::MinMax(lo, hi);
}

// Returns what must be added after moving the content by delta. With a view of 0 to 100 and
// content of 0 to 300, a delta of 20 leaves a gap at the low edge and gives -20. One edge per axis
// is enough because Bounds makes the content at least as large as the view.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    UiRect cb, vb;
    Bounds(cb, vb);
    Vec2 lo = cb.min(), hi = cb.max();
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        lo[a] += delta[a];
        hi[a] += delta[a];
        if (lo[a] > vb.min()[a] + 1e-4f)
            offset[a] = vb.min()[a] - lo[a];
        else if (hi[a] < vb.max()[a] - 1e-4f)
            offset[a] = vb.max()[a] - hi[a];
    }
    return offset;
}

Vec2 ScrollRect::Overshoot() const { return -CalculateOffset(Vec2(0.f)); }

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    UiRect cb, vb;
    Bounds(cb, vb);
    Vec2 n(0.f);
    for (int a = 0; a < 2; ++a) {
        float hidden = cb.size()[a] - vb.size()[a];
        // Content from -50 to 250 in a view from 0 to 100 hides 200, so the result is 50 / 200 =
        // 0.25.
        if (hidden > 1e-4f) n[a] = (vb.min()[a] - cb.min()[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.get();
    if (!c) return;
    UiRect cb, vb;
    Bounds(cb, vb);
    Vec2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float hidden = cb.size()[a] - vb.size()[a];
        if (hidden <= 0.f) continue;
        // n is not clamped here, so values outside 0 to 1 place the content beyond its edges.
        float newMin = vb.min()[a] - n[a] * hidden;
        pos[a] += newMin - cb.min()[a];
    }
    SetContentPosition(pos);
}

void ScrollRect::ForceUpdate() {
    if (RectTransform* c = content.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    (void)e;
    vel = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!content || !v || dragging) return;
    if (!ScreenPointToLocalPointInRectangle(*v, e.position, pointerStart)) return;
    // Start from where the press was, so the threshold travel is not lost.
    Vec2 pressLocal;
    if (ScreenPointToLocalPointInRectangle(*v, e.pressPosition, pressLocal)) pointerStart = pressLocal;
    contentStart = content->anchoredPosition();
    dragging = true;
    dragPointer = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!dragging || e.pointerId != dragPointer || !content || !v) return;
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(*v, e.position, local)) return;
    // Measured from the start of the drag rather than summed from event deltas, so limiting the
    // position in one event leaves no error in the next.
    Vec2 pos = contentStart + (local - pointerStart);
    Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    // Pins the content to its edge first; the elastic case then gives back the damped part of the
    // overstretch.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Vec2 viewSize = v->rect().size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f) pos[a] -= RubberDelta(offset[a], viewSize[a]);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer) dragging = false;
}

void ScrollRect::OnDisable() {
    dragging = false;
    vel = Vec2(0.f);
    // Keeps the first drag sample after re-enabling from measuring speed against an old position.
    hasPrev = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset(Vec2(0.f));
    if (!dragging && dt > 0.f && (offset != Vec2(0.f) || vel != Vec2(0.f))) {
        Vec2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && std::fabs(offset[a]) < 0.01f && offset[a] != 0.f) {
                pos[a] += offset[a];  // the last sub-pixel: smoothing only creeps towards it
                vel[a] = 0.f;
            } else if (movementType == MovementType::Elastic && offset[a] != 0.f) {
                float speed = vel[a];
                // Starts from the current velocity, so content that glides past an edge slows down
                // and turns back without a jump.
                pos[a] = math::SmoothDamp(pos[a], pos[a] + offset[a], speed, std::max(elasticity, 1e-3f), dt);
                if (std::fabs(speed) < 1.f) speed = 0.f;
                vel[a] = speed;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second.
                vel[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(vel[a]) < 1.f) vel[a] = 0.f;
                pos[a] += vel[a] * dt;
            } else {
                vel[a] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    if (dragging && inertia && dt > 0.f && hasPrev) {
        Vec2 now = (c->anchoredPosition() - prevPosition) / dt;
        // Smooths the sampled speed, as a single frame is noisy. A 0.02 s frame weighs 0.2, so
        // from rest a sample of 500 gives 100; frames of 0.1 s or longer replace the old value.
        vel = glm::mix(vel, now, math::Clamp01(dt * 10.f));
    }
    // Recorded without a drag as well, so the first sample of a drag spans just one frame.
    prevPosition = c->anchoredPosition();
    hasPrev = true;
}

}  // namespace engine
