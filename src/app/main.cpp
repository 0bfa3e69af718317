// Mano a Mano: command line, then the headless or windowed loop.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AllocationCount.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "game/content/Sounds.h"
#include "game/match/EngineAdapters.h"
#include "game/match/GameQualityManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchSummary.h"
#include "game/match/ScriptedPlayer.h"
#include "game/save/SaveDump.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlayfieldScene.h"

namespace {

constexpr const char* kVersion = "0.1.0";

/// The user's data folder; MM_DATA_DIR overrides it (tests, portable installs).
std::string DataFolder() {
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
    fs::create_directories(p, ec);
    return p.string();
}

/// Drives the human's footballer with the scripted player, presses "JUGAR" in the menu and leaves
/// through the result panel, as a person would. What it acts on is looked up once after each scene
/// load and kept by checked references, so a steady frame neither scans the scene nor allocates.
class BotAttacher final : public engine::Subsystem {
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Button> playButton;
    engine::Ref<game::InGameUIManager> matchInterface;
    bool isSearchPending = true;  // the first scene is built before this subsystem hears of loads
    bool isInMenu = false;
    double menuSince = -1;

    void Search(engine::World& w) {
        isSearchPending = false;
        isInMenu = w.ActiveSceneName() == "Main";
        player = w.FindWithTag("Player");
        engine::GameObject* play = isInMenu ? w.Find("PlayBtn") : nullptr;
        playButton = play ? play->GetComponent<engine::Button>() : nullptr;
        matchInterface = w.FindObjectOfType<game::InGameUIManager>();
    }

public:
    void OnSceneLoaded(const std::string&) override { isSearchPending = true; }

    void OnFrameStart() override {
        engine::World& w = engine::World::Current();
        if (isSearchPending) Search(w);
        if (engine::GameObject* p = player.get())
            if (!p->GetComponent<game::ScriptedPlayer>()) p->AddComponent<game::ScriptedPlayer>();
        // In the menu the scripted person presses "JUGAR" after a moment, so runs chain matches.
        if (isInMenu && !w.IsSceneLoadPending()) {
            if (menuSince < 0) menuSince = engine::Time::unscaledTime();
            if (engine::Time::unscaledTime() - menuSince > 1.5) {
                if (!playButton)  // built after the load
                    if (engine::GameObject* play = w.Find("PlayBtn"))
                        playButton = play->GetComponent<engine::Button>();
                if (engine::Button* button = playButton.get()) {
                    menuSince = -1;
                    button->Click();
                }
            }
        } else {
            menuSince = -1;
        }
        if (game::InGameUIManager* ui = matchInterface.get())
            if (ui->isPostMatchShown && ui->postMatchContinueAction && !w.IsSceneLoadPending()) {
                auto press = ui->postMatchContinueAction;  // the press may replace the listener
                press();
            }
    }
};

bool StoreMatchSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("--match-settings: cannot read '", path, "'");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Stored as given: the match validates it and falls back to its own match when it is malformed.
    game::savedKeys::matchSettings.Set(text.str());
    return true;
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
        std::printf("manoamano %s\n", kVersion);
        return 0;
    }
    if (!cl.errors.empty()) {
        for (auto& e : cl.errors) std::fprintf(stderr, "manoamano: %s\n", e.c_str());
        std::fputs(app::UsageText(), stderr);
        return 2;
    }
    const std::string data = DataFolder();
    engine::Log::OpenFile(data);
    engine::PlayerPrefs::Open(cl.prefsFile.empty() ? data + "/prefs.dat" : cl.prefsFile);
    if (cl.prefsDump) {
        game::SecurePlayerPrefs::Init();
        game::DumpPrefs(std::cout);
        return 0;
    }
    if (cl.seed) engine::Random::Seed(*cl.seed);
    if (!cl.quality.empty())
        game::GameQualityManager::SetQuality(cl.quality == "low" ? game::GameQuality::low
                                                                 : game::GameQuality::high);
    const std::string first = cl.scene.empty() ? "Startup" : cl.scene;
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
    engine::Runtime runtime(options);
    if (!runtime.Init()) {
        std::fprintf(stderr, "manoamano: the window could not be created (see the log); try --headless\n");
        return 1;
    }
    engine::World& world = runtime.world();
    game::RegisterGameScenes(world);
    game::UseWorldInputAxes(world);
    if (cl.bot) world.AddSubsystem<BotAttacher>();
    if (!cl.matchSettingsFile.empty() && !StoreMatchSettingsFile(cl.matchSettingsFile)) return 2;
    // Each outcome record is printed when the match is left, before the menus consume it.
    // Headless without a clock stops after one match; --matches N after N (a soak run ends cleanly,
    // so the leak checker sees a normal exit).
    const int matchesToPlay = cl.matches ? *cl.matches : (cl.headless && !cl.seconds ? 1 : 0);
    int matchesLeft = 0;
    world.AddSceneLoadedListener([&](const std::string&) {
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
    game::FinishWarmUp();
    world.LoadSceneNow(first);
    const int code = runtime.Run();
    engine::PlayerPrefs::Close();  // saves and stops the writer
    engine::Log::CloseFile();
    return code;
}
