// The saved quick-match record: its JSON form, and what a damaged or hand-edited record reads as.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/collection/QuickMatchSettings.h"

namespace game::test {
namespace {

TEST(QuickMatchSettings, WritesItsFourMembersInOrderAndReadsThemBack) {
    QuickMatchSettings s;
    s.rivalOutfitUid = "rival_lento";
    s.difficulty = RivalDifficulty::goat;
    s.mode = MatchMode::time;
    s.quantitative = 4;
    // Comparing the exact text pins the member order and the enum numbers, goat as 6 and time as
    // 1. Renumbering either enum would change what records already saved mean.
    EXPECT_EQ(s.ToJson(), R"({"rivalOutfitUid":"rival_lento","difficulty":6,"mode":1,"quantitative":4})");
    const auto back = QuickMatchSettings::FromJson(s.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rivalOutfitUid, "rival_lento");
    EXPECT_EQ(back->difficulty, RivalDifficulty::goat);
    EXPECT_EQ(back->mode, MatchMode::time);
    EXPECT_EQ(back->quantitative, 4);
}

TEST(QuickMatchSettings, ADamagedRecordIsOneLineAndReadsAsNothingSaved) {
    // Covers broken syntax, a top level that is not an object, and members of the wrong type. One
    // bad member rejects the whole record, and 2.5 is not cut down to 2.
    for (const char* text : {"{", "[1,2]", "\"rival\"", R"({"difficulty":"goat"})", R"({"rivalOutfitUid":5})",
                             R"({"mode":true})", R"({"quantitative":2.5})"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_FALSE(QuickMatchSettings::FromJson(text));
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}

TEST(QuickMatchSettings, OutOfRangeValuesAreLoggedAndClampedOrDefaulted) {
    // An enum number that cannot be used falls back to its default and logs one line. A quantity
    // out of range is clamped without a line: 99 goals become 15, -2 become 1, and 40 in time mode
    // becomes 5. A missing member takes its default silently: regular, goals, 3.
    struct Case {
        const char* text;
        RivalDifficulty difficulty;
        MatchMode mode;
        int quantitative;
        int errors;
    } cases[] = {
        {R"({"rivalOutfitUid":"x","difficulty":9,"mode":0,"quantitative":3})", RivalDifficulty::regular,
         MatchMode::goals, 3, 1},
        {R"({"difficulty":1})", RivalDifficulty::regular, MatchMode::goals, 3, 1},  // custom is not offered
        {R"({"difficulty":0})", RivalDifficulty::regular, MatchMode::goals, 3, 1},
        {R"({"difficulty":7,"mode":4})", RivalDifficulty::random, MatchMode::goals, 3, 1},
        {R"({"mode":0,"quantitative":99})", RivalDifficulty::regular, MatchMode::goals, 15, 0},
        {R"({"mode":0,"quantitative":-2})", RivalDifficulty::regular, MatchMode::goals, 1, 0},
        {R"({"mode":1,"quantitative":40})", RivalDifficulty::regular, MatchMode::time, 5, 0},
        {R"({})", RivalDifficulty::regular, MatchMode::goals, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const auto s = QuickMatchSettings::FromJson(c.text);
        // Unlike a member of the wrong type, a number out of range still yields a record.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->difficulty, c.difficulty);
        EXPECT_EQ(s->mode, c.mode);
        EXPECT_EQ(s->quantitative, c.quantitative);
        EXPECT_EQ(log.ErrorCount(), c.errors);
    }
}

TEST(QuickMatchSettings, DifficultyNamesAreTheSpanishTextsInCapitals) {
    // The values none and custom share the fallback text.
    const std::pair<RivalDifficulty, const char*> names[] = {
        {RivalDifficulty::quickButBad, "RÁPIDO PERO MALO"},
        {RivalDifficulty::bad, "MALO"},
        {RivalDifficulty::regular, "REGULAR"},
        {RivalDifficulty::slowButGreat, "LENTO PERO BUENO"},
        {RivalDifficulty::goat, "GOAT"},
        {RivalDifficulty::random, "RANDOM"},
        {RivalDifficulty::none, "DESCONOCIDO"},
        {RivalDifficulty::custom, "DESCONOCIDO"},
    };
    for (const auto& [difficulty, text] : names)
        EXPECT_EQ(QuickMatchCustomizer::TranslateDifficulty(difficulty), text) << int(difficulty);
    // Accented letters take two bytes in UTF-8, so upper-casing byte by byte would miss them. The
    // division sign sits among the lower-case letters of Latin-1 but has no capital; shifting it
    // by 32 like its neighbours would turn it into a multiplication sign.
    EXPECT_EQ(UpperCase("el ángel, año, pingüino ÷"), "EL ÁNGEL, AÑO, PINGÜINO ÷");
}

}  // namespace
}  // namespace game::test
