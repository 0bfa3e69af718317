// Mano a Mano: command line, then the headless or windowed loop.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Modal.h"
#include "engine/ui/UiScript.h"
#include "game/diagnostics/DiagnosticsOverlay.h"
#include "game/match/EngineAdapters.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchSummary.h"
#include "game/match/ScriptedPlayer.h"
#include "game/menus/GameVersion.h"
#include "game/save/SaveDump.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlayfieldScene.h"

namespace {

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

/// Drives the human's footballer with the scripted player once it exists in the scene, and goes
/// through the menus and dialogs as a person would: presses real buttons (at most twice a second),
/// answers an open dialog with the button a key would press, and never presses under a dialog.
class BotAttacher final : public engine::Subsystem {
    double menuSince = -1;
    double nextPressAt = 0;

    bool Press(engine::Button* button, double now) {
        if (!button || now < nextPressAt) return false;
        nextPressAt = now + 0.5;
        button->Click();  // refused under an open dialog, as a click would be
        return true;
    }

public:
    void OnFrameStart() override {
        engine::World& w = engine::World::Current();
        if (engine::GameObject* p = w.FindWithTag("Player"))
            if (!p->GetComponent<game::ScriptedPlayer>()) p->AddComponent<game::ScriptedPlayer>();
        if (w.IsSceneLoadPending()) return;
        const double now = engine::Time::unscaledTime();
        if (engine::Modal::Top(w)) {
            menuSince = -1;
            if (auto* events = engine::EventSystem::Of(w); events && now >= nextPressAt)
                if (engine::GameObject* answer = events->DefaultFocus())
                    (void)Press(answer->GetComponent<engine::Button>(), now);
            return;
        }
        // In the menu the scripted person presses "JUGAR" after a moment, so runs chain matches.
        if (w.ActiveSceneName() == "Main") {
            if (menuSince < 0) menuSince = now;
            if (now - menuSince > 1.5)
                if (engine::GameObject* play = w.Find("PlayBtn"))
                    if (Press(play->GetComponent<engine::Button>(), now)) menuSince = -1;
        } else {
            menuSince = -1;
        }
        // The scripted player also leaves through the result panel, as a person would.
        if (auto* ui = w.FindObjectOfType<game::InGameUIManager>(); ui && ui->isPostMatchShown) {
            engine::GameObject* cont = ui->postMatchContinueBtn.get();
            if (auto* button =
                    cont && cont->activeInHierarchy() ? cont->GetComponent<engine::Button>() : nullptr)
                (void)Press(button, now);
            else if (ui->postMatchContinueAction && now >= nextPressAt) {
                nextPressAt = now + 0.5;
                auto press = ui->postMatchContinueAction;
                press();
            }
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
    const std::string data = DataFolder();
    engine::Log::OpenFile(data);
    engine::PlayerPrefs::Open(cl.prefsFile.empty() ? data + "/prefs.dat" : cl.prefsFile);
    if (cl.prefsDump) {
        game::SecurePlayerPrefs::Init();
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
    if (cl.seed) engine::Random::Seed(*cl.seed);
    const std::string first = cl.scene.empty() ? "Startup" : cl.scene;
    game::StartWarmUp(first);

    engine::RuntimeOptions options;
    options.isHeadless = cl.headless;
    options.isFullscreen = cl.fullscreen && !cl.windowed;
    options.seconds = cl.seconds;
    options.frames = cl.frames;
    options.dataFolder = data;
    // A headless run always ends: after an hour, or ten minutes per match asked for.
    if (cl.headless && !options.seconds) options.seconds = cl.matches ? *cl.matches * 600.0 : 3600.0;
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
    if (cl.bot) world.AddSubsystem<BotAttacher>();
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
    if (!cl.matchSettingsFile.empty() && !StoreMatchSettingsFile(cl.matchSettingsFile)) return 2;
    // Each outcome record is printed when the match is left, before the menus consume it.
    // Headless without a clock or a script stops after one match; --matches N after N (a soak run ends
    // cleanly, so the leak checker sees a normal exit).
    const int matchesToPlay =
        cl.matches ? *cl.matches : (cl.headless && !cl.seconds && cl.scriptFile.empty() ? 1 : 0);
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
    int code = runtime.Run();
    if (runner) {
        runner->Abort("the run ended before the script did");
        code = code != 0 ? code : scriptExit;
    }
    engine::PlayerPrefs::Close();  // saves and stops the writer
    engine::Log::CloseFile();
    return code;
}
