/*
 * Checks the command-line parser from both sides: one long line with nearly every flag must give
 * the right values and no errors, and short lines with a single fault must each give exactly one
 * error.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLine, ParsesEveryFlag) {
    const char* argv[] = {"manoamano",
                          "--headless",
                          "--seed",
                          "42",
                          "--scene",
                          "Playfield",
                          "--prefs",
                          "p.dat",
                          "--match-settings",
                          "m.json",
                          "--bot",
                          "--seconds",
                          "90",
                          "--matches",
                          "7",
                          "--frames",
                          "2",
                          "--summary",
                          "--screenshot",
                          "s.png",
                          "--at",
                          "3.5",
                          "--windowed",
                          "--script",
                          "t.uis",
                          "--diagnostics",
                          "--unlock-all",
                          "--stats",
                          "--quality",
                          "low"};
    // std::size counts the program name too, as argc does.
    auto c = ParseCommandLine(int(std::size(argv)), argv);
    EXPECT_TRUE(c.errors.empty());
    EXPECT_TRUE(c.headless && c.bot && c.summary && c.windowed && c.diagnostics && c.unlockAll);
    EXPECT_FALSE(c.noDiagnostics);
    // Tried on a line of its own, since the long one already passes the opposite flag,
    // --diagnostics.
    const char* hidden[] = {"manoamano", "--no-diagnostics"};
    EXPECT_TRUE(ParseCommandLine(int(std::size(hidden)), hidden).noDiagnostics);
    EXPECT_EQ(*c.seed, 42u);
    EXPECT_EQ(c.scene, "Playfield");
    EXPECT_EQ(c.prefsFile, "p.dat");
    EXPECT_EQ(c.matchSettingsFile, "m.json");
    EXPECT_DOUBLE_EQ(*c.seconds, 90.0);
    EXPECT_EQ(*c.matches, 7);
    EXPECT_EQ(*c.frames, 2);
    EXPECT_EQ(c.screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(c.screenshotAt, 3.5);
    EXPECT_EQ(c.scriptFile, "t.uis");
    EXPECT_TRUE(c.stats);
    EXPECT_EQ(c.quality, "low");
}

// Expecting exactly one error also proves that a fault is not reported twice: "abc" after
// --seconds must not count again as an unknown argument. A flag that ends the line without its
// value is an error too.
TEST(CommandLine, RejectsUnknownAndMalformed) {
    const char* a1[] = {"m", "--frobnicate"};
    EXPECT_EQ(ParseCommandLine(2, a1).errors.size(), 1u);
    const char* a2[] = {"m", "--seconds", "abc"};
    EXPECT_EQ(ParseCommandLine(3, a2).errors.size(), 1u);
    const char* a3[] = {"m", "--seed"};
    EXPECT_EQ(ParseCommandLine(2, a3).errors.size(), 1u);
    const char* a5[] = {"m", "--script"};
    EXPECT_EQ(ParseCommandLine(2, a5).errors.size(), 1u);
    // Level names are case-sensitive, and an empty value is refused rather than taken as unset.
    for (const char* level : {"medium", "", "LOW"}) {
        const char* a6[] = {"m", "--quality", level};
        EXPECT_EQ(ParseCommandLine(3, a6).errors.size(), 1u) << level;
    }
    // Counts must be whole and at least 1: "0" is out of range, "2.5" is not whole and "-3" is
    // negative. The message names the flag and value, telling the six combinations apart.
    for (const char* bad : {"0", "2.5", "-3"}) {
        for (const char* flag : {"--matches", "--frames"}) {
            const char* a4[] = {"m", flag, bad};
            EXPECT_EQ(ParseCommandLine(3, a4).errors.size(), 1u) << flag << " " << bad;
        }
    }
}
