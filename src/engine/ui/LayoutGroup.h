#pragma once
// Automatic layout: rows, columns and grids of children, content that fits its children, and a
// forced rebuild. The interface pass lays out a canvas again (after LateUpdate) only when something a
// group or fitter under it reads has changed: its settings, its rect, its children (added, removed,
// switched on or off, reordered), their sizes, positions and preferred sizes (a new text). A forced
// rebuild does it at once for code that reads positions right after changing content.
//
// Children of a group get top-left anchors; their positions (and their sizes where the group
// controls them) are driven by the group, so setting them by hand lasts until the next layout.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

/// Per-child overrides; values below 0 are unset.
class LayoutElement : public Component {
    MM_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.f, preferredHeight = -1.f;
    float minWidth = -1.f, minHeight = -1.f;
    /// A share of the space left over when the group controls that axis (0 or less: none).
    float flexibleWidth = -1.f, flexibleHeight = -1.f;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class Canvas;
class World;

class LayoutGroup : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    ~LayoutGroup() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Preferred size computed by the last layout pass (padding included).
    [[nodiscard]] Vec2 PreferredSize() const { return preferred; }
    /// Measures children (their own groups measured first).
    virtual void CalculateLayout() = 0;
    /// Places (and sizes) the children in this rect.
    virtual void SetLayout() = 0;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    /// Active children taking part in the layout, in sibling order.
    void CollectChildren(std::vector<RectTransform*>& out) const;
    /// Preferred size of a child on one axis: LayoutElement, its group, its Text, its sprite, else 0.
    [[nodiscard]] static float ChildPreferred(const RectTransform& child, int axis);
    [[nodiscard]] static float ChildFlexible(const RectTransform& child, int axis);
    /// Puts a child at (x from the left, y from the top) of this rect's inner area with a size.
    static void Place(RectTransform& child, const RectTransform& parent, float x, float yFromTop, Vec2 size);

    /// Whether anything this group's layout reads changed since the last call; remembers it as it is now.
    [[nodiscard]] bool TakeChanges();
    void OnEnable() override;
    void OnDisable() override;

protected:
    using Settings = std::array<float, 16>;
    /// This group's own settings as numbers, for change detection; a subtype adds its own to these.
    virtual void WriteSettings(Settings& out) const;
    Vec2 preferred{0.f};

private:
    friend class LayoutRebuilder;
    struct ChildState {
        const RectTransform* rect = nullptr;
        Vec2 anchorMin{0.f}, anchorMax{0.f}, pivot{0.f}, sizeDelta{0.f}, anchored{0.f};
        Vec2 preferred{0.f}, flexible{0.f};
        bool operator==(const ChildState&) const = default;
    };
    bool hasState = false;
    Settings settings{};
    Vec2 size{0.f};
    std::vector<ChildState> childStates;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;
    void CalculateLayout() override;
    void SetLayout() override;

protected:
    [[nodiscard]] virtual int MainAxis() const = 0;
    void WriteSettings(Settings& out) const override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    MM_COMPONENT(HorizontalLayoutGroup)
protected:
    [[nodiscard]] int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    MM_COMPONENT(VerticalLayoutGroup)
protected:
    [[nodiscard]] int MainAxis() const override { return 1; }
};

class GridLayoutGroup : public LayoutGroup {
    MM_COMPONENT(GridLayoutGroup)
public:
    enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : uint8_t { Horizontal, Vertical };
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void CalculateLayout() override;
    void SetLayout() override;

protected:
    void WriteSettings(Settings& out) const override;

private:
    void GridShape(int count, int& columns, int& rows) const;
};

/// Sizes its own rect to the preferred size of its layout group (or its Text).
class ContentSizeFitter : public Component {
    MM_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    ~ContentSizeFitter() override;
    void Apply();
    /// Whether anything Apply reads changed since the last call; remembers it as it is now.
    [[nodiscard]] bool TakeChanges();
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    friend class LayoutRebuilder;
    [[nodiscard]] float Target(int axis, FitMode mode) const;
    bool hasState = false;
    std::array<float, 16> state{};
};

class LayoutRebuilder {
public:
    /// Measures and lays out root's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// One layout pass over a subtree.
    static void Rebuild(RectTransform& root);
    /// Layout passes over a subtree until they change no rect (at most a few).
    static void RebuildSettled(RectTransform& root);
    /// The interface pass: lays out again those of a world's root canvases under which a group or a
    /// fitter saw a change since the last call. Returns how many it laid out.
    static int RebuildChanged(World& world, const std::vector<Canvas*>& rootCanvases);

private:
    /// A group's or a fitter's TakeChanges, and whether it remembers a state to compare with.
    static bool TakeChangesOf(Component& controller);
    static bool& HasState(Component& controller);
};

}  // namespace engine
