#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    std::optional<unsigned long long> seed;
    std::string scene;
    std::string training;  // a training's id: starts it in "TrainingField" (the scene when none is named)
    std::string prefsFile;
    std::string matchSettingsFile;
    bool bot = false;
    std::string scriptFile;  // a UI script to run (see docs/UI-SCRIPTS.md)
    std::optional<double> seconds;
    std::optional<int> matches;  // headless: quit once this many matches were left
    std::optional<int> frames;   // quit after this many frames (start-up measurements)
    bool summary = false;
    bool stats = false;   // log what the steady frames cost at the end of the run
    std::string quality;  // "low" or "high"; empty: the device decides
    std::string screenshotFile;
    double screenshotAt = 0.0;
    bool windowed = false;
    bool fullscreen = false;
    bool diagnostics = false;    // the diagnostics overlay shown from the start (F3 toggles it)
    bool noDiagnostics = false;  // hidden from the start even where the build shows it
    bool prefsDump = false;
    std::string ads;           // "on", "off", "fail" or "slow"; empty: the saved setting
    bool unlockAll = false;    // testers: every collectable object unlocked
    int grantBrunzicoins = 0;  // testers: --grant brunzicoins N
    bool help = false;
    bool version = false;
    std::vector<std::string> errors;
};

/// Parses the arguments; unknown or malformed ones are listed in errors.
CommandLine ParseCommandLine(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
