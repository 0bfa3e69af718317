// The menu scene "Main": the footballer in the menu room, the main menu and every screen of the
// navigation, the message panel and the fader on the canvas, and "Manager" with the menu's
// components. A screen is added by writing its builder and composing it here, one line each.
#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "game/collection/CurrencyScreens.h"
#include "game/collection/FortuneWheel.h"
#include "game/collection/InventoryScreen.h"
#include "game/collection/PackManager.h"
#include "game/collection/PacksScreen.h"
#include "game/collection/ProfileScreen.h"
#include "game/menus/PostMatchManager.h"
#include "game/menus/UIManager.h"
#include "game/names/MainNames.h"
#include "game/names/StartupNames.h"
#include "game/names/Tags.h"
#include "game/scenes/EnergyScreen.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScreen.h"
#include "game/scenes/MenuNavigation.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/MenuStage.h"
#include "game/scenes/MessagePanel.h"
#include "game/scenes/PowerUpChooserScreen.h"
#include "game/scenes/QuickMatchScreen.h"
#include "game/scenes/SeasonRoad.h"
#include "game/scenes/ShopScreen.h"
#include "game/scenes/SpinScreen.h"
#include "game/scenes/StoryModeScreen.h"
#include "game/scenes/StoryScreens.h"
#include "game/scenes/WorldCupScreen.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/GeneralNotificationManager.h"
#include "game/services/SoundManager.h"
#include "game/story/SeasonCatalogue.h"
#include "game/training/TrainingManager.h"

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

    const MenuStage stage = BuildMenuStage(world, kMainPlayerPos, kMainPlayerYaw);

    // The screens in drawing order: a later one draws over an earlier one.
    engine::Transform& canvas = engine::CreateUiCanvas(world, std::string(names::main::canvas)).transform();
    const MainMenuScreen mainMenu = BuildMainMenuScreen(world, canvas);
    const MenuScreens screens = BuildMenuScreens(world, canvas);
    const StoryModeScreen storyMode =
        BuildStoryModeScreen(world, *stage.canvas3D, *stage.faces, SeasonCatalogue::Shared());
    const SeasonResultScreens seasonResults = BuildSeasonResultScreens(world, canvas);
    const EnergyScreen energy = BuildEnergyScreen(world, stage);
    const MessagePanel messages = BuildMessagePanel(world, canvas);
    engine::GameObject& fader = BuildFader(world, canvas);

    engine::GameObject& manager = world.CreateGameObject(std::string(names::main::manager));
    manager.tag = names::tags::manager;
    WireMessagePanel(manager.AddComponent<Brunzinotifications>(), messages);
    UIManager& navigation = AddMenuNavigation(manager, {&stage, &canvas, &mainMenu, &screens, &fader});
    AddEnergy(manager, navigation, energy, stage);
    // The modes' screens, one builder each: on `canvas`, or on `*stage.canvas3D` with a face on
    // `*stage.faces` for a screen in the room. The collection builds before the quick match, whose
    // previews it dresses; the message panel and the fader are moved over all of them below.
    const InventoryScreen inventory = BuildInventoryScreen(world, canvas);
    const ProfileScreen profile = BuildProfileScreen(world, canvas);
    const QuickMatchScreenRefs quickMatch =
        BuildQuickMatchScreen(world, *stage.canvas3D, *stage.faces, manager);
    const PacksScreen packs = BuildPacksScreen(world, canvas, manager);
    navigation.modes.loadPacksUI = [p = packs.packs] {
        if (p) p->LoadPacksUI();
    };
    if (packs.backButton)
        packs.backButton->onClick.AddListener([ui = engine::Ref<UIManager>(&navigation)] {
            if (ui) ui->GoToMain();
        });
    const BalanceBar& balances = mainMenu.topBar.balances;
    const ShownBalances shown{balances.normicoins,
                              balances.brunzicoins,
                              balances.root,
                              {balances.root ? balances.root->sizeDelta().x * 0.5f + 130.f : 0.f, 0.f}};
    // Under the economy's panels: its re-roll opens the complete-with-advert panel over it.
    (void)BuildPowerUpChooserScreen(world, canvas, manager);
    const SpinScreen spin = BuildSpinScreen(world, canvas, manager, navigation);
    // The wheel's refill reminder goes through the reminders the energy screen set up on "Manager".
    if (spin.wheel)
        spin.wheel->scheduleRefill =
            [n = engine::Ref<GeneralNotificationManager>(manager.GetComponent<GeneralNotificationManager>())](
                WheelClock::time_point at) {
                if (n) n->SendSpinWheelNotification(at);
            };
    BuildShopScreen(world, canvas, manager, navigation);
    BuildMenuEconomy(world, manager, canvas, &shown);
    ConnectMenuModes(navigation, {&inventory, &profile, &quickMatch});
    AddStoryPlayers(world, manager, canvas, navigation,
                    mainMenu.play.button ? &mainMenu.play.button->transform() : nullptr);
    AddWorldCup(world, manager, canvas, navigation, stage);
    // The message panel and the fader draw over every screen.
    messages.root->transform().SetAsLastSibling();
    fader.transform().SetAsLastSibling();
    // The post-match dispatcher sits with the menu components, where it finds the receivers of each
    // match type (the season map, the stories, the World Cup) beside it.
    manager.AddComponent<PostMatchManager>();
    // The training starter rates the summary a training left, before the season map reads its progress.
    manager.AddComponent<TrainingManager>();
    ConnectSeasonRoad(manager, AddSeasonMap(manager, navigation, storyMode, seasonResults));
}

}  // namespace game
