#pragma once
// A switch for settings: a click flips isOn; the check mark graphic shows while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    MM_COMPONENT(Toggle)
public:
    /// Shown (enabled) while on.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return on; }
    /// Notifies onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void LateUpdate() override;

private:
    bool on = true;
};

}  // namespace engine
