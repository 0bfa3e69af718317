/*
 * Turns the program's argument words into a CommandLine record in one pass from left to right, and
 * holds the usage text. The loop matches each word against the known flags; those that need a
 * value fetch the following word through one local helper, and the numeric ones pass it through a
 * second. Problems are collected as messages in the record instead of stopping the run, so a
 * single start can report several. The caller has to look at that list before it trusts the other
 * fields, as main does after handling help and version.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace app {

// The adjacent literals join into one string. It ends in a newline because main prints it with
// fputs, which adds none.
const char* UsageText() {
    return "usage: manoamano [--headless] [--seed N] [--scene NAME] [--training ID] [--prefs FILE]\n"
           "                 [--match-settings FILE]\n"
           "                 [--bot] [--script FILE] [--seconds S] [--matches N] [--frames N] [--summary]\n"
           "                 [--stats] [--quality low|high] [--screenshot FILE --at S]\n"
           "                 [--windowed|--fullscreen] [--diagnostics|--no-diagnostics] [--ads "
           "on|off|fail|slow] "
           "[--unlock-all] [--grant brunzicoins N] [--prefs-dump]\n"
           "                 [--help] [--version]\n";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    // Moves the caller's index onto the value, so the loop does not read that word again as a
    // flag. The next word is taken whatever it looks like: "--seconds -5" is reported as a bad
    // number, not as an unknown argument.
    auto value = [&](int& i, std::string_view flag) -> const char* {
        if (i + 1 >= argc) {
            c.errors.push_back(std::string(flag) + " needs a value");
            return nullptr;
        }
        return argv[++i];
    };
    // A null text means the value was missing and is already reported, so it adds no second
    // message. On failure out keeps its old value.
    auto number = [&](const char* text, std::string_view flag, double& out) {
        if (!text) return false;
        char* end = nullptr;
        double v = std::strtod(text, &end);
        // Text without a leading number leaves end at the start, and "5s" leaves it at the "s";
        // both are refused, while "1e3" passes as 1000.
        if (end == text || *end || v < 0) {
            c.errors.push_back(std::string(flag) + ": not a non-negative number: " + text);
            return false;
        }
        out = v;
        return true;
    };
    // Starts at 1 because argv[0] is the program's name. A repeated flag overwrites its earlier
    // value, so the last one wins.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        double d = 0;
        if (a == "--headless")
            c.headless = true;
        else if (a == "--bot")
            c.bot = true;
        else if (a == "--summary")
            c.summary = true;
        else if (a == "--stats")
            c.stats = true;
        else if (a == "--windowed")
            c.windowed = true;
        else if (a == "--fullscreen")
            c.fullscreen = true;
        else if (a == "--diagnostics")
            c.diagnostics = true;
        else if (a == "--no-diagnostics")
            c.noDiagnostics = true;
        else if (a == "--prefs-dump")
            c.prefsDump = true;
        else if (a == "--unlock-all")
            c.unlockAll = true;
        else if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--version")
            c.version = true;
        else if (a == "--seed") {
            // The cast drops a fraction, so 2.9 seeds with 2. A seed of 0 still counts as given,
            // because the field is optional.
            if (number(value(i, a), a, d)) c.seed = static_cast<unsigned long long>(d);
        } else if (a == "--seconds") {
            if (number(value(i, a), a, d)) c.seconds = d;
        } else if (a == "--matches") {
            if (number(value(i, a), a, d)) {
                // The round trip through int exposes fractions: 2.5 becomes 2 and differs. Zero is
                // refused as well, since main reads a match count of 0 as no limit.
                if (d < 1 || d != static_cast<int>(d))
                    c.errors.push_back("--matches: not a whole number of at least 1");
                else
                    c.matches = static_cast<int>(d);
            }
        } else if (a == "--frames") {
            if (number(value(i, a), a, d)) {
                if (d < 1 || d != static_cast<int>(d))
                    c.errors.push_back("--frames: not a whole number of at least 1");
                else
                    c.frames = static_cast<int>(d);
            }
        } else if (a == "--at") {
            if (number(value(i, a), a, d)) c.screenshotAt = d;
        } else if (a == "--quality") {
            if (auto v = value(i, a)) {
                // Checked here because main treats every non-empty quality other than "low" as
                // high.
                if (std::string_view(v) == "low" || std::string_view(v) == "high")
                    c.quality = v;
                else
                    c.errors.push_back("--quality: not low or high: " + std::string(v));
            }
        } else if (a == "--scene") {
            if (auto v = value(i, a)) c.scene = v;
        } else if (a == "--training") {
            if (auto v = value(i, a)) c.training = v;
        } else if (a == "--prefs") {
            if (auto v = value(i, a)) c.prefsFile = v;
        } else if (a == "--match-settings") {
            if (auto v = value(i, a)) c.matchSettingsFile = v;
        } else if (a == "--script") {
            if (auto v = value(i, a)) c.scriptFile = v;
        } else if (a == "--ads") {
            if (auto v = value(i, a)) {
                const std::string_view mode = v;
                if (mode == "on" || mode == "off" || mode == "fail" || mode == "slow")
                    c.ads = mode;
                else
                    c.errors.push_back("--ads: not on, off, fail or slow: " + std::string(mode));
            }
        } else if (a == "--grant") {
            // Two words: the currency (only brunzicoins: play pays normicoins) and the amount.
            if (i + 2 < argc && std::string_view(argv[i + 1]) == "brunzicoins") {
                const std::string amount = argv[i + 2];
                // At most six digits keeps std::stoi within int, and allowing digits alone rules
                // out signs, blanks and fractions, so the conversion cannot throw.
                const bool digits = !amount.empty() && amount.size() <= 6 &&
                                    amount.find_first_not_of("0123456789") == std::string::npos;
                if (digits)
                    c.grantBrunzicoins = std::stoi(amount);
                else
                    c.errors.push_back("--grant brunzicoins: not a whole number up to 999999: " + amount);
                // Skips the currency and the amount even when the amount was bad; the loop's own
                // step then reaches the next flag.
                i += 2;
            } else {
                c.errors.push_back("--grant: expected \"brunzicoins N\"");
                // It is unclear how many of the following words belong to the malformed grant, so
                // parsing ends here instead of reporting them as unknown.
                i = argc;
            }
        } else if (a == "--screenshot") {
            if (auto v = value(i, a)) c.screenshotFile = v;
        } else {
            c.errors.push_back("unknown argument: " + std::string(a));
        }
    }
    return c;
}

}  // namespace app
