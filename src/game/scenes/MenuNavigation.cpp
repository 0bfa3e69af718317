/*
 * Connects the menu's buttons and back keys to operations on UIManager and gives that manager the
 * scene objects it works with. AddMenuNavigation comes first: it creates UIManager, wires the main
 * menu and the navigation's own screens, and returns the manager that ConnectMenuModes needs to
 * attach the inventory, profile and quick match. Button handlers hold a checked reference to
 * UIManager instead of a bare pointer, so a press after it is gone does nothing. Wiring only
 * registers listeners and hooks; the operations run later, on a press or when UIManager calls a
 * hook.
 */
#include "game/scenes/MenuNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Modal.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/InventoryScreen.h"
#include "game/collection/ProfileScreen.h"
#include "game/collection/ProfileView.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchStart.h"
#include "game/menus/MainSceneCameraController.h"
#include "game/menus/MenuObjectsManager.h"
#include "game/menus/UIManager.h"
#include "game/names/MainNames.h"
#include "game/scenes/QuickMatchScreen.h"
#include "game/services/AdService.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

using Action = void (*)(UIManager&);

/// Calls the operation on the UIManager while it lives.
std::function<void()> Call(UIManager& ui, Action action) {
    // The listener is stored on a button and may outlive the manager, hence the Ref and the test
    // at call time. Action is a plain function pointer, so the lambdas passed in cannot capture
    // anything; they reach what they need through their UIManager argument.
    return [ui = engine::Ref<UIManager>(&ui), action] {
        if (ui) action(*ui);
    };
}

// A null button is skipped, so callers can pass optional buttons without testing them first.
void OnClick(engine::Button* button, std::function<void()> fn) {
    if (button) button->onClick.AddListener(std::move(fn));
}

/// The back arrow and Escape / B / the phone's back key do the same.
void OnBack(const ComingSoonScreen& s, std::function<void()> fn) {
    // The arrow gets a copy and the key handler the moved original. Moving in the first call would
    // leave the second with an empty function.
    OnClick(s.face.header.back, fn);
    if (s.back) s.back->onBack.AddListener(std::move(fn));
}
void OnBack(const ui::MenuScreen& s, std::function<void()> fn) {
    OnClick(s.header.back, fn);
    if (s.back) s.back->onBack.AddListener(std::move(fn));
}

// The index is the child's place under actions, so reordering the buttons there changes which one
// gets which operation. No actions, no child or a child without a Button gives null, which OnClick
// skips.
engine::Button* ActionButton(const ComingSoonScreen& s, int i) {
    engine::Transform* t = s.actions ? s.actions->GetChild(i) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

/// A quick match, first to 3, against a rival of random difficulty: what the play button starts while
/// the quick-match set-up is not in the scene.
void PlayDefaultQuickMatch(engine::World& world) {
    if (world.IsSceneLoadPending()) return;  // a second press before the load
    MatchSettings settings;
    settings.matchType = MatchType::quickMatch;
    settings.isTimed = false;
    settings.goalsToWin = 3;
    settings.rivalDifficulty = RivalDifficulty::random;
    StartMatch(world, settings);
    // The match starts with or without a SoundManager; only the music depends on it.
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

// For the big modes the outer Call runs on the press and hands the fader a second Call. That inner
// one holds its own reference and checks it again when the fader runs it, since the manager may
// have gone in between.
void WireMainMenu(UIManager& ui, const MainMenuScreen& m) {
    OnClick(m.play.button, Call(ui, [](UIManager& u) { u.GoToQuickMatch(); }));
    // The big modes open behind the fader: the camera turns and the screen switches under black.
    OnClick(m.modes.storyMode,
            Call(ui, [](UIManager& u) { u.OpenFader(Call(u, [](UIManager& v) { v.GoToStoryMode(); })); }));
    OnClick(m.modes.worldCup,
            Call(ui, [](UIManager& u) { u.OpenFader(Call(u, [](UIManager& v) { v.GoToWorldCup(); })); }));
    OnClick(m.modes.events,
            Call(ui, [](UIManager& u) { u.OpenFader(Call(u, [](UIManager& v) { v.GoToEvent(); })); }));
    OnClick(m.collection.inventory, Call(ui, [](UIManager& u) { u.GoToInventory(); }));
    OnClick(m.collection.shop, Call(ui, [](UIManager& u) { u.GoToShopUI(); }));
    OnClick(m.collection.spin, Call(ui, [](UIManager& u) { u.GoToSpinUI(); }));
    OnClick(m.collection.packs, Call(ui, [](UIManager& u) { u.GoToPacks(); }));
    OnClick(m.topBar.profile, Call(ui, [](UIManager& u) { u.OpenProfile(); }));
    OnClick(m.topBar.settings, Call(ui, [](UIManager& u) { u.GoToSettings(); }));
}

void WireSettings(UIManager& ui, const MenuScreens& s) {
    ui.musicBtn = s.settings.music;
    ui.soundBtn = s.settings.sound;
    ui.versionTxt = s.settings.version;
    ui.volumeOn = s.settings.volumeOn;
    ui.volumeOff = s.settings.volumeOff;
    OnClick(s.settings.music, Call(ui, [](UIManager& u) { u.ToggleMusic(); }));
    OnClick(s.settings.sound, Call(ui, [](UIManager& u) { u.ToggleSound(); }));
    OnClick(s.settings.credits, Call(ui, [](UIManager& u) { u.GoToCredits(); }));
    OnBack(s.settings.screen, Call(ui, [](UIManager& u) { u.GoToMain(); }));
    // Credits open from the settings, so back climbs one level to them and not straight to the
    // main menu.
    OnBack(s.credits.screen, Call(ui, [](UIManager& u) { u.GoToSettings(); }));
}

// Where screens nest, back climbs one level at a time: from the club to the events, and from there
// to the main menu. The listeners on toMain each get their own copy of it.
void WireComingSoon(UIManager& ui, const MenuScreens& s) {
    const auto toMain = Call(ui, [](UIManager& u) { u.GoToMain(); });
    OnBack(s.stories, Call(ui, [](UIManager& u) { u.GoToStoryMode(); }));
    OnClick(ActionButton(s.stories, 0), Call(ui, [](UIManager& u) { u.GoToStoryMap(0); }));
    OnBack(s.storyMap, Call(ui, [](UIManager& u) { u.GoToStoriesMenu(); }));
    OnClick(ActionButton(s.storyMap, 0), Call(ui, [](UIManager& u) { u.OpenPassUI(); }));
    OnBack(s.pass, Call(ui, [](UIManager& u) { u.ClosePassUI(); }));
    OnBack(s.worldCup, toMain);
    OnBack(s.events, toMain);
    // A true result from GoToNodeMap ends the press; false leads to the notice that no event is
    // running. The notification panel is looked up on the manager's object at each press, so it
    // may be added after this wiring. Without one the press shows nothing.
    OnClick(ActionButton(s.events, 0), Call(ui, [](UIManager& u) {
                if (u.GoToNodeMap()) return;
                if (auto* panel = u.gameObject().GetComponent<Brunzinotifications>())
                    panel->OpenNotification(std::string("Ahora mismo no hay ningún evento en marcha."));
            }));
    OnClick(ActionButton(s.events, 1), Call(ui, [](UIManager& u) { u.GoToClubMenu(); }));
    OnBack(s.nodeMap, Call(ui, [](UIManager& u) { u.CloseNodeMap(); }));
    OnBack(s.club, Call(ui, [](UIManager& u) { u.GoToEvent(); }));
}

/// The button and Escape / B / the phone's back key of a screen another part builds do the same.
void OnBack(engine::GameObject* screen, engine::Button* button, const std::function<void()>& fn) {
    // Wired before the screen is tested, so the button works even when the screen's root is null.
    OnClick(button, fn);
    if (!screen) return;
    // A handler already on the screen is reused, so one key press is not answered by two of them.
    auto* back = screen->GetComponent<engine::BackHandler>();
    if (!back) back = &screen->AddComponent<engine::BackHandler>();
    back->onBack.AddListener(fn);
}

void ConnectQuickMatch(UIManager& ui, const QuickMatchScreenRefs& qm) {
    engine::Ref<QuickMatchCustomizer> customizer(qm.customizer);
    // Holds a Ref to the customizer, so the hook does nothing once that is gone or if there was
    // none. The player is updated before the saved set-up is loaded.
    ui.modes.updateQuickMatch = [customizer] {
        if (!customizer) return;
        customizer->UpdatePlayer();
        customizer->Load();
    };
    // From the editing panel back drops the unsaved changes; from the play panel it leaves.
    const auto back = [ui = engine::Ref<UIManager>(&ui), customizer] {
        // Back is ignored while a scene load is pending, so it cannot switch screens under a match
        // that is about to open.
        if (!ui || ui->gameObject().world().IsSceneLoadPending()) return;
        if (customizer && customizer->IsEditing())
            customizer->CloseMatchSettings();
        else
            ui->GoToMain();
    };
    OnClick(qm.backBtn, back);
    if (qm.back) qm.back->onBack.AddListener(back);
}

}  // namespace

// Each part is handled on its own. For a null one its hook in ui.modes is left as it was and its
// back button stays unconnected.
void ConnectMenuModes(UIManager& ui, const MenuModeParts& parts) {
    // The service is asked for at each call, so it may appear after this set-up. Without it
    // afterWatched is dropped and not run: no advert, no reward.
    ui.modes.showRewardedAd = [](std::function<void()> afterWatched) {
        if (AdService* ads = AdService::Shared())
            ads->ShowAdAndThen(std::move(afterWatched));
        else
            engine::Log::Info("No advert manager: the rewarded advert is not shown");
    };
    if (const InventoryScreen* inv = parts.inventory) {
        // Copies the inventory member and not inv, so the InventoryScreen struct need not outlive
        // this call.
        ui.modes.populateInventorySlots = [inventory = inv->inventory] {
            if (inventory) inventory->PopulateInventorySlots();
        };
        OnBack(inv->root.get(), inv->backButton.get(), Call(ui, [](UIManager& u) { u.GoToMain(); }));
    }
    if (const ProfileScreen* profile = parts.profile) {
        // Looked up once, so ProfileView must already be on the root here. If the root or the view
        // is missing, the reference is empty and dressProfile does nothing.
        engine::Ref<ProfileView> view(profile->root ? profile->root->GetComponent<ProfileView>() : nullptr);
        ui.modes.dressProfile = [view] {
            if (view) view->Refresh();
        };
        OnBack(profile->root.get(), profile->backButton.get(),
               Call(ui, [](UIManager& u) { u.CloseProfile(); }));
    }
    if (parts.quickMatch) ConnectQuickMatch(ui, *parts.quickMatch);
}

// The stage with its camera and footballer, the main menu and the screens must all be set, as they
// are dereferenced here. Canvas and fader are only passed on.
UIManager& AddMenuNavigation(engine::GameObject& manager, const MenuNavigationParts& parts) {
    const MenuStage& stage = *parts.stage;
    auto& objects = manager.AddComponent<MenuObjectsManager>();
    objects.mainCamera = &stage.camera->transform();
    objects.player = &stage.footballer->transform();
    // The stage's pose at this moment becomes the home pose, so camera and footballer must be
    // placed before this call. Of the footballer's rotation only the yaw is kept.
    const engine::Vec3 at = stage.footballer->transform().position();
    const float yaw = stage.footballer->transform().eulerAngles().y;
    const float cameraHeight = stage.camera->transform().position().y;
    objects.mainPlayerPos = at;
    objects.mainPlayerRot = {0.f, yaw, 0.f};
    // The walk to the story map stays on the stage, in view at the right.
    objects.storyPlayerPos = at + engine::Vec3(1.f, 0.f, 0.f);
    // With the footballer at (2, 0, 5) and yaw 180, the story pose is (3, 0, 5) and yaw 238.
    objects.storyPlayerRot = {0.f, yaw + 58.f, 0.f};
    // Only the camera's height is taken from the stage; x and z are set to 0. A camera at height
    // 1.6 gives 1.6 for the main view and 1.35 for the story view.
    objects.mainCamPos = {0.f, cameraHeight, 0.f};
    objects.storyCamPos = {0.f, cameraHeight - 0.25f, 0.f};

    auto& ui = manager.AddComponent<UIManager>();
    ui.canvas = parts.canvas;
    ui.canvas3D = stage.canvas3D;
    ui.cameraController = stage.glide;
    ui.fader = parts.fader;
    // The hook takes no arguments, so it carries the world with it as a pointer.
    ui.modes.playWithoutQuickMatchScreen = [world = &manager.world()] { PlayDefaultQuickMatch(*world); };
    WireMainMenu(ui, *parts.mainMenu);
    WireSettings(ui, *parts.screens);
    WireComingSoon(ui, *parts.screens);
    return ui;
}

}  // namespace game
