// The start-up scene's choice of the first scene, the services it leaves alive, and the main
// menu's play button through the quick-match set-up.
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/match/GameManager.h"
#include "game/menus/UIManager.h"
#include "game/save/SaveComponents.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlayfieldScene.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/SoundManager.h"

using namespace engine;

namespace {
// Loads registered scenes by name in a world without a window and checks which scene follows, what
// it holds and what the play button leaves behind. The fixture first sets up what the scenes use:
// preferences, a mixer, the tween system and the scene builders. A test then sets saved keys or
// registers another builder, loads a scene, steps frames so that it can act, and looks objects up
// by tag, name or path. Preferences, log, audio service and time scale are static and outlive the
// world.
class GameScenes : public ::testing::Test {
protected:
    GameScenes() {
        Log::SetQuiet(true);
        PlayerPrefs::Open("");
        AudioService::Install(&mixer);
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        // Playfield and Tutorial get builders that make nothing, so a test can see where the game
        // went from the scene's name alone. A later registration under the same name takes the
        // place of this one.
        world.RegisterScene("Playfield", [](World&) {});
        world.RegisterScene("Tutorial", [](World&) {});
        // Someone who finished the tutorial: the start-up scene goes on to the menus.
        game::savedKeys::statsPlayedBefore.Set(1);
    }
    // The body runs before the members are destroyed, so the service lets go of the mixer while
    // both mixer and world still exist.
    ~GameScenes() override {
        AudioService::Install(nullptr);
        Log::SetQuiet(false);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    Mixer mixer;
    World world;
};

// The pass with 0 runs first, so the checks after the loop see a world that went through Startup,
// Tutorial, Startup and Main. Services built by the first start-up must survive those loads
// without a second copy.
TEST_F(GameScenes, StartupGoesOnToMainWithItsServicesAlive) {
    // A first launch goes to the tutorial; from there (and on every later launch) the menus follow.
    for (int playedBefore : {0, 1}) {
        game::savedKeys::statsPlayedBefore.Set(playedBefore);
        world.LoadSceneNow("Startup");
        Frames(2);
        EXPECT_EQ(world.ActiveSceneName(), playedBefore ? "Main" : "Tutorial") << playedBefore;
    }
    for (const char* kept : {"SoundManager", "AdManager", "InternetTimeManager"})
        EXPECT_NE(world.Find(kept), nullptr) << kept;
    GameObject* cross = world.FindWithTag("CrossManager");
    ASSERT_NE(cross, nullptr);
    EXPECT_NE(cross->GetComponent<game::PersistentData>(), nullptr);
    EXPECT_EQ(world.Find("StatsManager"), nullptr);
    // One sound service: Main's own copy gave way to the kept one, whose menu music plays on.
    EXPECT_EQ(world.FindObjectsOfType<game::SoundManager>().size(), 1u);
    auto* sound = game::SoundManager::sharedInstance.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->musicSource->isPlaying());
    EXPECT_EQ(sound->musicSource->clip(), sound->menuMusicClip);
}

// The tutorial needs both the ready flag and a player who has not played before: true with 0 gives
// Tutorial, while true with 1 and false with 0 both give Main.
TEST_F(GameScenes, StartupSendsAFirstLaunchToTheTutorialOnceItIsReady) {
    struct Case {
        bool isTutorialReady;
        int playedBefore;
        const char* expected;
    };
    for (const Case& c : {Case{true, 0, "Tutorial"}, Case{true, 1, "Main"}, Case{false, 0, "Main"}}) {
        // The builder stays in the world after this pass of the loop, so it takes a copy of the
        // flag and not a reference to the case.
        world.RegisterScene("Startup",
                            [ready = c.isTutorialReady](World& w) { game::BuildStartupScene(w, ready); });
        game::savedKeys::statsPlayedBefore.Set(c.playedBefore);
        world.LoadSceneNow("Startup");
        Frames();
        EXPECT_EQ(world.ActiveSceneName(), c.expected) << c.isTutorialReady << " " << c.playedBefore;
    }
}

TEST_F(GameScenes, MainHasItsManagerAndAHiddenMessagePanel) {
    world.LoadSceneNow("Main");
    Frames();
    GameObject* manager = world.FindWithTag("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name, "Manager");
    auto* panel = manager->GetComponent<game::Brunzinotifications>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen());
    panel->OpenNotification(std::string("¡HOLA!"));
    EXPECT_TRUE(panel->IsOpen());
    UiDriver driver(world);
    EXPECT_TRUE(driver.Click("OkBtn"));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_NE(manager->GetComponent<game::UIManager>(), nullptr);
    EXPECT_NE(world.Find("MenuPlayer"), nullptr);
}

/// The root objects named name, active or not.
std::vector<GameObject*> RootsNamed(const World& world, std::string_view name) {
    // The pointers belong to the world and hold only while these objects live. Only roots are
    // looked at, so a child of the same name is not counted.
    std::vector<GameObject*> out;
    for (GameObject* o : world.Roots())
        if (o->name == name) out.push_back(o);
    return out;
}

TEST_F(GameScenes, MainIsTheMainMenuScreenAndTheMessagePanelOnOneCanvas) {
    world.LoadSceneNow("Main");
    Frames();
    ASSERT_EQ(RootsNamed(world, "Canvas").size(), 1u);
    Transform& canvas = RootsNamed(world, "Canvas")[0]->transform();
    for (const char* path :
         {"MainMenu/TitleBlock/Title", "MainMenu/TitleBlock/TitleStripe", "MainMenu/PlayHolder/PlayBtn/Text",
          "NotificationUI/Panel/MessageTxt", "NotificationUI/Panel/OkBtn"})
        EXPECT_NE(canvas.Find(path), nullptr) << path;
    // drawn in that order: the message panel over the menu
    EXPECT_LT(canvas.Find("MainMenu")->GetSiblingIndex(), canvas.Find("NotificationUI")->GetSiblingIndex());
    auto* ui = world.FindWithTag("Manager")->GetComponent<game::UIManager>();
    EXPECT_EQ(ui->mainMenu.get(), &canvas.Find("MainMenu")->gameObject());
}

TEST_F(GameScenes, ThePlayfieldHasOneCanvasWhoseTextsTheMatchWrites) {
    game::RegisterPlayfieldScene(world);
    world.LoadSceneNow("Playfield");
    Frames();
    ASSERT_EQ(RootsNamed(world, "Canvas").size(), 1u);
    // Counts Canvas components wherever they sit, which also finds one that is nested or has
    // another name than the roots counted above.
    EXPECT_EQ(world.FindObjectsOfType<Canvas>(true).size(), 1u);
    EXPECT_TRUE(RootsNamed(world, "StandInCanvas").empty());
    Transform& canvas = RootsNamed(world, "Canvas")[0]->transform();
    auto textAt = [&](const char* path) -> Text* {
        Transform* t = canvas.Find(path);
        return t ? t->gameObject().GetComponent<Text>() : nullptr;
    };
    auto* match = world.Find("Manager")->GetComponent<game::GameManager>();
    ASSERT_EQ(match->playerScoreTxts.size(), 1u);
    ASSERT_EQ(match->rivalScoreTxts.size(), 1u);
    EXPECT_EQ(match->playerScoreTxts[0].get(), textAt("GoalPanel/PlayerScore"));
    EXPECT_EQ(match->rivalScoreTxts[0].get(), textAt("GoalPanel/RivalScore"));
    std::vector<Text*> global;
    for (const auto& t : match->globalScoreTxts) global.push_back(t.get());
    // Compares addresses in order, so the match must write to these three labels and no others,
    // listed in this order.
    EXPECT_EQ(global,
              (std::vector<Text*>{textAt("MatchUI/GlobalScore"), textAt("PreviewPanel/Box/PreviewScore"),
                                  textAt("PostMatchUI/FinalScoreTxt")}));
    for (const char* flag : {"MatchUI/Flags/FlagLocal/Image", "MatchUI/Flags/FlagVisiting/Image"}) {
        Transform* t = canvas.Find(flag);
        ASSERT_NE(t, nullptr) << flag;
        EXPECT_NE(t->gameObject().GetComponent<Image>(), nullptr) << flag;
    }
    // The time scale is static and would carry over into the next test in this process.
    Time::SetTimeScale(1.f);
}

// The playfield is the fixture's empty one, so nothing there reads the settings and the JSON that
// the button saved is still under its key. With the real scene the key is empty by then, as the
// next test checks.
TEST_F(GameScenes, PlayWritesTheQuickMatchAndLoadsThePlayfield) {
    world.LoadSceneNow("Startup");
    Frames(2);
    ASSERT_EQ(world.ActiveSceneName(), "Main");
    UiDriver driver(world);
    world.Run(3.0);  // the button has popped in and pulses
    ASSERT_TRUE(driver.Click("PlayBtn"));
    Frames();
    ASSERT_NE(world.Find("QuickMatchUI"), nullptr) << "the play button opens the quick-match set-up";
    EXPECT_EQ(world.Find("MainMenu"), nullptr);
    ASSERT_TRUE(driver.Click("PlayMatchBtn"));
    Frames();
    EXPECT_EQ(world.ActiveSceneName(), "Playfield");

    Json j;
    ASSERT_TRUE(ParseJson(game::savedKeys::matchSettings.Get(), j));
    std::vector<std::string> members;
    // The names are compared as a list, so their order counts as well as their presence, and a
    // Json type that sorted its keys would fail.
    for (auto it = j.begin(); it != j.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"matchType", "storyID", "isTimed", "durationInSeconds",
                                                 "goalsToWin", "playerStartGoals", "rivalStartGoals",
                                                 "rivalFit", "rivalStats", "rivalDifficulty", "rival",
                                                 "rivals", "goalsPerRival", "aiPowerUpController"}));
    EXPECT_EQ(j["matchType"], 1);  // quick match
    EXPECT_EQ(j["isTimed"], false);
    EXPECT_EQ(j["goalsToWin"], 3);
    EXPECT_EQ(j["rivalDifficulty"], 4);         // regular, as shown with nothing saved
    EXPECT_NE(j["rivalFit"]["instanceID"], 0);  // the first outfit
    EXPECT_EQ(j["rival"]["instanceID"], 0);
    EXPECT_TRUE(j["rivals"].is_array() && j["rivals"].empty());
    // No match object exists here to start the music, so the kept sound service must already have
    // changed from the menu clip to the match clip.
    auto* sound = game::SoundManager::sharedInstance.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->musicSource->clip(), sound->matchMusicClip);
}

// Takes the same way with the real playfield, so the saved settings go the whole way round:
// written by the button, read by the match and then emptied.
TEST_F(GameScenes, ThePlayButtonStartsAQuickMatchToThree) {
    game::RegisterPlayfieldScene(world);
    world.LoadSceneNow("Startup");
    Frames(2);
    UiDriver driver(world);
    world.Run(1.0);
    ASSERT_TRUE(driver.Click("PlayBtn"));
    Frames();
    ASSERT_TRUE(driver.Click("PlayMatchBtn"));
    Frames(2);
    ASSERT_EQ(world.ActiveSceneName(), "Playfield");
    GameObject* manager = world.Find("Manager");
    ASSERT_NE(manager, nullptr);
    auto* match = manager->GetComponent<game::GameManager>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->matchType(), game::MatchType::quickMatch);
    EXPECT_EQ(match->goalsToWin, 3);
    EXPECT_TRUE(game::savedKeys::matchSettings.Get().empty());  // read and cleared by the match
    Time::SetTimeScale(1.f);
}

}  // namespace
