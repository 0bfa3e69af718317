// Mano a Mano: command line, then the headless or windowed loop.
#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/PrefsInspector.h"
#include "game/save/SecurePlayerPrefs.h"
#include <iostream>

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

class PrefsFlush : public engine::Subsystem {
public:
    int Priority() const override { return 1000; }
    void OnEndOfFrame() override { engine::PlayerPrefs::EndFrame(); }
};

}  // namespace

int main(int argc, char** argv) {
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

    engine::World world;
    world.AddSubsystem<PrefsFlush>();
    world.RegisterScene("Startup", [](engine::World&) {});
    const std::string first = cl.scene.empty() ? "Startup" : cl.scene;
    if (!world.HasScene(first)) {
        engine::Log::Error("no scene named '", first, "'");
        return 2;
    }
    world.LoadSceneNow(first);

    const double seconds = cl.seconds.value_or(cl.headless ? 10.0 : 1e9);
    world.Run(seconds, 1.0 / 60.0);
    engine::PlayerPrefs::Close();  // saves and stops the writer
    engine::Log::CloseFile();
    return 0;
}
