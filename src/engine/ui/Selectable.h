#pragma once
// Base of the interactive elements: interactable flag (combined with canvas groups), pressed and
// hovered state per pointer, and the colour tint of its target graphic.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    /// The keyboard and gamepad focus can reach it (off for in-play controls with keys of their own).
    bool isNavigable = true;
    /// Where the focus goes first when its screen opens (else the first candidate in hierarchy order).
    bool isDefaultFocus = false;
    /// Tinted by state; the Graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    enum class Transition : uint8_t { None, ColorTint };
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    /// interactable, and every canvas group above allows interaction.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressedPointers != 0; }
    [[nodiscard]] bool IsHighlighted() const { return hoveringPointers != 0; }
    [[nodiscard]] Graphic* TargetGraphic() const;
    /// An open Modal leaves it outside: clicks and submits do nothing.
    [[nodiscard]] bool IsBlockedByModal() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kLateUpdate; }

protected:
    /// The first pointer went down on it (only while interactable).
    virtual void OnPressBegan() {}
    /// The last pressing pointer went up, or the press was cut (disabled, made non-interactable).
    virtual void OnPressEnded() {}
    void CancelPress();

private:
    [[nodiscard]] static uint32_t Bit(int pointerId);
    uint32_t pressedPointers = 0;
    uint32_t hoveringPointers = 0;
};

}  // namespace engine
