/*
 * Runs onClick for clicks, submits and direct calls alike, if the button may take input.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable() || IsBlockedByModal()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Click();
}

}  // namespace engine
