#pragma once
// Shows a TextLabel's text in the Text beside it (the match controller writes score labels).
// FIXME: goes once the score texts are the interface's own texts.
#include <string>

#include "engine/core/Component.h"

namespace game {

class TextLabelView : public engine::Component {
    MM_COMPONENT(TextLabelView)
public:
    void LateUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kLateUpdate; }
};

}  // namespace game
