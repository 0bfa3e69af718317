#pragma once
// Alpha and input switches for a whole subtree; nested groups multiply (alpha) and combine (and),
// unless a group ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
    MM_COMPONENT(CanvasGroup)
public:
    float alpha = 1.f;
    /// Buttons and other selectables below it take no input when false.
    bool interactable = true;
    /// Pointers pass through the subtree (to what lies beneath) when false.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    struct State {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// Combined state of the enabled groups on t and its ancestors.
    [[nodiscard]] static State Effective(const Transform& t);
    /// Applies the enabled groups of t's own object to a parent state.
    [[nodiscard]] static State Apply(const Transform& t, const State& parent);
};

}  // namespace engine
