/*
 * Copies the label's string into the Text on the same object, writing only when the two differ.
 */
#include "game/match/TextLabelView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/UiStandIns.h"

namespace game {

void TextLabelView::LateUpdate() {
    const auto* label = gameObject().GetComponent<TextLabel>();
    auto* text = gameObject().GetComponent<engine::Text>();
    if (label && text && text->text != label->text) text->text = label->text;
}

}  // namespace game
