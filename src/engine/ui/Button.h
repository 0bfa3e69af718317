#pragma once
// A button: onClick on press-and-release over it; onPress and onRelease for a held action button
// (several fingers on it count as one press, released when the last one lifts).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    MM_COMPONENT(Button)
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    /// Invokes onClick as a click would (ignored while not interactable or outside an open Modal).
    void Click();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override { Click(); }

protected:
    void OnPressBegan() override { onPress.Invoke(); }
    void OnPressEnded() override { onRelease.Invoke(); }
};

}  // namespace engine
