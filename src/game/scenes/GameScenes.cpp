#include "game/scenes/GameScenes.h"

#include <functional>
#include <thread>

#include "engine/core/StartupProfile.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/EngineDemo.h"
#include "game/content/Footballer.h"
#include "game/content/Gallery.h"
#include "game/content/MenuLook.h"
#include "game/content/PitchVisuals.h"
#include "game/content/Sounds.h"
#include "game/scenes/MatchLook.h"
#include "game/scenes/PlayfieldScene.h"

namespace game {

namespace {
/// Joined at exit too, when the game ends before building its first scene.
struct JoinedThread {
    std::thread thread;
    ~JoinedThread() {
        if (thread.joinable()) thread.join();
    }
};
std::thread& LookWarmUp() {
    static JoinedThread worker;
    return worker.thread;
}
}  // namespace

void StartWarmUp(std::string_view firstScene) {
    std::function<void()> looks;
    if (firstScene == "EngineDemo") {
        looks = WarmUpEngineDemoLook;
    } else if (firstScene == "Playfield") {
        looks = [] {
            WarmUpPitchLook();
            WarmUpFootballerLook(DefaultPlayerOutfit());
            WarmUpFootballerLook(DefaultRivalOutfit());
        };
    } else if (firstScene == "Startup" || firstScene == "Main") {
        looks = [] {
            (void)BackgroundTexture(BackgroundLook{});
            WarmUpFootballerLook(Outfit{});
        };
    }
    if (looks && !LookWarmUp().joinable()) LookWarmUp() = std::thread(std::move(looks));
    if (firstScene != "EngineDemo" && firstScene != "Gallery") Sounds::StartWarmUp();
}

void FinishWarmUp() {
    const engine::StartupProfile::Scope profile("warm-up");
    if (LookWarmUp().joinable()) LookWarmUp().join();
}

void RegisterGameScenes(engine::World& world) {
    if (!world.GetSubsystem<engine::UiSystem>()) (void)engine::InstallInterface(world);
    world.RegisterScene("Startup", [](engine::World& w) { BuildStartupScene(w); });
    world.RegisterScene("Main", [](engine::World& w) { BuildMainScene(w); });
    RegisterPlayfieldScene(world);
    RegisterGalleryScene(world);
    RegisterEngineDemoScene(world);
}

}  // namespace game
