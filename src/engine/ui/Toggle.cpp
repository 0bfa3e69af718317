/*
 * Keeps an on/off state and mirrors it to a graphic's enabled flag; clicks and submits share one
 * guarded path that flips it.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
}

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) OnSubmit();
}

void Toggle::OnSubmit() {
    if (isActiveAndEnabled() && IsInteractable() && !IsBlockedByModal()) SetIsOn(!on);
}

// Reapplies the state, so a graphic assigned or switched elsewhere falls back in line.
void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* g = graphic.get(); g && g->IsEnabled() != on) g->SetEnabled(on);
}

}  // namespace engine
