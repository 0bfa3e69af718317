#pragma once
// A UTF-8 text in a rectangle: font, size, colour, alignment, wrapping, outline and shadow. Lines are
// broken with the active TextMeasurer (the renderer's, or a fixed-width one headless).
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

class Text : public Graphic {
    MM_COMPONENT(Text)
public:
    std::string text;  // UTF-8
    FontId font = 0;
    float fontSize = 36.f;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Truncate drops the lines that do not fit the rect's height whole.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.f;
    /// Drawn around the glyphs when its alpha is above 0; an Outline component on the object wins.
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.f;
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0.f};

    /// Width of the longest line without wrapping.
    [[nodiscard]] float PreferredWidth() const;
    /// Height of the lines wrapped to the current width.
    [[nodiscard]] float PreferredHeight() const;
    /// The lines as they are drawn now.
    [[nodiscard]] const std::vector<TextLine>& Lines() const;
    [[nodiscard]] std::string_view LineText(const TextLine& l) const {
        return std::string_view(text).substr(l.start, l.length);
    }

    void Populate(UiDrawContext& ctx) const override;
    [[nodiscard]] bool DrawsEffectsItself() const override { return true; }

private:
    [[nodiscard]] float LineHeight(const TextMeasurer& m) const {
        return m.LineHeight(font, fontSize) * lineSpacing;
    }
    /// Drops the measures below when the text, font, size or measurer differ from when they were made.
    void Revalidate() const;
    /// Lines() for a rect of that width.
    const std::vector<TextLine>& LinesFor(float rectWidth) const;

    // Measures are kept until something they depend on changes: layouts and the draw list ask for
    // them several times a frame.
    mutable std::string measuredText;
    mutable FontId measuredFont = 0;
    mutable float measuredSize = -1.f;
    mutable uint64_t measuredGeneration = 0;
    mutable bool hasWidth = false;
    mutable float unwrappedWidth = 0.f;
    mutable bool hasLines = false;
    mutable float linesWrap = 0.f;
    mutable std::vector<TextLine> lines;
};

/// The measurer every Text uses: the one set (the renderer's), or a fixed-width one.
[[nodiscard]] const TextMeasurer& ActiveTextMeasurer();
/// Null restores the fixed-width measurer; the measurer must outlive its use.
void SetActiveTextMeasurer(const TextMeasurer* measurer);
/// The active measurer's answers changed (a font was added): every Text measures again.
void TextMeasuresChanged();

}  // namespace engine
