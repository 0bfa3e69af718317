#pragma once
// How wide text is: the renderer implements this over its glyph atlas; headless runs and tests use
// FixedWidthMeasurer. Sizes are in the caller's units (canvas units for the interface).
#include "engine/ui/UiTypes.h"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Horizontal advance of one code point at a font size.
    [[nodiscard]] virtual float Advance(FontId font, float size, char32_t codePoint) const = 0;
    /// Extra advance between a pair (negative tightens); 0 when the font has no kerning.
    [[nodiscard]] virtual float Kerning(FontId font, float size, char32_t left, char32_t right) const {
        (void)font, (void)size, (void)left, (void)right;
        return 0.f;
    }
    /// Distance between two baselines.
    [[nodiscard]] virtual float LineHeight(FontId font, float size) const = 0;
    /// Height of the font above the baseline.
    [[nodiscard]] virtual float Ascent(FontId font, float size) const {
        return LineHeight(font, size) * 0.8f;
    }
};

/// Every code point advances size × advanceFactor (spaces too); lines are size × lineFactor apart.
class FixedWidthMeasurer final : public TextMeasurer {
public:
    explicit FixedWidthMeasurer(float advanceFactor = 0.5f, float lineFactor = 1.2f)
        : advance(advanceFactor), line(lineFactor) {}
    [[nodiscard]] float Advance(FontId, float size, char32_t) const override { return size * advance; }
    [[nodiscard]] float LineHeight(FontId, float size) const override { return size * line; }

private:
    float advance, line;
};

}  // namespace engine
