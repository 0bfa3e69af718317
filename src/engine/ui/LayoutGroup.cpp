/*
 * Lays out interface rectangles in passes: each pass measures bottom-up, storing a preferred size
 * in every group it reaches, then arranges top-down, with a fitter resizing its own rectangle
 * before the group on the same object places its children. Groups and fitters enter a shared list
 * when enabled and leave it when disabled or destroyed. The per-frame entry point walks that list,
 * compares each controller with the snapshot it took last time, and gathers the root canvases that
 * need work. Those canvases are laid out until they settle, and the snapshots are then retaken so
 * the layout's own writes don't count as changes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
// Scratch list shared by the measuring, placing and change-detection code. Each user refills it
// through CollectChildren, so nothing called while looping over it may collect again; reading a
// nested group's stored size is fine because that doesn't collect.
thread_local std::vector<RectTransform*> tChildren;

float Pad(const RectOffset& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }
// Padding on the side positions are counted from: left for x, top for y, because Place takes y
// downward.
float Lead(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }
/// Fraction of free space before the content along an axis (x from the left, y from the top).
float Align(TextAnchor a, int axis) { return axis == 0 ? AnchorX(a) : 1.f - AnchorY(a); }

/// Enabled groups and fitters of every world, in the order they were enabled.
std::vector<Component*>& Controllers() {
    static std::vector<Component*> r;
    return r;
}
void Enlist(Component* c) {
    auto& r = Controllers();
    // A controller already listed isn't added again, so each one is visited once per scan.
    if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
}
// Does nothing when the component isn't listed, which lets both OnDisable and the destructor call
// it.
void Delist(Component* c) { std::erase(Controllers(), c); }

/// What a parent group reads of a child: the first live component of each kind, as GetComponent finds them.
struct ChildParts {
    static constexpr uint32_t kParts = kRoleLayoutElement | kRoleLayoutGroup | kRoleText | kRoleImage;
    const LayoutElement* element = nullptr;
    const LayoutGroup* group = nullptr;
    const Text* text = nullptr;
    const Image* image = nullptr;
    explicit ChildParts(const GameObject& o) {
        for (const auto& c : o.Components()) {
            uint32_t roles = UiRolesOf(*c);
            if (!(roles & kParts) || c->IsPendingDestroy()) continue;
            // The first component of a kind is kept even if it is disabled, so a disabled one
            // hides a later enabled one of the same kind. The enabled state is tested where the
            // part is read.
            if ((roles & kRoleLayoutElement) && !element)
                element = static_cast<const LayoutElement*>(c.get());
            if ((roles & kRoleLayoutGroup) && !group) group = static_cast<const LayoutGroup*>(c.get());
            if ((roles & kRoleText) && !text) text = static_cast<const Text*>(c.get());
            if ((roles & kRoleImage) && !image) image = static_cast<const Image*>(c.get());
        }
    }
    // Sources are tried in order and the first usable one wins outright. An element width of 0 is
    // a real answer and returns 0, while -1 falls through to the group, then the text, then the
    // image.
    [[nodiscard]] float Preferred(int axis) const {
        if (element && element->IsEnabled()) {
            float v = axis == 0 ? element->preferredWidth : element->preferredHeight;
            if (v >= 0.f) return v;
        }
        // This is the size stored by the group's last CalculateLayout, not a fresh measurement,
        // which is why Measure has to visit children before their parent.
        if (group && group->IsEnabled()) return group->PreferredSize()[axis];
        if (text && text->IsEnabled()) return axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
        if (image && image->IsEnabled()) return image->sprite.pixelSize[axis];
        return 0.f;
    }
    [[nodiscard]] float Flexible(int axis) const {
        if (!element || !element->IsEnabled()) return 0.f;
        float v = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        return v > 0.f ? v : 0.f;
    }
};
}  // namespace

// [SECTION] shared

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    // Clearing keeps the capacity, so a reused list stops allocating once it has grown large
    // enough.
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

// Scans the child's components on each call; code that needs several values of one child builds a
// single ChildParts instead.
float LayoutGroup::ChildPreferred(const RectTransform& child, int axis) {
    return ChildParts(child.gameObject()).Preferred(axis);
}

float LayoutGroup::ChildFlexible(const RectTransform& child, int axis) {
    return ChildParts(child.gameObject()).Flexible(axis);
}

LayoutGroup::~LayoutGroup() { Delist(this); }

void LayoutGroup::OnEnable() {
    // Dropping the remembered state makes the next TakeChanges report a change even if nothing
    // differs from before the group was disabled.
    hasState = false;
    Enlist(this);
}

void LayoutGroup::OnDisable() { Delist(this); }

// Builds a full snapshot of what the layout reads and compares it with the stored one. A true
// result also replaces the stored snapshot, so asking twice in a row without a change gives true,
// then false.
bool LayoutGroup::TakeChanges() {
    thread_local std::vector<ChildState> now;
    Settings s{};
    WriteSettings(s);
    const RectTransform* self = AsRect(transform());
    Vec2 sz = self ? self->rect().size() : Vec2(0.f);
    CollectChildren(tChildren);
    now.clear();
    for (const RectTransform* ch : tChildren) {
        ChildParts parts(ch->gameObject());
        ChildState& c = now.emplace_back();
        c.rect = ch;
        c.anchored = ch->anchoredPosition();  // first: it solves the rect
        c.anchorMin = ch->anchorMin();
        c.anchorMax = ch->anchorMax();
        c.pivot = ch->pivot();
        c.sizeDelta = ch->sizeDelta();
        c.preferred = Vec2(parts.Preferred(0), parts.Preferred(1));
        c.flexible = Vec2(parts.Flexible(0), parts.Flexible(1));
    }
    // Children are compared position by position, including their pointers, so adding, removing or
    // reordering them counts as a change even when their sizes are equal.
    if (hasState && s == settings && sz == size && now == childStates) return false;
    hasState = true;
    settings = s;
    size = sz;
    // Copying rather than swapping leaves the scratch vector its own storage for the next group.
    childStates.assign(now.begin(), now.end());
    return true;
}

void LayoutGroup::Place(RectTransform& child, const RectTransform& parent, float x, float yFromTop,
                        Vec2 size) {
    (void)parent;
    // With both anchors on the parent's top-left corner the size delta equals the size itself, so
    // the anchors must be settled before the size is written.
    if (child.anchorMin() != Vec2(0.f, 1.f) || child.anchorMax() != Vec2(0.f, 1.f))
        child.SetAnchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));
    child.SetSizeDelta(size);
    Vec2 pv = child.pivot();
    // The anchored position locates the pivot, with y pointing up, hence the minus sign. For x 10,
    // yFromTop 20, size 100 by 40 and a centred pivot it is (10 + 50, -(20 + 20)) = (60, -40).
    child.SetAnchoredPosition(Vec2(x + pv.x * size.x, -(yFromTop + (1.f - pv.y) * size.y)));
}

// [SECTION] rows and columns

void LayoutGroup::WriteSettings(Settings& out) const {
    // The base owns slots 0 to 4 and clears the rest, so a subtype calls it first and writes from
    // slot 5 on. Unused slots stay 0 and compare equal.
    out = {};
    out[0] = padding.left, out[1] = padding.right, out[2] = padding.top, out[3] = padding.bottom;
    out[4] = float(int(childAlignment));
}

// A setting the layout reads must be stored here too, or changing it won't trigger a new layout.
void HorizontalOrVerticalLayoutGroup::WriteSettings(Settings& out) const {
    LayoutGroup::WriteSettings(out);
    out[5] = spacing, out[6] = float(MainAxis()), out[7] = float(reverseArrangement);
    out[8] = float(childControlWidth), out[9] = float(childControlHeight);
    out[10] = float(childForceExpandWidth), out[11] = float(childForceExpandHeight);
}

// Adds up sizes along the main axis and takes the largest across it. Children whose size isn't
// controlled count with their current rectangle.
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
    // The count is unsigned, so subtracting 1 from an empty list would wrap. Three children 50
    // wide with spacing 10 and padding 5 on each side give 150 + 20 + 10 = 180.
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
    // Only placement needs the reversal; the sum and maximum in CalculateLayout don't depend on
    // order.
    if (reverseArrangement) std::reverse(tChildren.begin(), tChildren.end());
    size_t n = tChildren.size();
    // Leaves before n - 1 is computed below, which would wrap for 0.
    if (n == 0) return;
    Vec2 inner = self->rect().size() - Vec2(Pad(padding, 0), Pad(padding, 1));

    thread_local std::vector<float> sizes, flex;
    sizes.assign(n, 0.f);
    flex.assign(n, 0.f);
    float total = spacing * float(n - 1), flexTotal = 0.f;
    for (size_t i = 0; i < n; ++i) {
        sizes[i] = controlMain ? ChildPreferred(*tChildren[i], a) : tChildren[i]->rect().size()[a];
        // Forced expansion gives each child a weight of at least 1 but keeps larger ones: flexible
        // values 0 and 3 become weights 1 and 3.
        flex[i] =
            expandMain ? std::max(1.f, ChildFlexible(*tChildren[i], a)) : ChildFlexible(*tChildren[i], a);
        total += sizes[i];
        flexTotal += flex[i];
    }
    // Negative when the content is longer than the rectangle. Then nothing is shared out or
    // shifted: children keep their sizes, start at the leading padding and run past the far edge.
    float extra = inner[a] - total;
    float pos = Lead(padding, a);
    // Shares storage with the weights, so the loop must read flex[i] for the share before it
    // writes slots[i]. The total of the weights is already summed.
    std::vector<float>& slots = flex;  // reused: slot length per child
    bool spread = extra > 0.f && flexTotal > 0.f;
    for (size_t i = 0; i < n; ++i) {
        // With 200 left over and weights 1 and 3, the shares are 50 and 150.
        float share = spread ? extra * flex[i] / flexTotal : 0.f;
        // A controlled child grows to fill its slot; otherwise only the slot grows and the child
        // keeps its size inside it.
        if (controlMain) {
            sizes[i] += share;
            slots[i] = sizes[i];
        } else {
            slots[i] = sizes[i] + share;
        }
    }
    // Shared-out space is already inside the slots, so the whole block is shifted only when
    // nothing was shared.
    if (!spread && extra > 0.f) pos += extra * Align(childAlignment, a);

    for (size_t i = 0; i < n; ++i) {
        RectTransform& ch = *tChildren[i];
        // Cross expansion takes effect only when the group controls that axis; an uncontrolled
        // child keeps its current cross size.
        float crossSize =
            controlCross ? (expandCross ? inner[c] : ChildPreferred(ch, c)) : ch.rect().size()[c];
        // Each child is aligned on its own across the axis. One larger than the inner area makes
        // the difference negative, so a factor of 0.5 lets it overhang both edges equally.
        float crossPos = Lead(padding, c) + (inner[c] - crossSize) * Align(childAlignment, c);
        // Zero offset for controlled children, whose slot equals their size. A child of 60 in a
        // slot of 100 with factor 0.5 starts 20 into the slot.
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

void GridLayoutGroup::WriteSettings(Settings& out) const {
    LayoutGroup::WriteSettings(out);
    // Slots 5 to 12 follow the base's five; the array holds 16.
    out[5] = cellSize.x, out[6] = cellSize.y, out[7] = spacing.x, out[8] = spacing.y;
    out[9] = float(int(startCorner)), out[10] = float(int(startAxis)), out[11] = float(int(constraint));
    out[12] = float(constraintCount);
}

// Settles the column count from the constraint first, then derives the rows from it by rounding
// up.
void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    const RectTransform* self = AsRect(transform());
    float innerW = self ? self->rect().width - Pad(padding, 0) : 0.f;
    float innerH = self ? self->rect().height - Pad(padding, 1) : 0.f;
    // At least 1, because it is used as a divisor below.
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = k;
            break;
        case Constraint::FixedRowCount:
            // Rounds up: 7 cells in 3 rows need (7 + 2) / 3 = 3 columns.
            columns = std::max(1, (count + k - 1) / k);
            break;
        case Constraint::Flexible:
            // One extra spacing on both sides of the division accounts for the last cell having
            // none after it: width 320, cell 100 and spacing 10 give 330 / 110 = 3. The small
            // addend keeps an exact fit from being rounded down to one column fewer.
            if (startAxis == Axis::Horizontal)
                columns =
                    std::max(1, int(std::floor((innerW + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
            else {
                // When filling by columns, the height decides how many rows fit and the columns
                // follow: 5 cells with 2 rows fitting need 3 columns.
                int r = std::max(1, int(std::floor((innerH + spacing.y + 1e-3f) / (cellSize.y + spacing.y))));
                columns = std::max(1, (count + r - 1) / r);
            }
            break;
    }
    // Fewer cells than columns narrow the grid to the cells present, so alignment works on the
    // occupied width.
    if (count > 0) columns = std::min(columns, count);
    rows = count > 0 ? (count + columns - 1) / columns : 0;
    if (constraint == Constraint::FixedRowCount) rows = std::min(rows, k);
}

void GridLayoutGroup::CalculateLayout() {
    CollectChildren(tChildren);
    int cols = 0, rows = 0;
    GridShape(int(tChildren.size()), cols, rows);
    // The clamp to 0 stops an empty grid, which has 0 rows, from subtracting a spacing. In
    // flexible mode the shape depends on the current rectangle, so the preferred size can move
    // when that rectangle does.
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
    Vec2 block(float(cols) * cellSize.x + float(cols - 1) * spacing.x,
               float(rows) * cellSize.y + float(rows - 1) * spacing.y);
    Vec2 inner = self->rect().size() - Vec2(Pad(padding, 0), Pad(padding, 1));
    // The cells are aligned as one block, not line by line, so a partly filled last line isn't
    // centred by itself.
    float x0 = padding.left + (inner.x - block.x) * Align(childAlignment, 0);
    float y0 = padding.top + (inner.y - block.y) * Align(childAlignment, 1);
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns and 2 rows, index 3 lands in column 0, row 1 when filling along rows, and
        // in column 1, row 1 when filling along columns.
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        // Mirrors the finished cell index, so filling begins at the chosen corner: with 3 columns
        // flipped, index 0 moves from column 0 to column 2.
        if (flipX) col = cols - 1 - col;
        if (flipY) row = rows - 1 - row;
        Place(*tChildren[size_t(i)], *self, x0 + float(col) * (cellSize.x + spacing.x),
              y0 + float(row) * (cellSize.y + spacing.y), cellSize);
    }
}

// [SECTION] fitter and rebuild

ContentSizeFitter::~ContentSizeFitter() { Delist(this); }

void ContentSizeFitter::OnEnable() {
    // As with groups, the first check after enabling reports a change.
    hasState = false;
    Enlist(this);
}

void ContentSizeFitter::OnDisable() { Delist(this); }

// Preferred fitting looks at the group, then the text, on the fitter's own object; preferred
// values of a LayoutElement aren't consulted. Minimum fitting reads just that element, with unset
// negatives counted as 0.
float ContentSizeFitter::Target(int axis, FitMode mode) const {
    ChildParts parts(gameObject());
    if (mode == FitMode::PreferredSize) {
        if (parts.group && parts.group->IsEnabled()) return parts.group->PreferredSize()[axis];
        if (parts.text && parts.text->IsEnabled())
            return axis == 0 ? parts.text->PreferredWidth() : parts.text->PreferredHeight();
        return 0.f;
    }
    if (parts.element) return std::max(0.f, axis == 0 ? parts.element->minWidth : parts.element->minHeight);
    return 0.f;
}

void ContentSizeFitter::Apply() {
    RectTransform* rt = AsRect(transform());
    if (!rt) return;
    // Width is set before the height target is asked for, so a text that wraps can report its
    // height for the new width.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size = Target(axis, mode);
        // Skipping differences within the tolerance avoids writes that would make RebuildSettled
        // run further passes.
        if (std::fabs(rt->rect().size()[axis] - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, size);
    }
}

bool ContentSizeFitter::TakeChanges() {
    const RectTransform* rt = AsRect(transform());
    std::array<float, 16> now{};
    now[0] = float(int(horizontalFit));
    now[1] = float(int(verticalFit));
    if (rt) {
        for (int axis = 0; axis < 2; ++axis) {
            FitMode mode = axis == 0 ? horizontalFit : verticalFit;
            // An unconstrained axis stores 0, so content changes along it don't count.
            now[size_t(2 + axis)] = mode == FitMode::Unconstrained ? 0.f : Target(axis, mode);
        }
        Vec2 size = rt->rect().size(), amin = rt->anchorMin(), amax = rt->anchorMax();
        // The parent's size is part of the snapshot because stretched anchors tie this rectangle
        // to it.
        const RectTransform* parent = rt->parent() ? AsRect(*rt->parent()) : nullptr;
        Vec2 ps = parent ? parent->rect().size() : Vec2(0.f);
        now[4] = size.x, now[5] = size.y, now[6] = amin.x, now[7] = amin.y, now[8] = amax.x, now[9] = amax.y;
        now[10] = ps.x, now[11] = ps.y;
    }
    if (hasState && now == state) return false;
    hasState = true;
    state = now;
    return true;
}

namespace {
void Measure(Transform& t) {
    if (!t.gameObject().activeSelf()) return;
    // Children first, since a group's measurement reads the sizes its children's groups have just
    // stored.
    for (Transform* c : t.Children()) Measure(*c);
    if (auto* g = FirstWithRole<LayoutGroup>(t.gameObject(), kRoleLayoutGroup)) g->CalculateLayout();
}
void Arrange(Transform& t) {
    if (!t.gameObject().activeSelf()) return;
    GameObject& o = t.gameObject();
    // Fitter, group, then children: the group divides the rectangle the fitter has set, and each
    // child arranges inside the rectangle its parent has just given it.
    if (auto* f = FirstWithRole<ContentSizeFitter>(o, kRoleFitter)) f->Apply();
    if (auto* g = FirstWithRole<LayoutGroup>(o, kRoleLayoutGroup)) g->SetLayout();
    for (Transform* c : t.Children()) Arrange(*c);
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    Measure(root);
    Arrange(root);
}

void LayoutRebuilder::RebuildSettled(RectTransform& root) {
    // A pass can move what an earlier step measured (a wrapped text's width set by its group): go on
    // until a pass writes nothing. One that oscillates is cut off and tried again next frame.
    for (int pass = 0; pass < 4; ++pass) {
        // The counter is shared by all rectangles, so only the difference across one pass means
        // anything.
        uint64_t before = RectTransform::WriteCount();
        Rebuild(root);
        if (RectTransform::WriteCount() == before) break;
    }
}

bool LayoutRebuilder::TakeChangesOf(Component& c) {
    if (UiRolesOf(c) & kRoleLayoutGroup) return static_cast<LayoutGroup&>(c).TakeChanges();
    // Whatever lacks the group role is cast to a fitter unchecked, so pass only components from
    // the controller list.
    return static_cast<ContentSizeFitter&>(c).TakeChanges();
}

bool& LayoutRebuilder::HasState(Component& c) {
    if (UiRolesOf(c) & kRoleLayoutGroup) return static_cast<LayoutGroup&>(c).hasState;
    return static_cast<ContentSizeFitter&>(c).hasState;
}

int LayoutRebuilder::RebuildChanged(World& world, const std::vector<Canvas*>& roots) {
    thread_local std::vector<Canvas*> dirty;
    dirty.clear();
    for (Canvas* c : roots)
        if (c->needsLayout) {
            // Cleared before the layout runs, so a request raised during the passes is kept for
            // the next call.
            c->needsLayout = false;
            dirty.push_back(c);
        }
    auto& controllers = Controllers();
    auto isHere = [&](const Component& c) {
        return &c.gameObject().world() == &world && !c.IsPendingDestroy() && c.isActiveAndEnabled();
    };
    for (size_t i = 0; i < controllers.size(); ++i) {
        Component& c = *controllers[i];
        // The world and activity test comes first, so controllers that fail it keep their snapshot
        // untouched. The others are checked even if their canvas is already dirty.
        if (!isHere(c) || !TakeChangesOf(c)) continue;
        const RectTransform* rt = AsRect(c.transform());
        Canvas* root = rt ? rt->RootCanvas() : nullptr;
        if (!root || std::find(roots.begin(), roots.end(), root) == roots.end()) {
            // Not laid out now (no canvas, or one switched off): it must count as changed once it is.
            HasState(c) = false;
            continue;
        }
        // Several changed controllers under one canvas lead to a single rebuild.
        if (std::find(dirty.begin(), dirty.end(), root) == dirty.end()) dirty.push_back(root);
    }
    // Runs after the scan, so every check sees the state before any rebuild. The later refresh
    // skips controllers whose state was cleared above, which keeps them due for a layout once
    // their canvas is among the roots.
    for (Canvas* root : dirty) RebuildSettled(*root->rectTransform());
    // What the passes left is the new normal.
    if (!dirty.empty())
        for (size_t i = 0; i < controllers.size(); ++i)
            if (Component& c = *controllers[i]; isHere(c) && HasState(c)) (void)TakeChangesOf(c);
    return int(dirty.size());
}

// Leaves the snapshots alone, so the next RebuildChanged can still see these changes and lay the
// canvas out again.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Twice: wrapped texts measure against widths the first pass sets.
    Rebuild(root);
    Rebuild(root);
}

}  // namespace engine
