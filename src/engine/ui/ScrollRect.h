#pragma once
// A scroll view: drag its content inside the viewport, with inertia after release and elastic (or
// clamped) edges. Moves run on real time, so a paused game still scrolls.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    MM_COMPONENT(ScrollRect)
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    /// The visible area; this object's rect when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds for an overstretched content to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Called with the normalized position when the content moves.
    UiEvent<Vec2> onValueChanged;

    [[nodiscard]] Vec2 velocity() const { return vel; }
    void SetVelocity(Vec2 v) { vel = v; }
    void StopMovement() { vel = Vec2(0.f); }
    [[nodiscard]] bool isDragging() const { return dragging; }

    /// 0 at the left/bottom edge, 1 at the right/top (content larger than the view; else 0).
    [[nodiscard]] Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

    /// Lays out the content now (content changed this frame).
    void ForceUpdate();
    /// How far the content lies outside its allowed range, in viewport units (0 when inside).
    [[nodiscard]] Vec2 Overshoot() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kLateUpdate; }

private:
    [[nodiscard]] RectTransform* View() const;
    /// Content bounds and view bounds in the viewport's local space.
    void Bounds(UiRect& contentBounds, UiRect& viewBounds) const;
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 p);

    Vec2 vel{0.f};
    bool dragging = false;
    int dragPointer = 0;
    Vec2 pointerStart{0.f};
    Vec2 contentStart{0.f};
    Vec2 prevPosition{0.f};
    bool hasPrev = false;
};

}  // namespace engine
