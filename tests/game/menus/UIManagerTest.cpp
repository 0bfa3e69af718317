// The menu's navigation over a small stand-in of the menu scene: screens by name under the two
// canvases, the camera glide, the footballer's walk, the fader's timing and the edge cases of the
// node map, the wheel over the pass, and the complete-with-advert button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Modal.h"
#include "game/animations/InOutOpacityAnimUI.h"
#include "game/collection/CurrencyScreens.h"
#include "game/menus/MainSceneCameraController.h"
#include "game/menus/MenuObjectsManager.h"
#include "game/menus/UIManager.h"
#include "game/services/AdService.h"
#include "game/support/MenuTestWorld.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Builds a complete small menu in the constructor, so each test starts on MainMenu with the camera
// at its main position and drives everything through ui.
class UIManagerTest : public testing::MenuWorldTest {
protected:
    UIManagerTest() {
        canvas3D = &engine::CreateUiCanvas(world, "Canvas3D", engine::RenderMode::WorldSpace).transform();
        for (const char* name :
             {"MainMenu", "EventMenu", "NodeMapUI", "SpinUI", "PassUI", "SettingsUI", "CreditsUI", "WCUI"})
            screens[name] = &Screen(name, Canvas().transform());
        for (const char* name : {"StoryModeUI", "EnergyUI"}) screens[name] = &Screen(name, *canvas3D);
        // Screen() creates everything hidden, so the starting screen has to be switched on by
        // hand.
        screens["MainMenu"]->SetActive(true);
        // The fader: a cover with the menu's fade.
        GameObject& fader = Screen("Fader", Canvas().transform());
        auto& fade = fader.AddComponent<InOutOpacityAnimUI>();
        // Makes the fader switch itself off when its animation ends, which the last check of the
        // fader test depends on.
        fade.animPostAction = AnimPostAction::disable;
        screens["Fader"] = &fader;

        camera = &world.CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        glide = &camera->AddComponent<MainSceneCameraController>();
        glide->mainPos = {0.f, 1.f, -5.f};
        glide->leftSidePos = {-2.f, 1.f, -4.f};
        glide->behindPlayer = {0.f, 1.5f, -1.f};
        glide->mainRotation = {7.f, 0.f, 0.f};
        glide->downwardRotation = {40.f, 0.f, 0.f};
        // Starting on the target means the camera has no glide to do until a test asks for one.
        camera->transform().SetPosition(glide->mainPos);

        player = &world.CreateGameObject("MenuPlayer");
        manager = &world.CreateGameObject("Manager");
        GameObject& manager = *this->manager;
        objects = &manager.AddComponent<MenuObjectsManager>();
        objects->player = &player->transform();
        objects->mainCamera = &camera->transform();
        objects->mainCamPos = {0.f, glide->mainPos.y, 0.f};  // as the scene authors it
        ui = &manager.AddComponent<UIManager>();
        ui->canvas = &Canvas().transform();
        ui->canvas3D = canvas3D;
        // The first frame comes only after all references are wired, so start-up code sees a
        // finished scene.
        Frames();
    }

    // Does not register the object in screens. Screens that a test adds later are therefore
    // missing from Showing() and are checked directly.
    GameObject& Screen(const char* name, engine::Transform& parent) {
        GameObject& o = engine::CreateUiElement(world, name, parent).gameObject();
        o.SetActive(false);
        return o;
    }
    // Only for names already in the map: looking up an unknown one would insert a null pointer and
    // then follow it.
    [[nodiscard]] bool Shows(const char* name) { return screens[name]->activeSelf(); }
    // Reads each screen's own flag. The map is sorted, so names come out alphabetically, and
    // expected lists must be written in that order, such as Fader before WCUI.
    [[nodiscard]] std::vector<std::string> Showing() {
        std::vector<std::string> out;
        for (auto& [name, o] : screens)
            if (o->activeSelf()) out.push_back(name);
        return out;
    }

    engine::Transform* canvas3D = nullptr;
    std::map<std::string, GameObject*> screens;
    GameObject* manager = nullptr;
    GameObject* camera = nullptr;
    GameObject* player = nullptr;
    MainSceneCameraController* glide = nullptr;
    MenuObjectsManager* objects = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, EveryFullScreenClosesTheOthersAndShowsItselfAlone) {
    struct Case {
        void (UIManager::*open)();
        const char* screen;
    };
    for (const Case& c :
         {Case{&UIManager::GoToSettings, "SettingsUI"}, Case{&UIManager::GoToCredits, "CreditsUI"},
          Case{&UIManager::GoToEvent, "EventMenu"}, Case{&UIManager::GoToWorldCup, "WCUI"},
          Case{&UIManager::GoToSpinUI, "SpinUI"}, Case{&UIManager::GoToStoryMode, "StoryModeUI"},
          Case{&UIManager::GoToEnergyUI, "EnergyUI"}, Case{&UIManager::GoToMain, "MainMenu"}}) {
        (ui->*c.open)();
        // Each case begins with the previous case's screen open, so an exact match proves that it
        // was closed. GoToMain comes last and so has EnergyUI to close.
        EXPECT_EQ(Showing(), std::vector<std::string>{c.screen}) << c.screen;
    }
    // Settings and credits are remembered as they open.
    EXPECT_EQ(ui->screenHistory.size(), 2u);
}

TEST_F(UIManagerTest, AScreenNotInTheSceneLogsOnceAndChangesNothing) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns.
    const int sink = engine::Log::AddSink([&](bool, std::string_view line) { lines.emplace_back(line); });
    // Nine failed openings in three rounds must give three lines, so a miss is reported once per
    // name, not once per call or per round.
    for (int i = 0; i < 3; ++i) {
        ui->GoToInventory();
        ui->OpenProfile();
        ui->GoToShopUI();
    }
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(Showing(), std::vector<std::string>{"MainMenu"});
    ASSERT_EQ(lines.size(), 3u);  // one per missing screen
    EXPECT_NE(lines[0].find("InventoryUI"), std::string::npos);
    EXPECT_NE(lines[1].find("ProfileExampleUI"), std::string::npos);
    EXPECT_NE(lines[2].find("ShopUI"), std::string::npos);
}

TEST_F(UIManagerTest, AScreenOfAnotherBuilderWithoutABackHandlerStillGoesBack) {
    // Neither screen is given a back handler here, so whatever answers Back below must come from
    // opening them through ui.
    GameObject& inventory = Screen("InventoryUI", Canvas().transform());
    GameObject& profile = Screen("ProfileExampleUI", Canvas().transform());
    int filled = 0;
    ui->modes.populateInventorySlots = [&] { ++filled; };
    ui->GoToInventory();
    EXPECT_TRUE(inventory.activeSelf());
    EXPECT_EQ(filled, 1);
    // Opening the inventory also sends the camera to the left; this checks the target, not the
    // arrival.
    EXPECT_EQ(ui->cameraController->desiredPos, glide->leftSidePos);
    ui->OpenProfile();  // over the inventory
    EXPECT_TRUE(inventory.activeSelf() && profile.activeSelf());
    auto* events = engine::EventSystem::Of(world);
    ASSERT_TRUE(events->Back());  // the overlay closes first
    EXPECT_FALSE(profile.activeSelf());
    EXPECT_TRUE(inventory.activeSelf());
    ASSERT_TRUE(events->Back());
    EXPECT_FALSE(inventory.activeSelf());
    EXPECT_TRUE(Shows("MainMenu"));
    EXPECT_FALSE(events->Back());  // nothing takes it on the main menu
    EXPECT_TRUE(Shows("MainMenu"));
}

TEST_F(UIManagerTest, TheNodeMapOpensOnlyWhileAnEventRunsAndClosesOnce) {
    int loads = 0, unloads = 0, events = 0;
    // The callbacks stand for the code that fills the map. Counting them shows what ran, and how
    // often, without building any real nodes.
    ui->modes.loadNodes = [&](GameObject&) { ++loads; };
    ui->modes.unloadNodes = [&] { ++unloads; };
    ui->modes.loadEvent = [&] { ++events; };
    EXPECT_FALSE(ui->GoToNodeMap());  // no event: nothing at all
    EXPECT_EQ(Showing(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(loads, 0);

    GameObject& road = world.CreateTemplate("RewardRoad");
    // Returning a road is what makes the event count as running; before this line the callback is
    // unset and opening is refused.
    ui->modes.runningEventRoad = [&]() -> const GameObject* { return &road; };
    (void)engine::CreateUiElement(world, "Existing", screens["NodeMapUI"]->transform());
    ASSERT_TRUE(ui->GoToNodeMap());
    EXPECT_EQ(Showing(), std::vector<std::string>{"NodeMapUI"});
    ASSERT_NE(ui->activeNodemap.get(), nullptr);
    // The built map goes in front of the child that was there before it, not after it.
    EXPECT_EQ(screens["NodeMapUI"]->transform().GetChild(0), &ui->activeNodemap->transform());
    EXPECT_EQ(loads, 1);

    ui->CloseNodeMap();
    ui->CloseNodeMap();  // nothing is built any more
    // Gives the removed copy a frame to leave the hierarchy before the children are counted.
    Frames();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Showing(), std::vector<std::string>{"EventMenu"});
    // The one child left is Existing, so closing removes the built map and nothing else.
    EXPECT_EQ(screens["NodeMapUI"]->transform().Children().size(), 1u);  // the copy is gone
}

TEST_F(UIManagerTest, ClosingTheWheelReturnsToThePassWhenItShowsElseToTheMainMenu) {
    ui->GoToSpinUI();
    // The pass is opened while the wheel is up, so closing the wheel must uncover it instead of
    // going to the main menu.
    ui->OpenPassUI();
    ui->CloseSpinUI();
    EXPECT_EQ(Showing(), std::vector<std::string>{"PassUI"});
    // Closing the pass first checks that it is not remembered: the next wheel has to end on the
    // main menu.
    ui->ClosePassUI();
    ui->GoToSpinUI();
    ui->CloseSpinUI();
    EXPECT_EQ(Showing(), std::vector<std::string>{"MainMenu"});
}

/// Counts the rewarded adverts asked for; each is watched to its end at once.
class CountingAdverts final : public AdService {
public:
    // The shared pointer must not outlive this local object, even when a failed ASSERT leaves the
    // test early. The comparison avoids clearing a service that someone else has installed since.
    ~CountingAdverts() override {
        if (AdService::Shared() == this) AdService::SetShared(nullptr);
    }
    void AddPlayCount() override {}
    void CheckPlayCount() override {}
    // Runs the action before returning, so the counters can be read straight after Click with no
    // frames in between.
    void ShowAdAndThen(std::function<void()> action) override {
        ++shown;
        if (action) action();
    }
    int shown = 0;
};

TEST_F(UIManagerTest, ThePanelsAreTheEconomysOnesAndItsContinueButtonWatchesOneAdvertPerPress) {
    CountingAdverts adverts;
    AdService::SetShared(&adverts);
    auto& economy = manager->AddComponent<CurrencyScreens>();
    const CantAffordScreen cantAfford = BuildCantAffordScreen(world, Canvas().transform(), economy);
    const CompleteWithAdPanel panel = BuildCompleteWithAdPanel(world, Canvas().transform(), economy);
    int afterAds = 0, stale = 0;
    // Together with the first opening's action this plants two handlers that must be gone by the
    // time the button is pressed.
    panel.continueBtn->onClick.AddListener([&] { ++stale; });  // someone else's handler
    ui->OpenCompleteWithAdUI([&] { ++stale; });
    ui->OpenCompleteWithAdUI([&] { ++afterAds; });
    ui->OpenCompleteWithAdUI([&] { ++afterAds; });
    EXPECT_TRUE(panel.root->activeSelf());
    EXPECT_TRUE(Shows("MainMenu"));  // over the current screen
    // One handler was added from outside and the panel was opened three times, so a count of 1
    // proves that each opening replaces the handlers instead of adding to them.
    EXPECT_EQ(panel.continueBtn->onClick.ListenerCount(), 1u);
    panel.continueBtn->Click();
    EXPECT_EQ(adverts.shown, 1);
    // If openings piled up, one press would run both counting actions and give 2.
    EXPECT_EQ(afterAds, 1);
    EXPECT_EQ(stale, 0);
    EXPECT_FALSE(panel.root->activeSelf());

    // Without an advert manager the press does nothing and the panel stays.
    AdService::SetShared(nullptr);
    // This action would raise the count to 2, so the unchanged 1 below shows that it is dropped,
    // not run without an advert.
    ui->OpenCompleteWithAdUI([&] { ++afterAds; });
    panel.continueBtn->Click();
    EXPECT_EQ(afterAds, 1);
    EXPECT_TRUE(panel.root->activeSelf());
    // Escape closes it, and the can't-afford panel opens over the main menu the same way.
    ASSERT_TRUE(engine::EventSystem::Of(world)->Back());
    EXPECT_FALSE(panel.root->activeSelf());
    ui->OpenCantAffordUI();
    EXPECT_TRUE(cantAfford.root->activeSelf());
    EXPECT_TRUE(Shows("MainMenu"));
    ASSERT_TRUE(engine::EventSystem::Of(world)->Back());
    EXPECT_FALSE(cantAfford.root->activeSelf());
}

TEST_F(UIManagerTest, WithoutTheEconomysScreensThePanelsLogOnceAndNothingOpens) {
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&](bool, std::string_view line) { lines.emplace_back(line); });
    int afterAds = 0;
    for (int i = 0; i < 2; ++i) {
        ui->OpenCantAffordUI();
        ui->OpenCompleteWithAdUI([&] { ++afterAds; });
    }
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(Showing(), std::vector<std::string>{"MainMenu"});
    // Four calls to two panels give a single line, because both lack the same component. Missing
    // screens, by contrast, are reported one line per name.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(afterAds, 0);
}

TEST_F(UIManagerTest, TheFaderSwitchesUnderBlackOnRealTimeAndStaysThroughTheSwitch) {
    std::vector<std::string> calls;
    ui->GoToSettings();
    // Turns the camera away beforehand, and the run after it is long enough for that turn to
    // finish. The turning seen later can then only come from the fader.
    glide->LookDown();
    Run(1.5);
    engine::Time::SetTimeScale(0.f);  // real time: a frozen game still fades
    ui->OpenFader(
        [&] {
            // Records how many screens show before the switch: 1 means that SettingsUI was already
            // closed when this callback ran.
            calls.push_back("black " + std::to_string(Showing().size()));
            ui->GoToWorldCup();
        },
        [&] { calls.push_back("after"); });
    auto* fade = screens["Fader"]->GetComponent<InOutOpacityAnimUI>();
    ASSERT_FLOAT_EQ(fade->GetRealEnterDuration(), 0.25f);
    ASSERT_FLOAT_EQ(fade->GetTotalDuration(), 1.5f);
    // The steps straddle the two moments checked above: 0.2 s is before black at 0.25, 0.3 s is
    // after it, and 1.55 s is past the end at 1.5. The last 0.1 s leaves the fader time to hide.
    Run(0.2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Shows("SettingsUI"));
    Run(0.1);
    ASSERT_EQ(calls, std::vector<std::string>{"black 1"});              // only the fader was left
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Fader", "WCUI"}));  // the switch kept the fader
    EXPECT_TRUE(glide->IsTurning());                                    // back to the main angle
    Run(1.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"black 1", "after"}));
    Run(0.1);
    EXPECT_EQ(Showing(), std::vector<std::string>{"WCUI"});  // the fader hid itself
    // The time scale is global, so leaving it at 0 would freeze the tests that follow.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(UIManagerTest, TheCameraGlidesCriticallyDampedAndTurnsWithAnEaseOut) {
    ui->GoToInventory();  // not in the scene: the camera stays
    EXPECT_EQ(glide->desiredPos, glide->mainPos);
    glide->GoLeftSide();
    // The remaining distance is compared frame by frame, because an overshoot would show as a rise
    // even if the camera ended in the right place. The 1e-5 only absorbs rounding.
    float last = glm::length(camera->transform().position() - glide->leftSidePos);
    bool isMonotonic = true;
    for (int i = 0; i < 60; ++i) {
        Frames();
        const float d = glm::length(camera->transform().position() - glide->leftSidePos);
        isMonotonic = isMonotonic && d <= last + 1e-5f;
        last = d;
    }
    EXPECT_TRUE(isMonotonic);  // no overshoot
    EXPECT_LT(last, 0.01f);
    // A new target is taken up from wherever the camera is, with the running velocity.
    glide->GoMain();
    Frames(3);
    const float moved = glm::length(camera->transform().position() - glide->leftSidePos);
    EXPECT_GT(moved, 0.f);
    // The whole way is about 2.24 units, so after three frames the camera must have gone less than
    // about 1.12. A jump to the new target would fail here.
    EXPECT_LT(moved, glm::length(glide->mainPos - glide->leftSidePos) * 0.5f);
    // No physics step while the game is frozen: the glide waits.
    engine::Time::SetTimeScale(0.f);
    const Vec3 at = camera->transform().position();
    Frames(10);
    // Exact equality is intended: a frozen glide must not move at all.
    EXPECT_EQ(camera->transform().position(), at);
    engine::Time::SetTimeScale(1.f);

    glide->LookDown();
    Run(0.2);
    const float early = camera->transform().eulerAngles().x;
    // The bound is 26.8 degrees, 60% of the 33-degree turn, after only 0.2 s.
    EXPECT_GT(early, 7.f + (40.f - 7.f) * 0.6f);  // ease out: most of the turn early
    Run(0.9);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 40.f, 0.05f);
}

TEST_F(UIManagerTest, TheFootballerWalksToTheStoryPlaceAndGoesBackAtOnce) {
    // A single state without a clip is enough, since the test reads only the running flag that the
    // walk sets and clears.
    auto graph = std::make_shared<engine::AnimatorController>();
    graph->AddState("Idle", nullptr);
    graph->AddBool("running");
    auto& animator = player->AddComponent<engine::Animator>(graph);
    objects->storyPlayerPos = {4.f, -1.77f, -0.4f};
    objects->storyCamPos = {0.f, 0.4f, 0.f};
    objects->SetStoryObjects();
    // The walk begins by putting the player back at the main place, already turned to 90 degrees,
    // so it does not depend on where the player stood before.
    EXPECT_NEAR(player->transform().position().x, objects->mainPlayerPos.x, 1e-4f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, 0.4f, 1e-4f);
    EXPECT_TRUE(objects->IsWalking());
    EXPECT_TRUE(animator.GetBool("running"));
    // Checked while under way, then again at 2.4 s, by which time the walk must be over.
    Run(1.0);
    const float halfway = player->transform().position().x;
    EXPECT_GT(halfway, objects->mainPlayerPos.x);
    EXPECT_LT(halfway, 4.f);
    Run(1.4);
    EXPECT_NEAR(player->transform().position().x, 4.f, 1e-3f);
    // The angle is read back in 0..360, so -145 appears as 215; the -203 further down appears as
    // 157 in the same way.
    EXPECT_NEAR(player->transform().eulerAngles().y, 360.f - 145.f, 0.05f);
    EXPECT_FALSE(objects->IsWalking());
    EXPECT_FALSE(animator.GetBool("running"));
    // The camera kept the story height through the glide.
    EXPECT_NEAR(camera->transform().position().y, 0.4f, 1e-3f);

    objects->SetStoryObjects();
    Run(0.5);
    objects->SetMainObjects();  // interrupts the walk
    // With the 0.5 s before it this exceeds the 2.4 s that was enough for a full walk, so a walk
    // that was not cancelled would have carried the player off again.
    Run(2.0);
    EXPECT_NEAR(player->transform().position().x, objects->mainPlayerPos.x, 1e-4f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 360.f - 203.f, 1e-3f);
    objects->SetPlayer(false);
    EXPECT_FALSE(player->activeSelf());
}

TEST_F(UIManagerTest, ThePlayButtonOpensTheQuickMatchOrPlaysWithoutIt) {
    int played = 0, loaded = 0;
    ui->modes.playWithoutQuickMatchScreen = [&] { ++played; };
    ui->modes.updateQuickMatch = [&] { ++loaded; };
    ui->GoToQuickMatch();
    // With no QuickMatchUI in the scene the button falls back to playing at once and leaves the
    // menu as it is.
    EXPECT_EQ(played, 1);
    EXPECT_EQ(Showing(), std::vector<std::string>{"MainMenu"});
    GameObject& quick = Screen("QuickMatchUI", *canvas3D);
    ui->GoToQuickMatch();  // a miss is not kept: the screen is found once it is there
    EXPECT_TRUE(quick.activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(glide->desiredPos, glide->behindPlayer);
    // The update runs only when the screen really opens, so the earlier miss did not count, and
    // the fallback is not used a second time.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(played, 1);
    // Leaving has to undo both side effects of opening: the hidden player and the camera target
    // behind it.
    ui->GoToMain();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(glide->desiredPos, glide->mainPos);
}

}  // namespace
}  // namespace game::test
