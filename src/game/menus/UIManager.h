#pragma once
// The menu scene's navigation: every screen-opening operation closes whatever is open, moves the menu
// camera to the place that suits the new screen, shows the screen and asks its mode to fill it.
// Screens are the direct children of `canvas` (2D) and `canvas3D` (in the room), found by name
// (names::main). A screen whose builder is not in the scene makes its operations log once and do
// nothing; a mode whose component is not there leaves its screen shown as built.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace game {

class MainSceneCameraController;
class MenuObjectsManager;
class PersistentData;
class MatchScriptable;
class AffordScreens;

/// What the modes do when their screens open or close. A mode's component sets its own calls when it
/// joins the menu; an empty call does nothing.
struct MenuModeCalls {
    std::function<void()> updateQuickMatch;        // quick-match set-up: UpdatePlayer, then Load
    std::function<void()> checkDressedCharacters;  // season map, before its screen opens
    std::function<void()> openStoryMode;           // season map: OnOpen
    std::function<void()> loadEnergyMenu, closeEnergyMenu;
    std::function<void()> loadEvent;
    std::function<void()> loadWorldCup;
    std::function<void()> loadPacksUI;
    /// The running event's reward road (a template to copy), or null while no event runs.
    std::function<const engine::GameObject*()> runningEventRoad;
    std::function<void(engine::GameObject& holder)> loadNodes;  // node map: SetNodeHolder, then LoadNodes
    std::function<void()> unloadNodes;
    std::function<void()> populateInventorySlots;
    std::function<void()> dressProfile;
    std::function<void()> openAndLoadClub;
    std::function<void()> loadStories;
    std::function<void(int story)> loadStory;  // the story's index
    std::function<void()> updateShop;
    std::function<void()> openSpin;
    /// The advert manager: shows a rewarded advert and runs the action once it has been watched to its
    /// end (never when none is ready or it was closed early).
    std::function<void(std::function<void()> afterWatched)> showRewardedAd;
    /// Starts a match when the quick-match screen is not in the scene.
    std::function<void()> playWithoutQuickMatchScreen;
};

class UIManager : public engine::Component {
    MM_COMPONENT(UIManager)
public:
    engine::Ref<engine::Transform> canvas;    // its direct children are the 2D screens
    engine::Ref<engine::Transform> canvas3D;  // its direct children are the screens in the room
    engine::Ref<engine::GameObject> mainMenu, nodeMapUI, eventMenu, inventoryUI, profileUI, clubMenu,
        settingsUI, creditsUI, storiesMenu, storyMapUI, spinUI, passUI, shopUI, cantAffordUI, packsUI,
        storyModeUI, quickMatchUI, energyUI, completeWithAdUI, fader, wcUI;
    MenuModeCalls modes;
    engine::Ref<MenuObjectsManager> menuObjects;
    engine::Ref<MainSceneCameraController> cameraController;  // found on the main camera when first needed
    engine::Ref<engine::GameObject> activeNodemap;
    engine::Sprite volumeOn, volumeOff;
    engine::Ref<engine::Button> musicBtn, soundBtn;
    std::string versionText = "Ver.";
    engine::Ref<engine::Text> versionTxt;
    std::string applicationVersion;                              // the game's own when empty
    std::vector<engine::Ref<engine::GameObject>> screenHistory;  // settings and credits, as opened
    engine::Ref<engine::GameObject> crossManager;
    engine::Ref<PersistentData> persistentData;

    // [SECTION] screens
    void GoToMain();
    void GoToQuickMatch();
    void GoToStoryMode();
    /// Finds the story screen and turns the camera down (the season map's return from a match).
    void PreSetStoryMode();
    void GoToEnergyUI();
    void CloseEnergyUI();
    void GoToEvent();
    void GoToWorldCup();
    void GoToPacks();
    /// Only while an event runs; false (nothing done) otherwise.
    bool GoToNodeMap();
    /// Only while a node map is built; then back to the event screen.
    void CloseNodeMap();
    void GoToInventory();
    void OpenProfile();
    void CloseProfile();
    void GoToSettings();
    void ToggleMusic();
    void ToggleSound();
    void GoToCredits();
    void GoToClubMenu();
    void GoToStoriesMenu();
    void GoToStoryMap(int story);
    void GoToShopUI();
    void GoToSpinUI();
    /// Hides the wheel; back to the main menu unless the pass screen shows (a spin from the pass).
    void CloseSpinUI();
    void OpenPassUI();
    void ClosePassUI();
    /// The economy's can't-afford panel (AffordScreens beside this component) over the current screen.
    void OpenCantAffordUI();
    /// The economy's panel whose continue button watches a rewarded advert, then runs afterAd and hides
    /// it. Each opening replaces the button's handlers.
    void OpenCompleteWithAdUI(std::function<void()> afterAd);
    /// Covers the screen: once black, camera LookMain, every screen but the fader closed and doWhileBlack;
    /// after the whole fade, doAfterFade. Both waits are real time.
    void OpenFader(std::function<void()> doWhileBlack, std::function<void()> doAfterFade = {});
    [[nodiscard]] engine::GameObject* GetFader();
    /// Loads "Playfield" and starts the match music.
    void PlayEventMatch();
    /// Hands a match definition to the kept PersistentData of the object tagged "CrossManager".
    void LoadMatchWithVars(const MatchScriptable& vars);
    /// Hides every direct child of canvas and canvas3D (but keepObject, and a fader mid-fade).
    void CloseEveryMenuAndUI(const engine::GameObject* keepObject = nullptr);
    /// The "Icon" of the music and sound buttons (and their state labels) as the switches stand.
    void ReloadVolumeButtons();

    // [SECTION] queries
    /// Whether the screen is open (active) now.
    [[nodiscard]] static bool IsShowing(const engine::GameObject* screen) {
        return screen && screen->activeSelf();
    }
    /// The screen of that name under canvas or canvas3D, or null.
    [[nodiscard]] engine::GameObject* FindScreen(std::string_view name) const;
    /// The text the version label shows: versionText, a space and the version.
    [[nodiscard]] std::string VersionLabel() const;

    void Awake() override;
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    /// The screen in slot, found under its parent when not kept yet or when looked up again.
    engine::GameObject* Screen(engine::Ref<engine::GameObject>& slot, bool in3D, std::string_view name,
                               bool lookUpAgain = false);
    MainSceneCameraController* Camera();
    AffordScreens* Economy();
    void Show(engine::GameObject& screen);
    void Hide(engine::GameObject* screen);
    void Remember(engine::GameObject& screen);
    void EnsureBack(engine::GameObject& screen, std::string_view name);
    engine::Routine AfterRealSeconds(float seconds, std::function<void()> action);
    std::vector<std::string> missingLogged;
};

}  // namespace game
