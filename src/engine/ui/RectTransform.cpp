/*
 * Solves a rectangle's size and local position on demand from its anchors and its parent's
 * rectangle. Resolve solves the parent rect first, then SolveAgainst returns early if the parent,
 * the parent's stamp and the local position are as last solved. Setters resolve, compare, write
 * and end in Changed, which solves again at once. The corner, matrix and hit-test methods build on
 * the solved values.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// One counter for all rects, so no two solves hand out the same stamp. It starts at 1 because 0
// stands for a parent that is not a rect.
uint64_t gNextStamp = 1;
uint64_t gWrites = 0;

glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), t.localPosition());
    m *= glm::mat4_cast(t.localRotation());
    return glm::scale(m, t.localScale());
}
}  // namespace

RectTransform* AsRect(Transform& t) {
    return t.IsRectTransform() ? static_cast<RectTransform*>(&t) : nullptr;
}
const RectTransform* AsRect(const Transform& t) {
    return t.IsRectTransform() ? static_cast<const RectTransform*>(&t) : nullptr;
}

// The solved state keeps its defaults, so the copy is solved afresh on first use. cachedLocal is
// carried over because a local position that differs from it counts as an outside move and would
// overwrite anchored.
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      aMin(o.aMin),
      aMax(o.aMax),
      pivotV(o.pivotV),
      delta(o.delta),
      anchored(o.anchored),
      cachedLocal(o.cachedLocal) {}

void RectTransform::Resolve() const {
    const Transform* p = parent();
    const RectTransform* prt = p ? AsRect(*p) : nullptr;
    if (prt) prt->Resolve();
    SolveAgainst(p, prt);
}

void RectTransform::SolveAgainst(const Transform* p, const RectTransform* prt) const {
    UiRect pr;
    uint64_t ps = 0;
    if (prt) {
        pr = prt->SolvedRect();
        ps = prt->stamp;
    }
    Vec2 lp(localPosition());
    if (isSolved && p == solvedParent && ps == solvedParentStamp && lp == cachedLocal) return;

    auto* self = const_cast<RectTransform*>(this);
    Vec2 ref = pr.min() + pr.size() * (aMin + (aMax - aMin) * pivotV);
    // With the anchor point at (50, 50), an object moved to (60, 50) gets anchored (10, 0), so
    // target below equals lp again.
    if (lp != cachedLocal)
        self->anchored = lp - ref;  // moved through the Transform (or re-parented in place)
    Vec2 newSize = pr.size() * (aMax - aMin) + delta;
    UiRect before{-pivotV.x * solvedSize.x, -pivotV.y * solvedSize.y, solvedSize.x, solvedSize.y};
    solvedSize = newSize;
    UiRect after{-pivotV.x * newSize.x, -pivotV.y * newSize.y, newSize.x, newSize.y};
    // Children compare this stamp: a fixed-size rect whose parent was resized keeps it and spares
    // them a new solve. After Changed it is renewed even at equal size, since a new pivot shifts
    // the rectangle the children are placed in.
    if (!isSolved || !(before == after)) stamp = gNextStamp++;
    anchorPoint = ref;
    solvedParent = p;
    solvedParentStamp = ps;
    isSolved = true;
    Vec2 target = ref + anchored;
    if (target != lp) self->SetLocalPosition(Vec3(target, localPosition().z));
    cachedLocal = Vec2(localPosition());
}

uint64_t RectTransform::WriteCount() { return gWrites; }

void RectTransform::Changed() {
    ++gWrites;
    isSolved = false;
    Resolve();
}

Vec2 RectTransform::anchoredPosition() const {
    Resolve();
    return anchored;
}

Vec3 RectTransform::anchoredPosition3D() const { return Vec3(anchoredPosition(), localPosition().z); }

void RectTransform::SetAnchorMin(Vec2 v) {
    Resolve();
    if (v == aMin) return;
    aMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Resolve();
    if (v == aMax) return;
    aMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Resolve();
    if (min == aMin && max == aMax) return;
    aMin = min;
    aMax = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 v) {
    Resolve();
    if (v == pivotV) return;
    pivotV = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Resolve();
    if (v == delta) return;
    delta = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Takes in a pending outside move first. Otherwise the solve inside Changed would still find
    // lp different from cachedLocal and replace the new value.
    Resolve();
    if (v == anchored) return;
    anchored = v;
    Changed();
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    SetAnchoredPosition(Vec2(v));
    Vec3 lp = localPosition();
    if (lp.z != v.z) {
        SetLocalPosition(Vec3(lp.x, lp.y, v.z));
        cachedLocal = Vec2(localPosition());
    }
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    Resolve();
    Vec2 newDelta(-(left + right), -(bottom + top));
    // With pivot 0.5, left 10 and right 30 in a parent 200 wide, delta is -40 and anchored -10:
    // the width is 160 and the centre sits at 90, so the edges fall at 10 and 170.
    Vec2 newAnchored(left * (1.f - pivotV.x) - right * pivotV.x, bottom * (1.f - pivotV.y) - top * pivotV.y);
    if (aMin == Vec2(0.f) && aMax == Vec2(1.f) && delta == newDelta && anchored == newAnchored) return;
    aMin = Vec2(0.f);
    aMax = Vec2(1.f);
    delta = newDelta;
    anchored = newAnchored;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Resolve();
    const Transform* p = parent();
    const RectTransform* prt = p ? AsRect(*p) : nullptr;
    Vec2 ps = prt ? prt->rect().size() : Vec2(0.f);
    int a = axis == 0 ? 0 : 1;
    // In a parent 200 wide with anchors 0.25 and 0.75 the anchors span 100, so a size of 150 needs
    // a delta of 50. Without a parent rect the delta is the size itself.
    float d = size - ps[a] * (aMax[a] - aMin[a]);
    if (d == delta[a]) return;
    delta[a] = d;
    Changed();
}

UiRect RectTransform::rect() const {
    Resolve();
    return SolvedRect();
}

void RectTransform::GetLocalCorners(std::array<Vec3, 4>& out) const {
    UiRect r = rect();
    out[0] = Vec3(r.x, r.y, 0.f);
    out[1] = Vec3(r.x, r.y + r.height, 0.f);
    out[2] = Vec3(r.x + r.width, r.y + r.height, 0.f);
    out[3] = Vec3(r.x + r.width, r.y, 0.f);
}

void RectTransform::GetWorldCorners(std::array<Vec3, 4>& out) const {
    GetLocalCorners(out);
    glm::mat4 m = MatrixRelativeTo(nullptr);
    for (Vec3& c : out) c = Vec3(m * Vec4(c, 1.f));
}

// If ancestor is not above this transform, the walk runs to the root and the result is the world
// matrix.
glm::mat4 RectTransform::MatrixRelativeTo(const Transform* ancestor) const {
    Resolve();
    glm::mat4 m(1.f);
    for (const Transform* t = this; t && t != ancestor; t = t->parent()) m = LocalMatrix(*t) * m;
    return m;
}

UiRect RectTransform::RectInCanvas() const {
    Canvas* c = RootCanvas();
    const Transform* root = c ? &c->transform() : nullptr;
    // The root's own placement on screen or in the world is not part of canvas space.
    glm::mat4 m = root == this ? glm::mat4(1.f) : MatrixRelativeTo(root);
    std::array<Vec3, 4> corners;
    GetLocalCorners(corners);
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& c3 : corners) {
        Vec2 p(m * Vec4(c3, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::MinMax(lo, hi);
}

bool RectTransform::WorldToLocal(Vec3 world, Vec2& local) const {
    glm::mat4 m = MatrixRelativeTo(nullptr);
    Vec3 c0(m[0]), c1(m[1]), o(m[3]);
    Vec3 d = world - o;
    // Least-squares solve for x and y in d = x * c0 + y * c1, which drops any distance off the
    // plane and needs no matrix inverse. With both axes of length 2 and d = (4, 6, 0), det is 16
    // and local is (2, 3).
    float a = glm::dot(c0, c0), b = glm::dot(c0, c1), c = glm::dot(c1, c1);
    float det = a * c - b * b;
    // Written as a negated comparison so that a NaN determinant is rejected too.
    if (!(std::fabs(det) > 1e-12f)) return false;
    float p = glm::dot(c0, d), q = glm::dot(c1, d);
    local = Vec2((c * p - b * q) / det, (a * q - b * p) / det);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas, so with nested canvases the outermost wins.
    for (const Transform* t = this; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
