#pragma once
// Interface subtrees that take the input for themselves. While a Modal is active, pointers, the
// keyboard and gamepad focus and Button::Click reach only the top-most open Modal's subtree (the
// one drawn last: higher canvas sortingOrder, then later in the hierarchy); what lies under it does
// nothing. A BackHandler receives Escape, the gamepad's B and the phone's back key for its screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Transform;
class World;

class Modal : public Component {
    MM_COMPONENT(Modal)
public:
    Modal() = default;
    Modal(const Modal&) = default;
    ~Modal() override;
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    /// The top-most active, enabled Modal of a world (objects pending destruction skipped); null
    /// when none is open.
    [[nodiscard]] static Modal* Top(const World& world);
    /// Whether the top-most Modal of its world leaves t outside (t's input goes nowhere).
    [[nodiscard]] static bool Blocks(const Transform& t);
};

/// "Back" for the screen it sits on: the event system invokes onBack of the top-most active one
/// (inside the open Modal when there is one).
class BackHandler : public Component {
    MM_COMPONENT(BackHandler)
public:
    UiEvent<> onBack;

    BackHandler() = default;
    BackHandler(const BackHandler&) = default;
    ~BackHandler() override;
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    /// The top-most active, enabled BackHandler of a world within the open Modal (anywhere when
    /// none is open); null when none.
    [[nodiscard]] static BackHandler* Top(const World& world);
};

/// Whether a draws above b: screen canvases above world ones, then higher canvas sortingOrder, then
/// the later canvas, then later in the hierarchy (a child above its parent).
[[nodiscard]] bool DrawsAbove(const Transform& a, const Transform& b);
/// Whether t is ancestor or t itself.
[[nodiscard]] bool IsInSubtree(const Transform& t, const Transform& ancestor);

}  // namespace engine
