#pragma once
// Marks an interface element as a 2D trigger: while its rectangle overlaps another trigger's under
// the same root canvas, both objects' components got OnTriggerEnter2D(other trigger) once, and get
// OnTriggerExit2D when they part (or one is switched off). Rectangles are compared in canvas space
// by the interface pass every frame (after tweens and LateUpdate), headless too.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UITrigger2D : public Component {
    MM_COMPONENT(UITrigger2D)
public:
    /// Size of the trigger box in the element's local units; (0, 0): the element's rect.
    UITrigger2D() = default;
    UITrigger2D(const UITrigger2D&) = default;
    Vec2 size{0.f};
    /// Centre offset from the rect's centre, local units.
    Vec2 offset{0.f};

    /// Axis-aligned box in canvas space (rotation widens it).
    [[nodiscard]] UiRect CanvasRect() const;
    /// Whether the two boxes overlap now (same root canvas only).
    [[nodiscard]] bool Overlaps(const UITrigger2D& other) const;

    /// Enabled triggers of every world, in the order they were enabled.
    [[nodiscard]] static const std::vector<UITrigger2D*>& Active();
    void OnEnable() override;
    void OnDisable() override;
    ~UITrigger2D() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace engine
