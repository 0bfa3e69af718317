/*
 * Registers the builders of the game's scenes with the world and prepares the looks of the first
 * scene on a worker thread. StartWarmUp picks the work by scene name and starts the thread;
 * FinishWarmUp waits for it and must come before that scene is built. Both share the single thread
 * kept by LookWarmUp.
 */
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
#include "game/names/Scenes.h"
#include "game/scenes/MatchLook.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/scenes/TrainingFieldScene.h"
#include "game/scenes/TutorialScene.h"

namespace game {

namespace {
/// Joined at exit too, when the game ends before building its first scene.
struct JoinedThread {
    std::thread thread;
    ~JoinedThread() {
        // Destroying a std::thread that is still joinable ends the program, hence the join.
        if (thread.joinable()) thread.join();
    }
};
// The static is made on first use and destroyed at exit, where its destructor joins.
std::thread& LookWarmUp() {
    static JoinedThread worker;
    return worker.thread;
}
}  // namespace

// A scene named in no branch leaves looks empty, and no look thread starts; the gallery is one
// such case.
void StartWarmUp(std::string_view firstScene) {
    std::function<void()> looks;
    if (firstScene == names::scenes::engineDemo) {
        looks = WarmUpEngineDemoLook;
    } else if (firstScene == names::scenes::playfield || firstScene == names::scenes::trainingField ||
               firstScene == names::scenes::tutorial) {
        looks = [] {
            WarmUpPitchLook();
            WarmUpFootballerLook(DefaultPlayerOutfit());
            WarmUpFootballerLook(DefaultRivalOutfit());
        };
    } else if (firstScene == names::scenes::startup || firstScene == names::scenes::main) {
        looks = [] {
            (void)BackgroundTexture(BackgroundLook{});
            WarmUpFootballerLook(Outfit{});
        };
    }
    // Assigning to a joinable std::thread would terminate the program, so a second call before
    // FinishWarmUp keeps the job already started.
    if (looks && !LookWarmUp().joinable()) LookWarmUp() = std::thread(std::move(looks));
    if (firstScene != names::scenes::engineDemo && firstScene != names::scenes::gallery)
        Sounds::StartWarmUp();
}

// Returns at once when no thread was started or it has been joined already.
void FinishWarmUp() {
    const engine::StartupProfile::Scope profile("warm-up");
    if (LookWarmUp().joinable()) LookWarmUp().join();
}

void RegisterGameScenes(engine::World& world) {
    if (!world.GetSubsystem<engine::UiSystem>()) (void)engine::InstallInterface(world);
    // The lambda lets BuildStartupScene use its default second argument.
    world.RegisterScene(std::string(names::scenes::startup), [](engine::World& w) { BuildStartupScene(w); });
    world.RegisterScene(std::string(names::scenes::main), [](engine::World& w) { BuildMainScene(w); });
    RegisterPlayfieldScene(world);
    RegisterTrainingFieldScene(world);
    RegisterTutorialScene(world);
    RegisterGalleryScene(world);
    RegisterEngineDemoScene(world);
}

}  // namespace game
