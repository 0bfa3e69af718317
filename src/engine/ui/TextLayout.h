#pragma once
// UTF-8 decoding and line breaking shared by Text's drawing and its preferred size.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/ui/TextMeasurer.h"

namespace engine {

/// Decodes the code point at text[pos] and advances pos; a malformed sequence reads as U+FFFD and
/// skips one byte.
[[nodiscard]] char32_t DecodeUtf8(std::string_view text, size_t& pos);
/// Number of code points.
[[nodiscard]] size_t Utf8Length(std::string_view text);

struct TextLine {
    size_t start = 0, length = 0;  // bytes in the source, trailing spaces excluded
    float width = 0.f;
};

struct TextLayoutParams {
    FontId font = 0;
    float size = 14.f;
    /// Lines break at spaces to stay within it; a word longer than a line breaks between letters.
    /// 0 or less: no wrapping (only '\n' breaks).
    float wrapWidth = 0.f;
};

/// Splits text into lines (out is cleared first; no allocation once it has grown).
void LayoutText(const TextMeasurer& m, std::string_view text, const TextLayoutParams& p,
                std::vector<TextLine>& out);
/// Width of a run without breaking.
[[nodiscard]] float MeasureRun(const TextMeasurer& m, std::string_view text, FontId font, float size);

}  // namespace engine
