#include "game/scenes/GameScenes.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/uirender/UiRenderBridge.h"

namespace game {

void RegisterGameScenes(engine::World& world) {
    if (!world.GetSubsystem<engine::InputSystem>()) world.AddSubsystem<engine::InputSystem>();
    if (!world.GetSubsystem<engine::EventSystem>()) world.AddSubsystem<engine::EventSystem>(world);
    if (!world.GetSubsystem<engine::UiSystem>()) {
        world.AddSubsystem<engine::UiSystem>(world);
        engine::InstallUiRenderBridge(world, engine::Font::LoadDisplayFont());
    }
    world.RegisterScene("Startup", [](engine::World& w) { BuildStartupScene(w); });
    world.RegisterScene("Main", [](engine::World& w) { BuildMainScene(w); });
}

}  // namespace game
