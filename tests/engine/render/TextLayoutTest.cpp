/*
 * Follows text from bytes to quads: decoding UTF-8, measuring and wrapping lines with a real font,
 * then placing letters in a batch. Expected widths are computed from the same font rather than
 * written as fixed numbers, so the tests don't depend on which display font is installed. Tests
 * that use the fixture share one font and skip when none can be loaded. Decoding and the handling
 * of missing or damaged fonts are tested without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiBatch.h"
#include "engine/render/Utf8.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite and released after its last test, so a test must not replace
    // or reset it.
    static void SetUpTestSuite() { font = Font::LoadDisplayFont(); }
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override {
        if (!font) GTEST_SKIP() << "no font installed";
    }
    // BreakLines reports each line as byte positions in the text, with end not included, so the
    // pieces can be cut out and compared as strings.
    static std::vector<std::string> Lines(std::string_view text, float size, float width) {
        std::vector<GlyphLine> lines;
        BreakLines(*font, text, size, width, lines);
        std::vector<std::string> out;
        for (const GlyphLine& l : lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
        return out;
    }
    static inline std::shared_ptr<Font> font;
};

TEST(Utf8, DecodesSpanishTextAndSurvivesDamage) {
    const std::string_view text = "¡GOL! Ñandú ¿SEGURO?";
    std::vector<char32_t> cps;
    // Next moves i forward itself, which is why the loop has no increment. It must consume at
    // least one byte even on bad input, or the loop would never end.
    for (std::size_t i = 0; i < text.size();) cps.push_back(utf8::Next(text, i));
    // Counts characters, not bytes: 5 + 1 + 5 + 1 + 8 = 20, although the accented letters and
    // opening marks take two bytes each.
    ASSERT_EQ(cps.size(), 20u);
    EXPECT_EQ(cps[0], U'¡');
    EXPECT_EQ(cps[6], U'Ñ');
    EXPECT_EQ(cps[10], U'ú');
    EXPECT_EQ(cps[12], U'¿');
    // Truncated, overlong and stray continuation bytes each become one replacement and decoding goes on.
    const std::string damaged = std::string("a\xC3") + "\xC0\xAF" + "\x80" + "b\xE2\x82";
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < damaged.size();) out.push_back(utf8::Next(damaged, i));
    EXPECT_EQ(out.front(), U'a');
    // With b third from the end, the two bytes of the cut-off sequence after it must give one
    // replacement each.
    EXPECT_EQ(out[out.size() - 3], U'b');
    EXPECT_EQ(out.back(), utf8::kReplacement);
    for (char32_t c : out) EXPECT_TRUE(c == U'a' || c == U'b' || c == utf8::kReplacement);
}

TEST_F(TextLayoutTest, SpanishGlyphsArePresentAndMeasured) {
    for (char32_t c : std::u32string(U"¡¿ñÑáéíóúüÁÉÍÓÚÜ"))
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<int>(c);
    const float w = MeasureLine(*font, "¡GOL! Ñandú", 40.f);
    float sum = 0;
    for (char32_t c : std::u32string(U"¡GOL! Ñandú")) sum += font->Advance(c, 40.f);
    // The line width is the plain sum of the advances, so no kerning between pairs may be added to
    // it.
    EXPECT_FLOAT_EQ(w, sum);
    // Size scales linearly; the accented word is as wide as its letters, never counted per byte.
    EXPECT_NEAR(MeasureLine(*font, "¡GOL! Ñandú", 80.f), 2.f * w, 1e-3f);
    // Ñ takes two bytes. Measuring each byte separately would give about twice the width of a
    // letter.
    EXPECT_LT(MeasureLine(*font, "Ñ", 40.f), 2.f * MeasureLine(*font, "N", 40.f));
    // The box is as wide as the longest line and as high as two lines.
    const Vec2 box = MeasureText(*font, "¿SEGURO?\n¡GOL!", 30.f);
    EXPECT_FLOAT_EQ(box.y, 2.f * font->LineHeight(30.f));
    EXPECT_FLOAT_EQ(box.x, std::max(MeasureLine(*font, "¿SEGURO?", 30.f), MeasureLine(*font, "¡GOL!", 30.f)));
}

TEST_F(TextLayoutTest, WrapsAtSpacesThenBetweenLetters) {
    const float size = 40.f;
    const float both = MeasureLine(*font, "¡GOL! Ñandú", size);
    const float first = MeasureLine(*font, "¡GOL!", size);
    EXPECT_EQ(Lines("¡GOL! Ñandú", size, both + 1.f), (std::vector<std::string>{"¡GOL! Ñandú"}));
    // One unit too narrow for both words, so the break falls at the space, and the space belongs
    // to neither line.
    EXPECT_EQ(Lines("¡GOL! Ñandú", size, both - 1.f), (std::vector<std::string>{"¡GOL!", "Ñandú"}));
    // A width of 0 turns wrapping off. Line breaks in the text still count, and an empty line is
    // kept, as the next check shows.
    EXPECT_EQ(Lines("¡GOL! Ñandú", size, 0.f), (std::vector<std::string>{"¡GOL! Ñandú"}));
    EXPECT_EQ(Lines("¿SEGURO?\n\nSí", size, 0.f), (std::vector<std::string>{"¿SEGURO?", "", "Sí"}));
    // A word wider than the box breaks between letters, and never inside a UTF-8 sequence.
    const auto broken = Lines("¿SEGURO?", size, first * 0.6f);
    ASSERT_GT(broken.size(), 1u);
    std::string joined;
    for (const std::string& l : broken) {
        EXPECT_LE(MeasureLine(*font, l, size), first * 0.6f + 1e-3f);
        EXPECT_EQ(utf8::CountCodepoints(l) > 0, true);
        // A cut inside a two-byte letter would leave half of it in each piece, and decoding would
        // then give the replacement character.
        for (std::size_t i = 0; i < l.size();) EXPECT_NE(utf8::Next(l, i), utf8::kReplacement) << l;
        joined += l;
    }
    EXPECT_EQ(joined, "¿SEGURO?");
}

TEST_F(TextLayoutTest, BatchAlignsTextInsideItsBox) {
    UiBatch batch;
    batch.Reset({1280, 720});
    TextStyle style;
    style.size = 48;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVAlign::Middle;
    const BatchRect box{100, 100, 600, 200};
    batch.DrawText(*font, "¡GOL! Ñandú", box, style);
    ASSERT_EQ(batch.QuadCount(), 10u);  // eleven letters, one space
    // Starts inside out, so the first vertex sets both corners.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : batch.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The box runs from 100 to 700 and from 100 to 300, so its middle is (400, 200). The limits
    // leave room because the visible letters don't fill their advance width and line height
    // evenly.
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 400.f, 6.f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 200.f, 14.f);
    EXPECT_EQ(batch.commands().size(), 1u);
    // Outline draws eight offset copies under the letters, all in the same batch.
    style.effect = TextEffect::Outline;
    batch.Reset({1280, 720});
    batch.DrawText(*font, "¡GOL! Ñandú", box, style);
    // Ten letters drawn nine times, eight copies plus the letters themselves.
    EXPECT_EQ(batch.QuadCount(), 90u);
    EXPECT_EQ(batch.commands().size(), 1u);
}

TEST(Font, MissingFontFallsBackWithAnErrorLine) {
    LogCapture log;
    const auto font = Font::LoadOrFallback("/nonexistent/Missing.ttf");
    EXPECT_TRUE(log.Contains("/nonexistent/Missing.ttf"));
    EXPECT_GE(log.ErrorCount(), 1);
    ASSERT_NE(font, nullptr);
    // The fallback has to cover Spanish letters as well, or text would lose them just when the
    // wanted font is missing.
    EXPECT_TRUE(font->HasGlyph(U'ñ'));
    // FromMemory reports bad data by returning null and logging the name; the fallback belongs to
    // LoadOrFallback.
    const auto damaged = Font::FromMemory("junk.ttf", std::vector<std::uint8_t>(64, 7));
    EXPECT_EQ(damaged, nullptr);
    EXPECT_TRUE(log.Contains("junk.ttf"));
}

}  // namespace
