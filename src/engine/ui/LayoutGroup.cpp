#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
thread_local std::vector<RectTransform*> tChildren;

float Pad(const RectOffset& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }
float Lead(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }
/// Fraction of free space before the content along an axis (x from the left, y from the top).
float Align(TextAnchor a, int axis) { return axis == 0 ? AnchorX(a) : 1.f - AnchorY(a); }
}  // namespace

// [SECTION] shared

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* t : transform().Children()) {
        GameObject& o = t->gameObject();
        if (!o.activeSelf() || o.IsPendingDestroy()) continue;
        RectTransform* rt = AsRect(*t);
        if (!rt) continue;
        if (auto* le = FirstWithRole<LayoutElement>(o, kRoleLayoutElement); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
}

float LayoutGroup::ChildPreferred(const RectTransform& child, int axis) {
    const GameObject& o = child.gameObject();
    if (auto* le = o.GetComponent<LayoutElement>(); le && le->IsEnabled()) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0.f) return v;
    }
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->IsEnabled()) return g->PreferredSize()[axis];
    if (auto* t = o.GetComponent<Text>(); t && t->IsEnabled()) return axis == 0 ? t->PreferredWidth() : t->PreferredHeight();
    if (auto* im = o.GetComponent<Image>(); im && im->IsEnabled()) return im->sprite.pixelSize[axis];
    return 0.f;
}

float LayoutGroup::ChildFlexible(const RectTransform& child, int axis) {
    if (auto* le = child.gameObject().GetComponent<LayoutElement>(); le && le->IsEnabled()) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        return v > 0.f ? v : 0.f;
    }
    return 0.f;
}

void LayoutGroup::Place(RectTransform& child, const RectTransform& parent, float x, float yFromTop, Vec2 size) {
    (void)parent;
    if (child.anchorMin() != Vec2(0.f, 1.f) || child.anchorMax() != Vec2(0.f, 1.f))
        child.SetAnchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));
    child.SetSizeDelta(size);
    Vec2 pv = child.pivot();
    child.SetAnchoredPosition(Vec2(x + pv.x * size.x, -(yFromTop + (1.f - pv.y) * size.y)));
}

// [SECTION] rows and columns

void HorizontalOrVerticalLayoutGroup::CalculateLayout() {
    int a = MainAxis(), c = 1 - a;
    bool controlMain = a == 0 ? childControlWidth : childControlHeight;
    bool controlCross = a == 0 ? childControlHeight : childControlWidth;
    CollectChildren(tChildren);
    float main = 0.f, cross = 0.f;
    for (RectTransform* ch : tChildren) {
        main += controlMain ? ChildPreferred(*ch, a) : ch->rect().size()[a];
        cross = std::max(cross, controlCross ? ChildPreferred(*ch, c) : ch->rect().size()[c]);
    }
    if (!tChildren.empty()) main += spacing * float(tChildren.size() - 1);
    preferred[a] = main + Pad(padding, a);
    preferred[c] = cross + Pad(padding, c);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* self = AsRect(transform());
    if (!self) return;
    int a = MainAxis(), c = 1 - a;
    bool controlMain = a == 0 ? childControlWidth : childControlHeight;
    bool controlCross = a == 0 ? childControlHeight : childControlWidth;
    bool expandMain = a == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = a == 0 ? childForceExpandHeight : childForceExpandWidth;
    CollectChildren(tChildren);
    if (reverseArrangement) std::reverse(tChildren.begin(), tChildren.end());
    size_t n = tChildren.size();
    if (n == 0) return;
    Vec2 inner = self->rect().size() - Vec2(Pad(padding, 0), Pad(padding, 1));

    thread_local std::vector<float> sizes, flex;
    sizes.assign(n, 0.f);
    flex.assign(n, 0.f);
    float total = spacing * float(n - 1), flexTotal = 0.f;
    for (size_t i = 0; i < n; ++i) {
        sizes[i] = controlMain ? ChildPreferred(*tChildren[i], a) : tChildren[i]->rect().size()[a];
        flex[i] = expandMain ? std::max(1.f, ChildFlexible(*tChildren[i], a)) : ChildFlexible(*tChildren[i], a);
        total += sizes[i];
        flexTotal += flex[i];
    }
    float extra = inner[a] - total;
    float pos = Lead(padding, a);
    std::vector<float>& slots = flex;  // reused: slot length per child
    bool spread = extra > 0.f && flexTotal > 0.f;
    for (size_t i = 0; i < n; ++i) {
        float share = spread ? extra * flex[i] / flexTotal : 0.f;
        if (controlMain) {
            sizes[i] += share;
            slots[i] = sizes[i];
        } else {
            slots[i] = sizes[i] + share;
        }
    }
    if (!spread && extra > 0.f) pos += extra * Align(childAlignment, a);

    for (size_t i = 0; i < n; ++i) {
        RectTransform& ch = *tChildren[i];
        float crossSize = controlCross ? (expandCross ? inner[c] : ChildPreferred(ch, c)) : ch.rect().size()[c];
        float crossPos = Lead(padding, c) + (inner[c] - crossSize) * Align(childAlignment, c);
        float mainPos = pos + (slots[i] - sizes[i]) * Align(childAlignment, a);
        Vec2 size = a == 0 ? Vec2(sizes[i], crossSize) : Vec2(crossSize, sizes[i]);
        if (a == 0)
            Place(ch, *self, mainPos, crossPos, size);
        else
            Place(ch, *self, crossPos, mainPos, size);
        pos += slots[i] + spacing;
    }
}

// [SECTION] grid

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    const RectTransform* self = AsRect(transform());
    float innerW = self ? self->rect().width - Pad(padding, 0) : 0.f;
    float innerH = self ? self->rect().height - Pad(padding, 1) : 0.f;
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = k; break;
        case Constraint::FixedRowCount: columns = std::max(1, (count + k - 1) / k); break;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal)
                columns = std::max(1, int(std::floor((innerW + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
            else {
                int r = std::max(1, int(std::floor((innerH + spacing.y + 1e-3f) / (cellSize.y + spacing.y))));
                columns = std::max(1, (count + r - 1) / r);
            }
            break;
    }
    if (count > 0) columns = std::min(columns, count);
    rows = count > 0 ? (count + columns - 1) / columns : 0;
    if (constraint == Constraint::FixedRowCount) rows = std::min(rows, k);
}

void GridLayoutGroup::CalculateLayout() {
    CollectChildren(tChildren);
    int cols = 0, rows = 0;
    GridShape(int(tChildren.size()), cols, rows);
    preferred.x = Pad(padding, 0) + float(cols) * cellSize.x + float(std::max(0, cols - 1)) * spacing.x;
    preferred.y = Pad(padding, 1) + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* self = AsRect(transform());
    if (!self) return;
    CollectChildren(tChildren);
    int n = int(tChildren.size());
    if (n == 0) return;
    int cols = 0, rows = 0;
    GridShape(n, cols, rows);
    Vec2 block(float(cols) * cellSize.x + float(cols - 1) * spacing.x, float(rows) * cellSize.y + float(rows - 1) * spacing.y);
    Vec2 inner = self->rect().size() - Vec2(Pad(padding, 0), Pad(padding, 1));
    float x0 = padding.left + (inner.x - block.x) * Align(childAlignment, 0);
    float y0 = padding.top + (inner.y - block.y) * Align(childAlignment, 1);
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        if (flipX) col = cols - 1 - col;
        if (flipY) row = rows - 1 - row;
        Place(*tChildren[size_t(i)], *self, x0 + float(col) * (cellSize.x + spacing.x),
              y0 + float(row) * (cellSize.y + spacing.y), cellSize);
    }
}

// [SECTION] fitter and rebuild

void ContentSizeFitter::Apply() {
    RectTransform* rt = AsRect(transform());
    if (!rt) return;
    auto* group = gameObject().GetComponent<LayoutGroup>();
    auto* text = gameObject().GetComponent<Text>();
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size = 0.f;
        if (mode == FitMode::PreferredSize) {
            if (group && group->IsEnabled()) size = group->PreferredSize()[axis];
            else if (text && text->IsEnabled()) size = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
        } else if (auto* le = gameObject().GetComponent<LayoutElement>()) {
            size = std::max(0.f, axis == 0 ? le->minWidth : le->minHeight);
        }
        if (std::fabs(rt->rect().size()[axis] - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, size);
    }
}

namespace {
void Measure(Transform& t) {
    if (!t.gameObject().activeSelf()) return;
    for (Transform* c : t.Children()) Measure(*c);
    if (auto* g = FirstWithRole<LayoutGroup>(t.gameObject(), kRoleLayoutGroup)) g->CalculateLayout();
}
void Arrange(Transform& t) {
    if (!t.gameObject().activeSelf()) return;
    GameObject& o = t.gameObject();
    if (auto* f = FirstWithRole<ContentSizeFitter>(o, kRoleFitter)) f->Apply();
    if (auto* g = FirstWithRole<LayoutGroup>(o, kRoleLayoutGroup)) g->SetLayout();
    for (Transform* c : t.Children()) Arrange(*c);
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    Measure(root);
    Arrange(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Twice: wrapped texts measure against widths the first pass sets.
    Rebuild(root);
    Rebuild(root);
}

}  // namespace engine
