#include "game/story/TypewriterEffect.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {

// Bytes of the UTF-8 letter starting with lead (a stray continuation byte counts as one).
[[nodiscard]] std::size_t LetterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TypewriterEffect::OnEnable() {
    txt = gameObject().GetComponent<engine::Text>();
    WriteStart();
}

void TypewriterEffect::WriteStart() {
    if (!txt) return;
    txt->text.clear();
    StopRoutine(*writing);
    writing = StartRoutine(Write());
}

engine::Routine TypewriterEffect::Write() {
    // Whole letters only, so "¡Sí!" never shows half of an accented one.
    for (std::size_t at = 0; at < fullText.size();) {
        const std::size_t n =
            std::min(LetterLength(static_cast<unsigned char>(fullText[at])), fullText.size() - at);
        if (!txt) co_return;
        txt->text.append(fullText, at, n);
        at += n;
        co_await engine::WaitSeconds{speed};
    }
}

}  // namespace game
