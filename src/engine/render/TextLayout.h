#pragma once
// Measuring and breaking text into lines (UTF-8, greedy word wrap; a word longer than the width is
// broken between letters). Widths are in the same pixels as the size.
#include <string_view>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct GlyphLine {
    std::uint32_t begin = 0;  // byte range in the text, without the breaking space or newline
    std::uint32_t end = 0;
    float width = 0;
};

/// Breaks text into lines no wider than maxWidth (maxWidth <= 0: only at newlines). Fills out
/// (cleared first) so a caller can keep one vector and not allocate every frame.
void BreakLines(const Font& font, std::string_view text, float size, float maxWidth,
                std::vector<GlyphLine>& out);
/// Width of the widest line and height of all lines (line height × line spacing each).
[[nodiscard]] Vec2 MeasureText(const Font& font, std::string_view text, float size, float maxWidth = 0.f,
                               float lineSpacing = 1.f);
[[nodiscard]] float MeasureLine(const Font& font, std::string_view text, float size);

}  // namespace engine
