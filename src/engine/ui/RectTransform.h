#pragma once
// The transform of an interface element: a rectangle placed relative to its parent's rectangle.
//
//   size            = parent size × (anchorMax − anchorMin) + sizeDelta
//   anchor point    = parent min + parent size × lerp(anchorMin, anchorMax, pivot)
//   localPosition   = anchor point + anchoredPosition   (z kept)
//   rect (local)    = (−pivot × size, size), so the pivot sits at the local origin
//
// Units are canvas units (reference pixels of a scaled screen canvas), y up. The values are solved
// lazily: a parent's new size moves its children on their next read (or at the interface pass);
// moving the object through its Transform (tweens, SetPosition) changes anchoredPosition accordingly.
#include <array>

#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
    MM_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform& o);
    [[nodiscard]] bool IsRectTransform() const override { return true; }

    [[nodiscard]] Vec2 anchorMin() const { return aMin; }
    [[nodiscard]] Vec2 anchorMax() const { return aMax; }
    [[nodiscard]] Vec2 pivot() const { return pivotV; }
    [[nodiscard]] Vec2 sizeDelta() const { return delta; }
    [[nodiscard]] Vec2 anchoredPosition() const;
    [[nodiscard]] Vec3 anchoredPosition3D() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    /// Keeps anchoredPosition: the rectangle moves around the new pivot.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPosition3D(Vec3 v);
    /// Stretches to fill the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    /// Sets the width (axis 0) or height (axis 1) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Local rectangle, relative to the pivot.
    [[nodiscard]] UiRect rect() const;
    [[nodiscard]] Vec2 size() const { return rect().size(); }

    /// Corners in world space: lower-left, upper-left, upper-right, lower-right. For a screen canvas
    /// world space is screen pixels (y up).
    void GetWorldCorners(std::array<Vec3, 4>& out) const;
    void GetLocalCorners(std::array<Vec3, 4>& out) const;
    /// Matrix from this rect's local space to ancestor's local space (null: world). Built from local
    /// values, so a zero scale anywhere is harmless.
    [[nodiscard]] glm::mat4 MatrixRelativeTo(const Transform* ancestor) const;
    /// Axis-aligned bounds of this rect in its root canvas's local space (canvas space).
    [[nodiscard]] UiRect RectInCanvas() const;
    /// Local point (x, y) of a world point, along this rect's plane; false when the rect is flat
    /// (a zero scale) so no point can be inside it.
    [[nodiscard]] bool WorldToLocal(Vec3 world, Vec2& local) const;

    /// The root canvas this element belongs to, or null.
    [[nodiscard]] Canvas* RootCanvas() const;

    /// Solves anchors and sizes now (normally lazy); children are solved when read.
    void ForceUpdateRectTransforms() const { Resolve(); }
    /// Changes each time this rect's size may have changed.
    [[nodiscard]] uint64_t sizeStamp() const {
        Resolve();
        return stamp;
    }
    /// Grows with every change made through the setters above, on any rect (a layout pass that
    /// leaves it unchanged has settled).
    [[nodiscard]] static uint64_t WriteCount();

private:
    friend class UiSystem;
    void Resolve() const;
    /// Resolve for a parent already solved (p is parent(), prt its rect or null): no walk up the tree.
    void SolveAgainst(const Transform* p, const RectTransform* prt) const;
    [[nodiscard]] UiRect SolvedRect() const {
        return {-pivotV.x * solvedSize.x, -pivotV.y * solvedSize.y, solvedSize.x, solvedSize.y};
    }
    void Changed();

    Vec2 aMin{0.5f}, aMax{0.5f}, pivotV{0.5f}, delta{100.f};
    Vec2 anchored{0.f};
    // Solved state.
    mutable Vec2 solvedSize{0.f};
    mutable Vec2 anchorPoint{0.f};
    mutable Vec2 cachedLocal{
        0.f};  // localPosition.xy we last wrote: a different value was moved from outside
    mutable const Transform* solvedParent = nullptr;
    mutable uint64_t solvedParentStamp = 0;
    mutable bool isSolved = false;
    mutable uint64_t stamp = 0;
};

/// The RectTransform of an object, or null for a plain Transform.
[[nodiscard]] RectTransform* AsRect(Transform& t);
[[nodiscard]] const RectTransform* AsRect(const Transform& t);

}  // namespace engine
