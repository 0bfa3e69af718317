#include "game/scenes/GameScenes.h"

#include "game/content/EngineDemo.h"
#include "game/content/Sounds.h"
#include "game/content/Gallery.h"
#include "game/scenes/PlayfieldScene.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/render/UiRenderer.h"

namespace game {

void StartWarmUp(std::string_view firstScene) {
    if (firstScene == "EngineDemo" || firstScene == "Gallery") return;
    Sounds::StartWarmUp();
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
