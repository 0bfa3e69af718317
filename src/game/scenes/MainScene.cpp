// The menu scene as it stands before the full menu: the footballer in the menu room, the main menu
// screen (title and play button), and the message panel on "Manager". A screen is added by writing
// its builder and composing it here.
#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "game/collection/CurrencyScreens.h"
#include "game/menus/PostMatchManager.h"
#include "game/names/MainNames.h"
#include "game/names/StartupNames.h"
#include "game/names/Tags.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScreen.h"
#include "game/scenes/MenuStage.h"
#include "game/scenes/MessagePanel.h"
#include "game/scenes/PowerUpChooserScreen.h"
#include "game/scenes/QuickMatchScreen.h"
#include "game/scenes/TitleScreen.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Where MenuObjectsManager puts the footballer for the main menu.
constexpr engine::Vec3 kMainPlayerPos{1.5f, -1.77f, -0.4f};
constexpr float kMainPlayerYaw = -203.f;

}  // namespace

void BuildMainScene(engine::World& world) {
    // Only a scene started on its own needs this; after the start-up scene the kept one wins.
    world.CreateGameObject(std::string(names::startup::soundManager))
        .AddComponent<SoundManager>()
        .LoadDefaultClips();

    BuildMenuStage(world, kMainPlayerPos, kMainPlayerYaw);

    engine::Transform& canvas = engine::CreateUiCanvas(world, std::string(names::main::canvas)).transform();
    const MainMenuScreen mainMenu = BuildMainMenuScreen(world, canvas);

    engine::GameObject& manager = world.CreateGameObject(std::string(names::main::manager));
    manager.tag = names::tags::manager;
    WireMessagePanel(manager.AddComponent<Brunzinotifications>(), BuildMessagePanel(world, canvas));
    manager.AddComponent<TitleScreen>().playBtn = mainMenu.play.button;
    BuildQuickMatchScreen(world, canvas, manager);
    // The post-match dispatcher sits with the menu components, where it finds the receivers of each
    // match type (the season map, the stories, the World Cup) beside it.
    manager.AddComponent<PostMatchManager>();
    // Under the economy's panels: its re-roll opens the complete-with-advert panel over it.
    (void)BuildPowerUpChooserScreen(world, canvas, manager);
    BuildMenuEconomy(world, manager, canvas);
}

}  // namespace game
