/*
 * Switches the menu scene from one screen to another. A GoTo method resolves its screen through
 * Screen, which keeps the result in a member slot and sees to its back handler, before it closes
 * the others, so a missing screen leaves the current one up. Modes take part through the optional
 * callbacks in modes, some called before the screen shows and some after. Overlays such as the
 * profile and the pass open without closing anything. OpenFader holds a switch back until the
 * fader covers the view, and LoadMatchWithVars stores a match definition outside this component.
 */
#include "game/menus/UIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "game/animations/InOutOpacityAnimUI.h"
#include "game/collection/CurrencyScreens.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchServices.h"
#include "game/menus/GameVersion.h"
#include "game/menus/MainSceneCameraController.h"
#include "game/menus/MenuObjectsManager.h"
#include "game/names/MainNames.h"
#include "game/names/Scenes.h"
#include "game/names/Tags.h"
#include "game/save/SaveComponents.h"
#include "game/services/SoundManager.h"

namespace game {

namespace mainNames = names::main;
using engine::GameObject;

namespace {
constexpr std::string_view kIcon = "Icon";
constexpr std::string_view kStateTxt = "StateTxt";

// A missing button, icon child or Image component leaves the picture as it is, so callers need no
// checks of their own.
void SetIcon(engine::Button* button, const engine::Sprite& sprite) {
    if (!button) return;
    if (engine::Transform* icon = button->transform().Find(kIcon))
        if (auto* image = icon->gameObject().GetComponent<engine::Image>()) image->sprite = sprite;
}

void SetState(engine::Button* button, const char* text) {
    if (!button) return;
    if (engine::Transform* label = button->transform().Find(kStateTxt))
        if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->text = text;
}
}  // namespace

// [SECTION] lifecycle

void UIManager::Awake() { menuObjects = gameObject().GetComponent<MenuObjectsManager>(); }

// The closing Screen call shows nothing: it fills the mainMenu slot early, and logs at once if the
// menu is missing.
void UIManager::Start() {
    if (SoundManager* sound = SoundManager::sharedInstance.get(); sound && sound->musicSource) {
        // Coming from the start-up scene or a match, the menu music may already play: never restart it.
        const bool isMenuMusicOn =
            sound->musicSource->isPlaying() && sound->musicSource->clip() == sound->menuMusicClip;
        if (!isMenuMusicOn) sound->PlayMenuMusic();
    }
    (void)Screen(mainMenu, false, mainNames::mainMenu);
}

// [SECTION] finding screens

GameObject* UIManager::FindScreen(std::string_view name) const {
    // canvas is searched first, so a name present under both parents gives the 2D screen. Objects
    // waiting to be destroyed are skipped, and unlike Screen this neither fills a slot nor logs.
    for (const engine::Ref<engine::Transform>& root : {canvas, canvas3D}) {
        if (!root) continue;
        for (engine::Transform* child : root->Children())
            if (child->gameObject().name == name && !child->gameObject().IsPendingDestroy())
                return &child->gameObject();
    }
    return nullptr;
}

// A filled slot is returned without a search unless lookUpAgain is set. A new search overwrites
// the slot even with null, so a screen that has gone is not kept. Callers pass lookUpAgain for
// screens that must be matched by name on each opening.
GameObject* UIManager::Screen(engine::Ref<GameObject>& slot, bool in3D, std::string_view name,
                              bool lookUpAgain) {
    if (slot && !lookUpAgain) return slot.get();
    const engine::Ref<engine::Transform>& parent = in3D ? canvas3D : canvas;
    GameObject* found = nullptr;
    if (parent)
        for (engine::Transform* child : parent->Children())
            if (child->gameObject().name == name && !child->gameObject().IsPendingDestroy()) {
                found = &child->gameObject();
                break;
            }
    // The slot must be filled before EnsureBack runs, because EnsureBack recognises the main menu
    // and the fader by comparing against their slots. In the other order both would get a back
    // handler on their first lookup.
    slot = found;
    if (found) {
        EnsureBack(*found, name);
    } else if (std::find(missingLogged.begin(), missingLogged.end(), name) == missingLogged.end()) {
        // Names are never taken off this list, so each missing screen is logged once in this
        // component's lifetime, however often its button is pressed.
        missingLogged.emplace_back(name);
        engine::Log::Info("UIManager: no screen \"", name, "\" under \"",
                          in3D ? mainNames::canvas3D : mainNames::canvas, "\"; its button does nothing");
    }
    return found;
}

// A screen another part builds may come without a way back: Escape, B and the phone's back key must
// still leave it (an overlay closes, a full screen returns to the main menu).
void UIManager::EnsureBack(GameObject& screen, std::string_view name) {
    // The main menu is where back leads and the fader is no screen to leave, so neither gets a
    // handler. The BackHandler test also keeps repeated lookups of one screen from adding a second
    // handler.
    if (&screen == mainMenu.get() || &screen == fader.get() || screen.GetComponent<engine::BackHandler>())
        return;
    // Overlays are told apart by name alone. A new overlay has to be added here, or back would
    // close everything and go to the main menu instead of uncovering the screen below.
    const bool isOverlay = name == mainNames::profileUI || name == mainNames::cantAffordUI ||
                           name == mainNames::completeWithAdUI || name == mainNames::passUI;
    auto& back = screen.AddComponent<engine::BackHandler>();
    // The listener lives on the screen, not on this component, so it holds Refs and tests self
    // before use. The target needs no test because Hide accepts null.
    back.onBack.AddListener(
        [self = engine::Ref<UIManager>(this), target = engine::Ref<GameObject>(&screen), isOverlay] {
            if (!self) return;
            if (isOverlay)
                self->Hide(target.get());
            else
                self->GoToMain();
        });
}

// The controller is kept once found; until then every call searches again, so a camera that
// appears later is still picked up. Callers treat null as "leave the camera alone".
MainSceneCameraController* UIManager::Camera() {
    if (!cameraController)
        if (GameObject* cam = gameObject().world().FindWithTag(names::tags::mainCamera))
            cameraController = cam->GetComponent<MainSceneCameraController>();
    return cameraController.get();
}

void UIManager::Show(GameObject& screen) { screen.SetActive(true); }

// Null is accepted so that the result of Screen can be passed straight in.
void UIManager::Hide(GameObject* screen) {
    if (screen) screen->SetActive(false);
}

void UIManager::Remember(GameObject& screen) { screenHistory.emplace_back(&screen); }

void UIManager::CloseEveryMenuAndUI(const GameObject* keepObject) {
    // A fader mid-fade stays: it covers the switch and hides itself when done.
    const GameObject* fading = fader && fader->activeSelf() ? fader.get() : nullptr;
    // Walks all direct children rather than the member slots, so screens added by other parts are
    // closed too. Anything placed directly under either canvas is therefore switched off at the
    // next change of screen.
    for (const engine::Ref<engine::Transform>& root : {canvas, canvas3D}) {
        if (!root) continue;
        for (engine::Transform* child : root->Children()) {
            GameObject& screen = child->gameObject();
            if (&screen != keepObject && &screen != fading) screen.SetActive(false);
        }
    }
}

// [SECTION] the main menu and the quick match

void UIManager::GoToMain() {
    // Resolved before anything closes: with no main menu to show, the player keeps the current
    // screen instead of an empty one.
    GameObject* screen = Screen(mainMenu, false, mainNames::mainMenu);
    if (!screen) return;
    CloseEveryMenuAndUI();
    if (MainSceneCameraController* cam = Camera()) {
        cam->GoMain();
        cam->LookMain();
    }
    Show(*screen);
    if (menuObjects) {
        // Turns back on what GoToQuickMatch turned off with SetPlayer(false).
        menuObjects->SetPlayer(true);
        menuObjects->SetMainObjects();
    }
}

void UIManager::GoToQuickMatch() {
    GameObject* screen = Screen(quickMatchUI, true, mainNames::quickMatchUI);
    if (!screen) {
        // Without its set-up screen the play button still plays: the default quick match.
        if (modes.playWithoutQuickMatchScreen) modes.playWithoutQuickMatchScreen();
        return;
    }
    CloseEveryMenuAndUI();
    if (MainSceneCameraController* cam = Camera()) cam->GoBehindPlayer();
    if (menuObjects) menuObjects->SetPlayer(false);
    Show(*screen);
    if (modes.updateQuickMatch) modes.updateQuickMatch();
}

// [SECTION] story mode

void UIManager::GoToStoryMode() {
    if (!Screen(storyModeUI, true, mainNames::storyModeUI)) return;
    // Runs while the previous screen is still open, ahead of the closing and the camera move.
    if (modes.checkDressedCharacters) modes.checkDressedCharacters();
    CloseEveryMenuAndUI();
    PreSetStoryMode();
    // The slot is dereferenced directly, which relies on the Screen check at the top of this
    // method.
    Show(*storyModeUI);
    if (modes.openStoryMode) modes.openStoryMode();
}

// The lookup result is dropped on purpose: the call fills the slot and adds the back handler, but
// the screen stays hidden until GoToStoryMode shows it.
void UIManager::PreSetStoryMode() {
    (void)Screen(storyModeUI, true, mainNames::storyModeUI);
    if (MainSceneCameraController* cam = Camera()) cam->LookDown();
}

void UIManager::GoToEnergyUI() {
    GameObject* screen = Screen(energyUI, true, mainNames::energyUI);
    if (!screen) return;
    CloseEveryMenuAndUI();
    if (MainSceneCameraController* cam = Camera()) cam->LookMain();
    Show(*screen);
    if (modes.loadEnergyMenu) modes.loadEnergyMenu();
}

void UIManager::CloseEnergyUI() {
    // GoToStoryMode closes every screen itself, but it returns early when the story screen is
    // missing. Hiding here makes sure the energy screen closes in that case too.
    Hide(Screen(energyUI, true, mainNames::energyUI));
    if (MainSceneCameraController* cam = Camera()) cam->LookDown();
    if (modes.closeEnergyMenu) modes.closeEnergyMenu();
    GoToStoryMode();
}

void UIManager::GoToStoriesMenu() {
    GameObject* screen = Screen(storiesMenu, false, mainNames::storiesMenu);
    if (!screen) return;
    CloseEveryMenuAndUI();
    Show(*screen);
    if (modes.loadStories) modes.loadStories();
}

void UIManager::GoToStoryMap(int story) {
    GameObject* screen = Screen(storyMapUI, false, mainNames::storyMapUI);
    if (!screen) return;
    CloseEveryMenuAndUI();
    Show(*screen);
    // The index goes to the mode unchecked, so its range is the mode's to handle.
    if (modes.loadStory) modes.loadStory(story);
    if (menuObjects) menuObjects->SetStoryObjects();
}

// Shown over the current screen: nothing is closed and the camera does not move, so ClosePassUI
// only has to hide it again.
void UIManager::OpenPassUI() {
    if (GameObject* screen = Screen(passUI, false, mainNames::passUI)) Show(*screen);
}

void UIManager::ClosePassUI() { Hide(Screen(passUI, false, mainNames::passUI)); }

// [SECTION] events and the World Cup

void UIManager::GoToEvent() {
    // Looked up again on each opening, so an event screen that was rebuilt replaces the one kept
    // in the slot.
    GameObject* screen = Screen(eventMenu, false, mainNames::eventMenu, true);
    if (!screen) return;
    CloseEveryMenuAndUI();
    Show(*screen);
    if (modes.loadEvent) modes.loadEvent();
}

void UIManager::GoToWorldCup() {
    GameObject* screen = Screen(wcUI, false, mainNames::wcUI, true);
    if (!screen) return;
    CloseEveryMenuAndUI();
    if (modes.loadWorldCup) modes.loadWorldCup();
    Show(*screen);
}

bool UIManager::GoToNodeMap() {
    // The road is asked for first, so with no event running the method returns false before any
    // screen is touched. An unset callback counts as no event.
    const GameObject* road = modes.runningEventRoad ? modes.runningEventRoad() : nullptr;
    if (!road) return false;
    GameObject* screen = Screen(nodeMapUI, false, mainNames::nodeMapUI, true);
    if (!screen) return false;
    CloseEveryMenuAndUI();
    Show(*screen);
    engine::SpawnParams at;
    at.parent = &screen->transform();
    // The road is only a template, so a copy is placed under the node map screen. activeNodemap
    // keeps the copy for CloseNodeMap to destroy, and loadNodes receives the copy, not the
    // template.
    GameObject& copy = gameObject().world().Instantiate(*road, at);
    copy.transform().SetAsFirstSibling();
    activeNodemap = &copy;
    if (modes.loadNodes) modes.loadNodes(copy);
    return true;
}

void UIManager::CloseNodeMap() {
    // activeNodemap doubles as the "map is built" flag. It is cleared before unloadNodes runs, so
    // a second close does nothing, and that callback cannot reach the copy through it.
    if (!activeNodemap) return;
    gameObject().world().Destroy(*activeNodemap);
    activeNodemap = nullptr;
    if (modes.unloadNodes) modes.unloadNodes();
    // Hidden explicitly because GoToEvent closes nothing when the event screen is missing.
    Hide(Screen(nodeMapUI, false, mainNames::nodeMapUI, true));
    GoToEvent();
}

void UIManager::GoToClubMenu() {
    GameObject* screen = Screen(clubMenu, false, mainNames::clubMenu);
    if (!screen) return;
    CloseEveryMenuAndUI();
    Show(*screen);
    if (modes.openAndLoadClub) modes.openAndLoadClub();
}

// [SECTION] collection and shop

void UIManager::GoToPacks() {
    GameObject* screen = Screen(packsUI, false, mainNames::packsUI, true);
    if (!screen) return;
    CloseEveryMenuAndUI();
    if (modes.loadPacksUI) modes.loadPacksUI();
    Show(*screen);
}

void UIManager::GoToInventory() {
    GameObject* screen = Screen(inventoryUI, false, mainNames::inventoryUI, true);
    if (!screen) return;
    // The slots are filled while the previous screen is still up, so the inventory appears already
    // populated.
    if (modes.populateInventorySlots) modes.populateInventorySlots();
    CloseEveryMenuAndUI();
    if (MainSceneCameraController* cam = Camera()) cam->GoLeftSide();
    Show(*screen);
}

void UIManager::OpenProfile() {
    GameObject* screen = Screen(profileUI, false, mainNames::profileUI, true);
    if (!screen) return;
    // The profile is an overlay, so the screen below stays active and CloseProfile uncovers it.
    Show(*screen);
    if (modes.dressProfile) modes.dressProfile();
}

void UIManager::CloseProfile() { Hide(Screen(profileUI, false, mainNames::profileUI, true)); }

void UIManager::GoToShopUI() {
    GameObject* screen = Screen(shopUI, false, mainNames::shopUI);
    if (!screen) return;
    CloseEveryMenuAndUI();
    if (modes.updateShop) modes.updateShop();
    Show(*screen);
}

void UIManager::GoToSpinUI() {
    GameObject* screen = Screen(spinUI, false, mainNames::spinUI);
    if (!screen) return;
    CloseEveryMenuAndUI();
    if (modes.openSpin) modes.openSpin();
    Show(*screen);
}

void UIManager::CloseSpinUI() {
    Hide(Screen(spinUI, false, mainNames::spinUI));
    // IsShowing accepts null, so a missing pass screen counts as not showing and leads to the main
    // menu.
    if (!IsShowing(Screen(passUI, false, mainNames::passUI))) GoToMain();
}

// The service is looked up on each call and not kept. Its absence is logged once through the same
// list Screen uses, under a key in parentheses that stands apart from the screen names.
AffordScreens* UIManager::Economy() {
    if (auto* economy = GetService<AffordScreens>(gameObject())) return economy;
    constexpr std::string_view kEconomy = "(the economy's screens)";
    if (std::find(missingLogged.begin(), missingLogged.end(), kEconomy) == missingLogged.end()) {
        missingLogged.emplace_back(kEconomy);
        engine::Log::Info("UIManager: no economy's screens on \"", gameObject().name,
                          "\"; the can't-afford and advert panels do not open");
    }
    return nullptr;
}

// The economy owns both panels and their buttons: one of each in the scene, whoever opens them.
void UIManager::OpenCantAffordUI() {
    if (AffordScreens* economy = Economy()) economy->OpenCantAffordUI();
}

void UIManager::OpenCompleteWithAdUI(std::function<void()> afterAd) {
    // Without an economy the action is dropped and never runs.
    if (AffordScreens* economy = Economy()) economy->OpenCompleteWithAdUI(std::move(afterAd));
}

// [SECTION] settings and credits

void UIManager::GoToSettings() {
    GameObject* screen = Screen(settingsUI, false, mainNames::settingsUI, true);
    if (!screen) return;
    // Done before the screen shows, so the buttons never appear with stale icons or labels.
    ReloadVolumeButtons();
    CloseEveryMenuAndUI();
    Show(*screen);
    Remember(*screen);
    if (versionTxt) versionTxt->text = VersionLabel();
}

// With versionText "Ver." and applicationVersion "2.1" this gives "Ver. 2.1"; an empty
// applicationVersion falls back to GameVersion().
std::string UIManager::VersionLabel() const {
    return versionText + " " + (applicationVersion.empty() ? std::string(GameVersion()) : applicationVersion);
}

void UIManager::ToggleMusic() {
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->ToggleMusic();
    // The buttons are redrawn from the sound manager's status after the switch, so they show its
    // real state rather than a guess made here.
    ReloadVolumeButtons();
}

void UIManager::ToggleSound() {
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->ToggleSound();
    ReloadVolumeButtons();
}

void UIManager::ReloadVolumeButtons() {
    SoundManager* sound = SoundManager::sharedInstance.get();
    // With no sound manager both switches read as on.
    const bool isMusicOn = sound ? sound->GetMusicStatus() : true;
    const bool isSoundOn = sound ? sound->GetSoundStatus() : true;
    SetIcon(musicBtn.get(), isMusicOn ? volumeOn : volumeOff);
    SetIcon(soundBtn.get(), isSoundOn ? volumeOn : volumeOff);
    // The labels agree in gender with the Spanish "música" and "sonido", so the two pairs of words
    // cannot be shared.
    SetState(musicBtn.get(), isMusicOn ? "ACTIVADA" : "DESACTIVADA");
    SetState(soundBtn.get(), isSoundOn ? "ACTIVADO" : "DESACTIVADO");
}

void UIManager::GoToCredits() {
    GameObject* screen = Screen(creditsUI, false, mainNames::creditsUI, true);
    if (!screen) return;
    CloseEveryMenuAndUI();
    Show(*screen);
    Remember(*screen);
}

// [SECTION] the fader and the match

GameObject* UIManager::GetFader() { return Screen(fader, false, mainNames::fader); }

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's function would dangle after the wait. The action is called untested,
// so callers wrap functions that may be empty.
engine::Routine UIManager::AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitRealSeconds{seconds};
    action();
}

void UIManager::OpenFader(std::function<void()> doWhileBlack, std::function<void()> doAfterFade) {
    GameObject* screen = GetFader();
    if (!screen) {
        // No fader: the switch happens at once.
        CloseEveryMenuAndUI();
        if (doWhileBlack) doWhileBlack();
        if (doAfterFade) doAfterFade();
        return;
    }
    // Shown again from the start when a fade is under way.
    if (screen->activeSelf()) screen->SetActive(false);
    Show(*screen);
    const auto* fade = screen->GetComponent<InOutOpacityAnimUI>();
    // A fader without the animation component gives zero for both waits.
    const float covered = fade ? fade->GetRealEnterDuration() : 0.f;
    const float total = fade ? fade->GetTotalDuration() : 0.f;
    // Both routines start now and count from the same moment. With an enter time of 0.5 and a
    // total of 2, doWhileBlack runs after 0.5 seconds and doAfterFade after 2, not 2.5.
    StartRoutine(AfterRealSeconds(covered, [this, doWhileBlack = std::move(doWhileBlack)] {
        if (MainSceneCameraController* cam = Camera()) cam->LookMain();
        // The fader is passed as the screen to keep, since closing it here would uncover the
        // switch halfway through. doWhileBlack comes after the closing, so a screen it opens stays
        // open.
        CloseEveryMenuAndUI(fader.get());
        if (doWhileBlack) doWhileBlack();
    }));
    StartRoutine(AfterRealSeconds(total, [doAfterFade = std::move(doAfterFade)] {
        if (doAfterFade) doAfterFade();
    }));
}

void UIManager::PlayEventMatch() {
    // No match definition is passed along, so whatever the match needs has to be stored before
    // this call.
    gameObject().world().LoadScene(std::string(names::scenes::playfield));
    if (SoundManager* sound = SoundManager::sharedInstance.get()) sound->PlayMatchMusic();
}

void UIManager::LoadMatchWithVars(const MatchScriptable& vars) {
    // The object and its component are kept separately: if the tagged object is found without
    // PersistentData, the next call asks it for the component again.
    if (!crossManager) crossManager = gameObject().world().FindWithTag(names::tags::crossManager);
    if (crossManager && !persistentData) persistentData = crossManager->GetComponent<PersistentData>();
    if (!persistentData) {
        engine::Log::Error("UIManager: no PersistentData on an object tagged \"", names::tags::crossManager,
                           "\"; the match definition is dropped");
        return;
    }
    // Stores a copy of its own, so the caller's definition need not outlive the call. Each call
    // replaces the previous definition.
    persistentData->vars = std::make_shared<MatchScriptable>(vars);
}

}  // namespace game
