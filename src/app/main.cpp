// Mano a Mano: command line, then the headless or windowed loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/AllocationCount.h"
#include "app/CommandLine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiScript.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/Shop.h"
#include "game/content/Sounds.h"
#include "game/diagnostics/BotPlayer.h"
#include "game/diagnostics/DiagnosticsOverlay.h"
#include "game/match/EngineAdapters.h"
#include "game/match/GameQualityManager.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchSummary.h"
#include "game/menus/GameVersion.h"
#include "game/save/SaveDump.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/TrainingFieldScene.h"
#include "game/services/GeneralNotificationManager.h"
#include "game/services/HouseAdvertService.h"
#include "game/training/TrainingBot.h"
#include "game/training/TrainingScriptable.h"
#include "platform/DesktopNotificationService.h"
#include "platform/ScriptedNotificationService.h"

namespace {

/// The user's data folder, created when isCreated; MM_DATA_DIR overrides it (tests, portable installs).
std::string DataFolder(bool isCreated) {
    namespace fs = std::filesystem;
    if (const char* d = std::getenv("MM_DATA_DIR")) return d;
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"))
        base = x;
    else if (const char* h = std::getenv("HOME"))
        base = std::string(h) + "/.local/share";
    else
        base = ".";
    fs::path p = fs::path(base) / "manoamano";
    std::error_code ec;
    if (isCreated) fs::create_directories(p, ec);
    return p.string();
}

/// Logs once when the first frame of the main menu has been presented (the menu takes input from it):
/// "Main menu: first interactive frame presented after N ms" from process start.
class MenuReadyReporter final : public engine::Subsystem {
    bool isMenuBuilt = false, isMenuStepped = false, isDone = false;

public:
    void OnSceneLoaded(const std::string& name) override { isMenuBuilt = !isDone && name == "Main"; }
    void OnFrameStart() override {
        if (!isMenuBuilt || isDone) return;
        // The frame that stepped the menu has been drawn and presented before this one starts.
        if (isMenuStepped) {
            isDone = true;
            engine::Log::Info("Main menu: first interactive frame presented after ",
                              long(engine::StartupProfile::MillisecondsSinceStart() + 0.5), " ms");
        }
        isMenuStepped = true;
    }
};

bool StoreMatchSettingsFile(const std::string& path) {
    // Only a regular file no larger than any JSON the game reads: a FIFO or /dev/zero is refused.
    std::string text, error;
    if (engine::PrefsFile::ReadFile(path, text, &error, engine::PrefsFileSystem::Posix(),
                                    engine::JsonLimits{}.maxBytes) != engine::PrefsFile::ReadResult::ok) {
        engine::Log::Error("--match-settings: cannot read '", path, "' (", error, ")");
        return false;
    }
    // Stored as given: the match validates it and falls back to its own match when it is malformed.
    game::savedKeys::matchSettings.Set(text);
    return true;
}

// Reminders: a headless run (tests, soak runs) keeps them in memory and never disturbs the desktop;
// a window run shows them through the desktop. One service for the whole run, so a reminder due while
// a match is played is still shown.
void UseNotifications(bool headless) {
    static std::shared_ptr<platform::LocalNotificationService> service;
    if (headless || std::getenv("MM_TEST"))
        service = std::make_shared<platform::ScriptedNotificationService>();
    else
        service = std::make_shared<platform::DesktopNotificationService>();
    game::AndroidNotificationManager::SetServiceFactory([] { return service; });
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartupProfile::MarkProcessStart();
    app::InstallAllocationCount();
    app::CommandLine cl = app::ParseCommandLine(argc, argv);
    if (cl.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("manoamano %s\n", game::GameVersion());
        return 0;
    }
    if (!cl.errors.empty()) {
        for (auto& e : cl.errors) std::fprintf(stderr, "manoamano: %s\n", e.c_str());
        std::fputs(app::UsageText(), stderr);
        return 2;
    }
    if (cl.prefsDump) {
        // Read-only from end to end: no folder, no log file, nothing moved aside or rewritten.
        engine::PlayerPrefs::OpenReadOnly(cl.prefsFile.empty() ? DataFolder(false) + "/prefs.dat"
                                                               : cl.prefsFile);
        game::DumpPrefs(std::cout);
        return 0;
    }
    // A script is read before anything starts: a malformed one runs nothing.
    std::optional<engine::UiScript> script;
    if (!cl.scriptFile.empty()) {
        script = engine::LoadUiScript(cl.scriptFile);
        for (const auto& e : script->errors)
            std::fprintf(stderr, "script %s:%d: %s%s%s\n", cl.scriptFile.c_str(), e.line, e.source.c_str(),
                         e.source.empty() ? "" : ": ", e.why.c_str());
        if (!script->errors.empty()) return 2;
    }
    const std::string data = DataFolder(true);
    engine::Log::OpenFile(data);
    engine::PlayerPrefs::Open(cl.prefsFile.empty() ? data + "/prefs.dat" : cl.prefsFile);
    if (cl.unlockAll) game::UnlockEverythingForTesters();
    if (cl.grantBrunzicoins > 0) game::GrantBrunzicoinsForTesters(cl.grantBrunzicoins);
    if (cl.seed) engine::Random::Seed(*cl.seed);
    game::UseHouseAdverts(game::ParseHouseAdvertMode(cl.ads));
    UseNotifications(cl.headless);
    if (!cl.quality.empty())
        game::GameQualityManager::SetQuality(cl.quality == "low" ? game::GameQuality::low
                                                                 : game::GameQuality::high);
    const std::string first =
        cl.scene.empty() ? (cl.training.empty() ? "Startup" : "TrainingField") : cl.scene;
    game::Sounds::SetSilent(cl.headless);  // nobody listens: clips carry their length, not their samples
    game::StartWarmUp(first);

    engine::RuntimeOptions options;
    options.isHeadless = cl.headless;
    options.isFullscreen = cl.fullscreen && !cl.windowed;
    options.seconds = cl.seconds;
    options.frames = cl.frames;
    options.dataFolder = data;
    // A headless run always ends: after an hour, or ten minutes per match asked for.
    if (cl.headless && !options.seconds) options.seconds = cl.matches ? *cl.matches * 600.0 : 3600.0;
    options.isReportingStats = cl.stats;
    options.screenshotFile = cl.screenshotFile;
    options.screenshotAt = cl.screenshotAt;
    options.isFixedStep = script.has_value();
    engine::Runtime runtime(options);
    if (!runtime.Init()) {
        std::fprintf(stderr, "manoamano: the window could not be created (see the log); try --headless\n");
        return 1;
    }
    engine::World& world = runtime.world();
    game::RegisterGameScenes(world);
    game::UseWorldInputAxes(world);
    game::DiagnosticsOverlay::Install(
        world, {.isShown = cl.diagnostics || (game::IsDiagnosticsOnByBuild() && !cl.noDiagnostics)});
    if (cl.bot) game::AttachBotPlayer(world);
    int scriptExit = 0;
    engine::UiScriptRunner* runner = nullptr;
    if (script) {
        engine::UiScriptHost host;
        if (!runtime.IsHeadless())
            host.screenshot = [&runtime](const std::string& file, std::function<void(bool)> done) {
                runtime.RequestScreenshot(file, std::move(done));
            };
        host.finish = [&runtime, &scriptExit](int code) {
            scriptExit = code;
            runtime.RequestQuit();
        };
        runner = &world.AddSubsystem<engine::UiScriptRunner>(world, std::move(*script), std::move(host));
    }
    if (!cl.headless) world.AddSubsystem<MenuReadyReporter>();
    if (!cl.matchSettingsFile.empty() && !StoreMatchSettingsFile(cl.matchSettingsFile)) return 2;
    // Each outcome record is printed when the match is left, before the menus consume it.
    // Headless without a clock or a script stops after one match; --matches N after N (a soak run ends
    // cleanly, so the leak checker sees a normal exit).
    const int matchesToPlay =
        cl.matches ? *cl.matches : (cl.headless && !cl.seconds && cl.scriptFile.empty() ? 1 : 0);
    int matchesLeft = 0;
    world.AddSceneLoadedListener([&](const std::string&) {
        // A training's outcome is counted like a match's, printed before "Main" rates it.
        if (engine::GameObject* t = world.Find("TrainingSummary"))
            if (auto* summary = t->GetComponent<game::TrainingSummary>()) {
                if (cl.summary) {
                    std::fputs((summary->ToJson() + "\n").c_str(), stdout);
                    std::fflush(stdout);
                }
                ++matchesLeft;
                if (matchesToPlay > 0 && matchesLeft >= matchesToPlay) runtime.RequestQuit();
            }
        engine::GameObject* carrier = world.Find("MatchSummary");
        if (!carrier) return;
        if (auto* summary = carrier->GetComponent<game::MatchSummary>()) {
            if (cl.summary) {
                std::fputs((summary->ToJson() + "\n").c_str(), stdout);
                std::fflush(stdout);
            }
            ++matchesLeft;
            if (matchesToPlay > 0 && matchesLeft >= matchesToPlay) runtime.RequestQuit();
        }
    });
    if (!world.HasScene(first)) {
        engine::Log::Error("no scene named '", first, "'");
        return 2;
    }
    if (!cl.training.empty() && !game::PrepareTrainingCarrier(world, cl.training)) return 2;
    game::FinishWarmUp();
    world.LoadSceneNow(first);
    int code = runtime.Run();
    if (runner) {
        runner->Abort("the run ended before the script did");
        code = code != 0 ? code : scriptExit;
    }
    engine::PlayerPrefs::Close();  // saves and stops the writer
    engine::Log::CloseFile();
    return code;
}
