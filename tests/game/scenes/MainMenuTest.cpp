// The menu scene as the game builds it: every screen of the navigation under its canvas and name,
// the main menu's pieces on screen and apart at every aspect, and the settings showing the switches
// as they stand.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/GameVersion.h"
#include "game/menus/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SoundManager.h"

using namespace engine;

namespace {

// Builds the menu scene as the game registers it, lets it run for two seconds and then examines
// the finished object tree. Tests reach the screens by path from two root canvases, Canvas and the
// world-space Canvas3D, and call UIManager or press buttons through UiDriver to see what changes.
// One test lays the menu out at four screen sizes and compares the boxes of its pieces. The audio
// service is static, so the fixture installs its mixer before the scene loads and removes it
// afterwards.
class MainMenu : public ::testing::Test {
protected:
    MainMenu() {
        Log::SetQuiet(true);
        PlayerPrefs::Open("");
        AudioService::Install(&mixer);
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        Frames(120);  // everything has popped in
        ui = world.FindWithTag("Manager")->GetComponent<game::UIManager>();
    }
    ~MainMenu() override {
        AudioService::Install(nullptr);
        Log::SetQuiet(false);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    // Returns a reference, so a missing name cannot come back as null: the failure is recorded and
    // the first root is handed out to let the test run on. The world must have at least one root.
    Transform& Root(std::string_view name) {
        for (GameObject* o : world.Roots())
            if (o->name == name) return o->transform();
        ADD_FAILURE() << "no root " << name;
        return world.Roots().front()->transform();
    }
    Mixer mixer;
    World world;
    game::UIManager* ui = nullptr;
};

TEST_F(MainMenu, EveryScreenOfTheNavigationIsUnderItsCanvasByNameAndHidden) {
    Transform& canvas = Root("Canvas");
    Transform& canvas3D = Root("Canvas3D");
    EXPECT_EQ(canvas3D.gameObject().GetComponent<Canvas>()->renderMode, RenderMode::WorldSpace);
    for (const char* name : {"NodeMapUI", "EventMenu", "ClubMenu", "SettingsUI", "CreditsUI", "StoriesMenu",
                             "StoryMapUI", "SpinUI", "PassUI", "ShopUI", "PacksUI", "Fader", "WCUI"}) {
        // Find must also return inactive children, since these screens are expected to be switched
        // off. activeSelf reads the object's own switch, so a hidden parent does not make a screen
        // pass.
        Transform* t = canvas.Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->gameObject().activeSelf()) << name;
    }
    for (const char* name : {"StoryModeUI", "EnergyUI"}) {
        Transform* t = canvas3D.Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->gameObject().activeSelf()) << name;
    }
    EXPECT_TRUE(canvas.Find("MainMenu")->gameObject().activeSelf());
    // The fader draws over every screen, the message panel over every screen but the fader.
    const int last = int(canvas.Children().size()) - 1;
    // Later siblings draw over earlier ones: with 20 children the fader must be at 19 and the
    // message panel at 18.
    EXPECT_EQ(canvas.Find("Fader")->GetSiblingIndex(), last);
    EXPECT_EQ(canvas.Find("NotificationUI")->GetSiblingIndex(), last - 1);
    // The balances' labels, where the currency components find them.
    for (const char* path : {"MainMenu/TopBar/BalanceBar/Normicoins/NormicoinsTxt",
                             "MainMenu/TopBar/BalanceBar/Brunzicoins/BrunzicoinsTxt"}) {
        Transform* t = canvas.Find(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_EQ(t->gameObject().GetComponent<Text>()->text, "0") << path;
    }
}

TEST_F(MainMenu, TheOtherPartsScreensAreWhereTheNavigationLooksAndItsCallsReachThem) {
    Transform& canvas = Root("Canvas");
    Transform& canvas3D = Root("Canvas3D");
    for (const char* name : {"InventoryUI", "ProfileExampleUI", "CantAffordUI", "CompleteWithAdUI"}) {
        ASSERT_NE(canvas.Find(name), nullptr) << name;
        EXPECT_FALSE(canvas.Find(name)->gameObject().activeSelf()) << name;
    }
    ASSERT_NE(canvas3D.Find("QuickMatchUI"), nullptr);
    EXPECT_EQ(canvas.Find("QuickMatchUI"), nullptr) << "one set-up screen, in the room";
    // One of each economy panel in the whole scene, whoever opens it.
    for (const char* name : {"CantAffordUI", "CompleteWithAdUI"}) {
        int count = 0;
        // Walks the whole tree below a root, hidden objects included, so a second copy under the
        // other canvas would be counted too. It is a std::function because a plain lambda cannot
        // name itself to recurse.
        const std::function<void(Transform&)> visit = [&](Transform& t) {
            count += t.gameObject().name == name ? 1 : 0;
            for (Transform* c : t.Children()) visit(*c);
        };
        for (GameObject* root : world.Roots()) visit(root->transform());
        EXPECT_EQ(count, 1) << name;
    }
    EXPECT_TRUE(ui->modes.updateQuickMatch && ui->modes.populateInventorySlots && ui->modes.dressProfile &&
                ui->modes.showRewardedAd);
    // The navigation's complete-with-advert call opens the economy's panel, its button with one handler.
    for (int i = 0; i < 3; ++i) ui->OpenCompleteWithAdUI([] {});
    Transform* panel = canvas.Find("CompleteWithAdUI");
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // Opened three times, the panel must still have one handler: if each opening added its own, a
    // single press would run three.
    EXPECT_EQ(panel->Find("Panel/ContinueBtn")->gameObject().GetComponent<Button>()->onClick.ListenerCount(),
              1u);
    ui->OpenCantAffordUI();
    EXPECT_TRUE(canvas.Find("CantAffordUI")->gameObject().activeSelf());
}

TEST_F(MainMenu, EveryPieceStaysOnScreenAndApartAtEveryAspect) {
    const std::vector<std::string> pieces{"TopBar/ProfileBtn",
                                          "TopBar/BalanceBar/Normicoins",
                                          "TopBar/BalanceBar/Brunzicoins",
                                          "TopBar/SettingsBtn",
                                          "TitleBlock/Title",
                                          "ModeTiles/StoryModeBtn",
                                          "ModeTiles/WorldCupBtn",
                                          "ModeTiles/EventsBtn",
                                          "CollectionBar/InventoryBtn",
                                          "CollectionBar/ShopBtn",
                                          "CollectionBar/SpinBtn",
                                          "CollectionBar/PacksBtn",
                                          "PlayHolder/PlayBtn"};
    Transform& menu = *Root("Canvas").Find("MainMenu");
    auto* system = world.GetSubsystem<UiSystem>();
    struct Box {
        float x0, y0, x1, y1;
    };
    // The aspects run from 1.33 (1024 × 768) through 1.78 and 2.17 to 2.22 (2400 × 1080). The draw
    // list itself is thrown away; building it lays the canvas out for that size, and the corners
    // read below depend on it.
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(2340, 1080), Vec2(1024, 768), Vec2(2400, 1080)}) {
        (void)system->BuildDrawList(int(screen.x), int(screen.y));
        std::vector<Box> boxes;
        for (const std::string& path : pieces) {
            Transform* t = menu.Find(path);
            ASSERT_NE(t, nullptr) << path;
            std::array<Vec3, 4> c;
            AsRect(*t)->GetWorldCorners(c);
            // Corners 0 and 2 lie opposite each other and give the least and greatest x and y. For
            // a balance the left edge is then moved out by three quarters of the height: a pill 40
            // high at x 100 counts from 70.
            Box b{c[0].x, c[0].y, c[2].x, c[2].y};
            // A balance's icon hangs over its pill's left end.
            if (path.find("coins") != std::string::npos) b.x0 -= (b.y1 - b.y0) * 0.75f;
            EXPECT_GE(b.x0, 0.f) << path << " at " << screen.x << "x" << screen.y;
            EXPECT_GE(b.y0, 0.f) << path << " at " << screen.x << "x" << screen.y;
            EXPECT_LE(b.x1, screen.x) << path << " at " << screen.x << "x" << screen.y;
            EXPECT_LE(b.y1, screen.y) << path << " at " << screen.x << "x" << screen.y;
            boxes.push_back(b);
        }
        // Thirteen pieces make 78 pairs, each looked at once since j starts after i. boxes runs
        // parallel to pieces, as a missing piece ends the test before its box could be left out.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                // Boxes overlap only if they do so on both axes. The comparisons are strict, so
                // boxes that just touch are apart: x from 0 to 100 and from 100 to 200 gives 100 <
                // 100, which is false.
                const bool overlaps = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlaps)
                    << pieces[i] << " and " << pieces[j] << " at " << screen.x << "x" << screen.y;
            }
    }
}

TEST_F(MainMenu, TheSettingsShowTheSwitchesAsTheyStandAndTheVersion) {
    auto* sound = game::SoundManager::sharedInstance.get();
    ASSERT_NE(sound, nullptr);
    Transform& settings = *Root("Canvas").Find("SettingsUI");
    auto icon = [&](const char* button) {
        return settings.Find(std::string("Panel/") + button + "/Icon")
            ->gameObject()
            .GetComponent<Image>()
            ->sprite;
    };
    auto state = [&](const char* button) {
        return settings.Find(std::string("Panel/") + button + "/StateTxt")
            ->gameObject()
            .GetComponent<Text>()
            ->text;
    };
    // Switched off elsewhere before the screen opens: it opens showing that.
    sound->SetSoundStatus(0);
    UiDriver driver(world);
    ASSERT_TRUE(driver.Click("SettingsBtn"));
    Frames();
    ASSERT_TRUE(settings.gameObject().activeSelf());
    // Only the sound was switched off, so the two buttons must differ. The music's word ends in -a
    // and the sound's in -o; one shared pair of words would fail here.
    EXPECT_EQ(icon("MusicBtn"), ui->volumeOn);
    EXPECT_EQ(icon("SoundBtn"), ui->volumeOff);
    EXPECT_EQ(state("MusicBtn"), "ACTIVADA");
    EXPECT_EQ(state("SoundBtn"), "DESACTIVADO");
    // Without this, two equal sprites would let the icon checks pass whatever the buttons showed.
    EXPECT_NE(ui->volumeOn, ui->volumeOff);
    // Toggled on the screen: the icon follows at once, and the switch is saved.
    ASSERT_TRUE(driver.Click("MusicBtn"));
    ASSERT_TRUE(driver.Click("SoundBtn"));
    EXPECT_EQ(icon("MusicBtn"), ui->volumeOff);
    EXPECT_EQ(icon("SoundBtn"), ui->volumeOn);
    EXPECT_EQ(state("MusicBtn"), "DESACTIVADA");
    EXPECT_FALSE(sound->GetMusicStatus());
    // The default passed in is 1, so a key that was never written would read 1 and fail.
    EXPECT_EQ(PlayerPrefs::GetInt("gameSettings_musicStatus", 1), 0);
    EXPECT_EQ(sound->musicSource->volume(), 0.f);
    const std::string version = settings.Find("Panel/VersionTxt")->gameObject().GetComponent<Text>()->text;
    EXPECT_EQ(version, std::string("Ver. ") + game::GameVersion());
    // An empty version would still match the line above, as the label would hold just the prefix.
    EXPECT_NE(std::string(game::GameVersion()), "");
}

}  // namespace
