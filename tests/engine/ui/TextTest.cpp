/*
 * Checks text from raw bytes to draw commands, using a measurer whose widths can be worked out by
 * hand. The first tests call the UTF-8 decoder and the line breaker directly; the later ones put a
 * Text in a UiTestWorld and read its lines and the draw list built from it. No test here steps the
 * world: after a field changes, reading the lines or building the list again is enough to see the
 * effect.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
// Fixed width: 10 units per code point at size 20, lines 24 apart.
const FixedWidthMeasurer kMeasurer(0.5f, 1.2f);

// A wrap of 0 means no limit. start and length count bytes, not code points, so substr cuts
// correctly after two-byte letters.
std::vector<std::string> Lines(std::string_view text, float wrap) {
    std::vector<TextLine> lines;
    LayoutText(kMeasurer, text, {0, 20.f, wrap}, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.emplace_back(text.substr(l.start, l.length));
    return out;
}
}  // namespace

TEST(TextLayoutUtf8, DecodesSpanishLettersAsSingleCodePoints) {
    EXPECT_EQ(Utf8Length("¡GOL! Ñandú"), 11u);
    EXPECT_EQ(Utf8Length("¿SEGURO?"), 8u);
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8("ñ", pos), U'ñ');
    EXPECT_EQ(pos, 2u);
    EXPECT_FLOAT_EQ(MeasureRun(kMeasurer, "¡GOL! Ñandú", 0, 20.f), 110.f);
}

// The inner loop ends only if DecodeUtf8 moves pos on for bad input too. The second string opens
// with a plain letter, so its first code point is not compared with U+FFFD.
TEST(TextLayoutUtf8, MalformedBytesReadAsReplacementWithoutOverrun) {
    const std::string bad[] = {"\xC3", "a\xE2\x82", "\xFF\xFE", "\xC3(x"};
    for (const std::string& s : bad) {
        size_t n = 0;
        for (size_t pos = 0; pos < s.size(); ++n) {
            char32_t cp = DecodeUtf8(s, pos);
            EXPECT_LE(pos, s.size());
            if (static_cast<unsigned char>(s[0]) >= 0x80 && n == 0) {
                EXPECT_EQ(cp, U'\uFFFD');
            }
        }
        EXPECT_GE(n, 1u);
    }
}

// The first text has 11 code points and needs 110 units: a wrap of 110 just fits, 109 breaks at
// the space. Spaces at a break or a line's end are dropped, spaces inside a line stay, and empty
// text still gives one line.
TEST(TextLayoutWrap, BreaksAtSpacesThenInsideLongWords) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"¡GOL! Ñandú", 0, {"¡GOL! Ñandú"}},
        {"¡GOL! Ñandú", 110, {"¡GOL! Ñandú"}},
        {"¡GOL! Ñandú", 60, {"¡GOL!", "Ñandú"}},
        {"¡GOL! Ñandú", 109, {"¡GOL!", "Ñandú"}},
        {"¿SEGURO?", 50, {"¿SEGU", "RO?"}},
        {"¿SEGURO?\nSÍ   NO", 0, {"¿SEGURO?", "SÍ   NO"}},
        {"uno dos  tres", 70, {"uno dos", "tres"}},
        {"", 50, {""}},
        {"fin \n", 0, {"fin", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.wrap), c.lines) << c.text << " @" << c.wrap;
}

TEST(TextComponent, PreferredSizeAndDrawnLines) {
    UiTestWorld w;
    SetActiveTextMeasurer(&kMeasurer);
    Text& t = CreateUiText(w.world, "Title", w.root(), "¡GOL! Ñandú", 20.f, {60, 100});
    EXPECT_FLOAT_EQ(t.PreferredWidth(), 110.f);
    EXPECT_FLOAT_EQ(t.PreferredHeight(), 48.f);  // two lines of 24
    ASSERT_EQ(t.Lines().size(), 2u);
    EXPECT_EQ(t.LineText(t.Lines()[1]), "Ñandú");

    t.alignment = TextAnchor::MiddleCenter;
    const UiDrawList& dl = w.ui.BuildDrawList(1920, 1080);
    std::vector<const UiDrawCommand*> texts;
    for (const auto& c : dl.commands)
        if (c.kind == UiDrawCommand::Kind::Text) texts.push_back(&c);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(dl.Text(*texts[0]), "¡GOL!");
    EXPECT_EQ(dl.Text(*texts[1]), "Ñandú");
    // Each 50-wide line centred in the 60-wide rect at the screen centre; the second line is lower.
    EXPECT_NEAR(texts[0]->origin.x, 960 - 25, 1e-3f);
    EXPECT_NEAR(texts[0]->origin.y - texts[1]->origin.y, 24, 1e-3f);
    // y points up: the 48-high block centred on 540 has its top at 564, and an ascent of 0.8 × 24
    // = 19.2 puts the first origin at 544.8.
    EXPECT_NEAR(texts[0]->origin.y, 540 + 24 - 0.8f * 24, 1e-3f);  // block top minus the ascent
    EXPECT_EQ(texts[0]->fontSize, 20.f);

    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t.Lines().size(), 1u);
    t.horizontalOverflow = HorizontalWrapMode::Wrap;
    t.verticalOverflow = VerticalWrapMode::Truncate;
    // A height of 30 holds one 24-high line; the second would need 48, so Truncate drops it.
    AsRect(t.transform())->SetSizeDelta({60, 30});
    const UiDrawList& dl2 = w.ui.BuildDrawList(1920, 1080);
    int lines = 0;
    for (const auto& c : dl2.commands) lines += c.kind == UiDrawCommand::Kind::Text;
    EXPECT_EQ(lines, 1);
    SetActiveTextMeasurer(nullptr);
}

// The outline travels as a colour and a width on the text's own command, so the list still holds a
// single command.
TEST(TextComponent, OutlineReachesTheRenderer) {
    UiTestWorld w;
    Text& t = CreateUiText(w.world, "Score", w.root(), "3-1", 40.f);
    Outline& o = t.gameObject().AddComponent<Outline>();
    o.effectColor = Color(0, 0, 0, 1);
    o.effectDistance = {2, -2};
    const UiDrawList& dl = w.ui.BuildDrawList(1920, 1080);
    ASSERT_EQ(dl.commands.size(), 1u);
    EXPECT_EQ(dl.commands[0].outlineColor, Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(dl.commands[0].outlineWidth, 2.f);
}
