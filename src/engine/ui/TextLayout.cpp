/*
 * Decodes UTF-8 and breaks text into lines in a single pass over the bytes. LayoutText adds up
 * advances and kerning per code point and remembers the last run of spaces, so an overflowing line
 * can end there without rescanning. Lines are stored as byte ranges plus a width, so they are only
 * meaningful together with the string they came from.
 */
#include "engine/ui/TextLayout.h"

namespace engine {

// pos must be below s.size() on entry, because the lead byte is read unchecked.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // The lead byte's top bits give the number of continuation bytes; a stray continuation byte
    // matches no pattern and yields -1.
    int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || pos + size_t(extra) >= s.size()) {
        ++pos;
        return U'\uFFFD';
    }
    // Keeps only the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F,
    // giving 0x2, then 0x82, then 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + size_t(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += size_t(extra) + 1;
    return cp;
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) (void)DecodeUtf8(s, pos);
    return n;
}

float MeasureRun(const TextMeasurer& m, std::string_view s, FontId font, float size) {
    float w = 0.f;
    char32_t prev = 0;
    for (size_t pos = 0; pos < s.size();) {
        char32_t cp = DecodeUtf8(s, pos);
        w += m.Advance(font, size, cp) + (prev ? m.Kerning(font, size, prev, cp) : 0.f);
        prev = cp;
    }
    return w;
}

void LayoutText(const TextMeasurer& m, std::string_view s, const TextLayoutParams& p,
                std::vector<TextLine>& out) {
    out.clear();
    size_t lineStart = 0;
    float width = 0.f;
    char32_t prev = 0;
    bool inSpaces = false;
    size_t spacesStart = 0;       // first byte of the current (or last) run of spaces
    float widthBeforeSpaces = 0;  // line width up to that run
    size_t afterSpaces = 0;       // first byte after the last run of spaces in this line
    float widthAfterSpaces = 0;
    bool canBreak = false;  // a run of spaces inside this line, after some text

    auto emit = [&](size_t end, float w) { out.push_back(TextLine{lineStart, end - lineStart, w}); };
    auto emitTrimmed = [&](size_t end) {
        if (inSpaces)
            emit(spacesStart, widthBeforeSpaces);
        else
            emit(end, width);
    };

    for (size_t pos = 0; pos < s.size();) {
        size_t cpStart = pos;
        char32_t cp = DecodeUtf8(s, pos);
        if (cp == U'\n' || cp == U'\r') {
            if (cp == U'\r' && pos < s.size() && s[pos] == '\n') ++pos;
            emitTrimmed(cpStart);
            lineStart = pos;
            width = 0.f;
            prev = 0;
            inSpaces = canBreak = false;
            continue;
        }
        float adv = m.Advance(p.font, p.size, cp) + (prev ? m.Kerning(p.font, p.size, prev, cp) : 0.f);
        if (cp == U' ' || cp == U'\t') {
            if (!inSpaces) {
                spacesStart = cpStart;
                widthBeforeSpaces = width;
                inSpaces = true;
                // Spaces that open a line offer no break, as breaking there would emit an empty
                // line.
                canBreak = cpStart > lineStart;
            }
            width += adv;
            afterSpaces = pos;
            widthAfterSpaces = width;
            prev = cp;
            continue;
        }
        inSpaces = false;
        // The cpStart test keeps at least one code point on each line, even when the wrap width is
        // narrower than a letter.
        if (p.wrapWidth > 0.f && width + adv > p.wrapWidth && cpStart > lineStart) {
            if (canBreak) {
                emit(spacesStart, widthBeforeSpaces);
                lineStart = afterSpaces;
                // Carries over the part of the word already measured. With advances of 5 and a
                // wrap of 40, "hello world" overflows at "r": "hello" is emitted with width 25,
                // and width becomes 40 - 30 = 10 for "wo".
                width -= widthAfterSpaces;
            } else {
                emit(cpStart, width);
                lineStart = cpStart;
                width = 0.f;
            }
            canBreak = false;
            // A code point that opens a line has no left neighbour, so its kerning is dropped.
            if (lineStart == cpStart) adv = m.Advance(p.font, p.size, cp);
        }
        width += adv;
        prev = cp;
    }
    // Runs even for empty text, which therefore yields one line of zero length.
    emitTrimmed(s.size());
}

}  // namespace engine
