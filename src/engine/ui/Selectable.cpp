/*
 * Tracks which pointers press and hover an element, one bit for each, and tints its graphic to
 * match. Pointer events only update the masks and call the press hooks when the first press begins
 * or the last one ends. LateUpdate then cuts presses on an element that stopped being interactable
 * and writes the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Modal.h"

namespace engine {

// The mouse buttons take bits 2 down to 0 and finger 0 takes bit 3. Ids that do not fit share bit
// 31 with finger 28.
uint32_t Selectable::Bit(int pointerId) {
    int slot = pointerId + 3;  // mouse buttons are −1..−3
    return slot >= 0 && slot < 32 ? 1u << slot : 1u << 31;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Effective(transform()).interactable;
}

bool Selectable::IsBlockedByModal() const { return HasOwner() && Modal::Blocks(transform()); }

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return HasOwner() ? gameObject().GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    bool wasPressed = IsPressed();
    pressedPointers |= Bit(e.pointerId);
    if (!wasPressed) OnPressBegan();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    uint32_t bit = Bit(e.pointerId);
    // Skips releases whose press was refused or already cancelled, so OnPressEnded does not run
    // twice.
    if (!(pressedPointers & bit)) return;
    pressedPointers &= ~bit;
    if (!IsPressed()) OnPressEnded();
}

void Selectable::OnPointerEnter(PointerEventData& e) { hoveringPointers |= Bit(e.pointerId); }

void Selectable::OnPointerExit(PointerEventData& e) { hoveringPointers &= ~Bit(e.pointerId); }

void Selectable::CancelPress() {
    if (!IsPressed()) return;
    pressedPointers = 0;
    OnPressEnded();
}

void Selectable::OnDisable() {
    // A held button that disappears still reports its release, so press and release stay paired.
    CancelPress();
    hoveringPointers = 0;
    if (Graphic* g = TargetGraphic(); g && transition == Transition::ColorTint) g->tint = Color::White();
}

void Selectable::LateUpdate() {
    bool canInteract = IsInteractable();
    // Comes before the transition check, so presses are cut even without a colour tint.
    if (!canInteract) CancelPress();
    if (transition != Transition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color c = !canInteract      ? colors.disabledColor
              : IsPressed()     ? colors.pressedColor
              : IsHighlighted() ? colors.highlightedColor
                                : colors.normalColor;
    float k = colors.colorMultiplier;
    // Alpha is multiplied as well: a disabled alpha of 0.5 with a multiplier of 2 becomes 1.
    g->tint = Color(c.r * k, c.g * k, c.b * k, c.a * k);
}

}  // namespace engine
