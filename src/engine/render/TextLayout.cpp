/*
 * Measures text and splits it into byte ranges with widths, decoding one code point at a time.
 * BreakLines does the wrapping in a single pass, and MeasureText builds its size from those lines.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

float MeasureLine(const Font& font, std::string_view text, float size) {
    float w = 0;
    for (std::size_t i = 0; i < text.size();) w += font.Advance(utf8::Next(text, i), size);
    return w;
}

void BreakLines(const Font& font, std::string_view text, float size, float maxWidth,
                std::vector<GlyphLine>& out) {
    out.clear();
    const bool wraps = maxWidth > 0.f;
    std::size_t start = 0;
    float width = 0;
    // The last space on the current line: where it starts, and the widths before and after it.
    std::size_t spaceAt = std::string_view::npos;
    float widthBeforeSpace = 0, widthAfterSpace = 0;
    auto emit = [&](std::size_t end, float w) {
        out.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end), w});
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = utf8::Next(text, i);
        if (cp == '\n') {
            emit(at, width);
            start = i;
            width = 0;
            spaceAt = std::string_view::npos;
            continue;
        }
        const float advance = font.Advance(cp, size);
        if (cp == ' ') {
            spaceAt = at;
            widthBeforeSpace = width;
            width += advance;
            widthAfterSpace = width;
            continue;  // a space may hang past the edge; it is dropped at the break
        }
        // Requiring at > start keeps a glyph wider than the limit on a line of its own instead of
        // emitting an empty line.
        if (wraps && width + advance > maxWidth && at > start) {
            if (spaceAt != std::string_view::npos) {
                emit(spaceAt, widthBeforeSpace);
                start = spaceAt + 1;
                // What remains is the width of the word begun after the space. With advances of 10
                // and a limit of 50, "abc defg" breaks at e: "abc" is 30 wide and "d" carries over
                // 50 - 40 = 10.
                width -= widthAfterSpace;
                spaceAt = std::string_view::npos;
            }
            // The carried-over word may itself be too long, so it is tested again and cut before
            // this letter.
            if (width + advance > maxWidth && at > start) {
                emit(at, width);
                start = at;
                width = 0;
            }
        }
        width += advance;
    }
    // Empty text, or text ending in a newline, still yields a last line of width 0.
    emit(text.size(), width);
}

Vec2 MeasureText(const Font& font, std::string_view text, float size, float maxWidth, float lineSpacing) {
    thread_local std::vector<GlyphLine> lines;
    BreakLines(font, text, size, maxWidth, lines);
    float w = 0;
    for (const GlyphLine& l : lines) w = std::max(w, l.width);
    return {w, static_cast<float>(lines.size()) * font.LineHeight(size) * lineSpacing};
}

}  // namespace engine
