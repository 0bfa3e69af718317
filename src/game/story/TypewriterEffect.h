#pragma once
// A text that writes itself letter by letter (UTF-8 aware) each time its object is shown, `speed`
// seconds of game time after each letter.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/animations/NotCopied.h"

namespace game {

class TypewriterEffect final : public engine::Component {
    MM_COMPONENT(TypewriterEffect)
public:
    float speed = 0.1f;             // seconds per letter
    std::string fullText;           // the text to write
    engine::Ref<engine::Text> txt;  // the text on this object; found when shown

    /// Empties the text and starts writing fullText again.
    void WriteStart();

    void OnEnable() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    engine::Routine Write();
    NotCopied<engine::RoutineHandle> writing;
};

}  // namespace game
