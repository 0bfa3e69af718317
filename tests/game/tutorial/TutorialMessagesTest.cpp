// The coach's lines as the data file gives them: a series with a fault is one line and a built-in line
// stands in, so no step ever opens an empty panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/tutorial/TutorialMessages.h"

namespace {

// Pastes the argument in as raw JSON, so a case can make welcomeMessages an array, an empty array
// or a bare string. The other seven series are fixed and valid, so any skipped count comes from
// the welcome series alone.
std::string AllSeries(const std::string& welcome) {
    return R"({"welcomeMessages": )" + welcome +
           R"(, "completedStep1Msgs": ["a"], "tryToStealMessages": ["b"], "cantStealMessages": ["c"],
               "stealItMsgs": ["d"], "fullShotMsgs": ["e"], "fullShotExpMsgs": ["f"], "finalMsgs": ["g"]})";
}

TEST(TutorialMessages, ASeriesWithAFaultIsReportedAndABuiltInLineStandsIn) {
    engine::Log::SetQuiet(true);
    struct Case {
        const char* welcome;
        int skipped;
    };
    // Five kinds of welcome value: two good lines, no lines, an empty line, a number among the
    // lines, and a string where an array belongs.
    for (const Case& c : {Case{R"(["¡Hola!", "Vamos."])", 0}, Case{"[]", 1}, Case{R"(["", "x"])", 1},
                          Case{R"(["x", 3])", 1}, Case{R"("texto")", 1}}) {
        const auto m = game::TutorialMessages::FromJson(AllSeries(c.welcome));
        EXPECT_EQ(m.report.skipped, c.skipped) << c.welcome;
        EXPECT_EQ(int(m.report.errors.size()), c.skipped) << c.welcome;
        // Counting is by series, not by line: one bad element drops its whole series. For ["x", 3]
        // that means 1 skipped and 7 of the 8 loaded.
        EXPECT_EQ(m.report.loaded, 8 - c.skipped) << c.welcome;
        ASSERT_FALSE(m.welcomeMessages.empty()) << c.welcome;
        for (const std::string& line : m.welcomeMessages) EXPECT_FALSE(line.empty()) << c.welcome;
        EXPECT_EQ(m.finalMsgs, std::vector<std::string>{"g"});
    }
    EXPECT_EQ(game::TutorialMessages::FromJson(AllSeries(R"(["¡Hola!", "Vamos."])")).welcomeMessages,
              (std::vector<std::string>{"¡Hola!", "Vamos."}));
    engine::Log::SetQuiet(false);
}

TEST(TutorialMessages, AMalformedFileIsOneLineAndEveryStepStillHasItsLine) {
    engine::Log::SetQuiet(true);
    // Empty text, a cut-off object, an array at the root, and a well-formed object that holds only
    // one of the eight series.
    for (const char* text : {"", "{", "[1, 2]", R"({"welcomeMessages": ["solo"]})"}) {
        auto m = game::TutorialMessages::FromJson(text);
        EXPECT_FALSE(m.report.errors.empty()) << text;
        // Goes through every index of kSeries, so a series added there is checked here too.
        for (std::size_t i = 0; i < game::TutorialMessages::kSeries.size(); ++i)
            EXPECT_FALSE(m.Series(i).empty()) << text << " " << game::TutorialMessages::kSeries[i];
    }
    engine::Log::SetQuiet(false);
}

}  // namespace
