// The desktop's house adverts behind the advert manager, driven in real time by fixed frames: loading
// takes a moment, a rewarded advert pays only at its end, an interstitial opens its close button
// after a few seconds, and each mode of the setting does what it says.
#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "game/save/SavedKeys.h"
#include "game/services/AdManager.h"
#include "game/services/AdvertScreen.h"
#include "game/services/HouseAdvertService.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Uses the house service with its normal timings, so the seconds passed to Run are measured
// against real loading and display times.
class HouseAdverts : public game::testing::MenuWorldTest {
protected:
    // Both the play count and the chosen advert mode are saved preferences, and either would leak
    // into the next test.
    HouseAdverts() { PlayerPrefs::DeleteAll(); }
    // UseHouseAdverts leaves behind a factory shared by all managers, so it is removed to keep
    // later tests from getting a house service.
    ~HouseAdverts() override { AdManager::SetServiceFactory({}); }

    // Keeps the service under its concrete type, because the tests need its screen and mode. Each
    // call replaces the stored service and manager.
    AdManager& Make(HouseAdvertMode mode = HouseAdvertMode::on) {
        service = std::make_shared<HouseAdvertService>(mode);
        auto& m = world.CreateGameObject("AdManager").AddComponent<AdManager>();
        m.service = service;
        manager = &m;
        return m;
    }
    [[nodiscard]] bool ScreenShows() const { return world.Find("AdvertCanvas/HouseAdvertUI") != nullptr; }
    // Gives an empty text when no advert is up, whereas Close requires a screen to exist.
    [[nodiscard]] std::string Countdown() const {
        return service->Screen() ? service->Screen()->countdown->text : "";
    }
    [[nodiscard]] Button& Close() const { return *service->Screen()->closeBtn; }
    void ShowInterstitial() {
        // Six plays are what the first interstitial needs, so this works once from a cleared
        // count; the advert must already be loaded.
        for (int i = 0; i < 6; ++i) manager->AddPlayCount();
        manager->CheckPlayCount();
        Frames(2);
    }

    std::shared_ptr<HouseAdvertService> service;
    AdManager* manager = nullptr;
};

TEST_F(HouseAdverts, LoadingTakesARealMomentWithoutHoldingAFrame) {
    AdManager& m = Make();
    Run(1.0);
    // Not ready after one second but ready after two, so the load ends somewhere between.
    EXPECT_FALSE(m.IsRewardedAdReady());
    Run(1.0);
    EXPECT_TRUE(m.IsRewardedAdReady());
    EXPECT_TRUE(m.interAd->IsReady());
}

TEST_F(HouseAdverts, ARewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
    AdManager& m = Make();
    Run(2.0);
    int paid = 0;
    m.ShowAdAndThen([&] { ++paid; });
    Frames(2);
    ASSERT_TRUE(ScreenShows());
    EXPECT_FALSE(service->Screen()->title->text.empty());
    EXPECT_TRUE(Close().interactable);  // closable at once, at the price of the reward
    // The advert lasts 12 seconds. After 6.0 the countdown reads 6, and 6.1 more pass the end, so
    // the reward is paid while the screen is still up. The thank-you text then stays briefly
    // before the screen goes, and that closing does not pay again.
    EXPECT_NE(Countdown().find("12 s"), std::string::npos) << Countdown();
    Run(6.0);
    EXPECT_NE(Countdown().find("6 s"), std::string::npos) << Countdown();
    EXPECT_EQ(paid, 0);
    Run(6.1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Countdown(), "¡Recompensa conseguida!");
    Run(1.6);
    EXPECT_FALSE(ScreenShows());
    EXPECT_EQ(paid, 1);
    Run(2.0);
    EXPECT_TRUE(m.IsRewardedAdReady());  // the next one loaded
}

TEST_F(HouseAdverts, ClosingARewardedAdvertEarlyGivesNothing) {
    AdManager& m = Make();
    Run(2.0);
    int paid = 0;
    m.ShowAdAndThen([&] { ++paid; });
    Run(3.0);
    ASSERT_TRUE(driver.Click("AdvertCanvas/HouseAdvertUI/AdvertCloseBtn"));
    Frames(2);
    EXPECT_FALSE(ScreenShows());
    // Three of the twelve seconds had passed at the close; fifteen more would reveal a reward
    // still counting down behind it.
    Run(15.0);
    EXPECT_EQ(paid, 0);
}

TEST_F(HouseAdverts, AnInterstitialCanBeClosedOnlyAfterAFewSeconds) {
    Make();
    Run(2.0);
    ShowInterstitial();
    ASSERT_TRUE(ScreenShows());
    EXPECT_FALSE(Close().interactable);
    EXPECT_EQ(service->Screen()->closeLabel->text, "CERRAR EN 3");
    // The service refuses the request while the button is locked and does not remember it: the
    // screen is still there a second later. At 1.0 + 2.1 = 3.1 seconds the lock is over.
    service->RequestClose();
    Run(1.0);
    EXPECT_TRUE(ScreenShows());
    Run(2.1);
    EXPECT_TRUE(Close().interactable);
    EXPECT_EQ(service->Screen()->closeLabel->text, "CERRAR");
    ASSERT_TRUE(driver.Click("AdvertCanvas/HouseAdvertUI/AdvertCloseBtn"));
    Frames(2);
    EXPECT_FALSE(ScreenShows());
}

TEST_F(HouseAdverts, AnInterstitialLeftAloneEndsByItself) {
    Make();
    Run(2.0);
    ShowInterstitial();
    // The advert is still up after 7 seconds and gone at 8.2, without anyone pressing the button.
    Run(7.0);
    EXPECT_TRUE(ScreenShows());
    Run(1.2);
    EXPECT_FALSE(ScreenShows());
}

TEST_F(HouseAdverts, TheScreenTakesEveryPointerAndSurvivesASceneLoad) {
    Make();
    Run(2.0);
    int pressed = 0;
    // Nearly fills the 1920 × 1080 canvas, so a click on the advert also falls over this button.
    // The first click proves that it can be pressed when nothing covers it.
    Button& under = CreateUiButton(world, "UnderBtn", Canvas().transform(), "DEBAJO", {1900, 1000});
    under.onClick.AddListener([&] { ++pressed; });
    ASSERT_TRUE(driver.Click("Canvas/UnderBtn"));
    ASSERT_EQ(pressed, 1);
    ShowInterstitial();
    ASSERT_TRUE(driver.Click("AdvertCanvas/HouseAdvertUI"));
    EXPECT_EQ(pressed, 1);
    world.LoadSceneNow("Test");  // the menu loads under an interstitial asked for on the way back
    Frames();
    EXPECT_TRUE(ScreenShows());
}

TEST_F(HouseAdverts, EachModeOfTheSettingBehavesAsNamed) {
    struct Case {
        HouseAdvertMode mode;
        double wait;
        bool isReady;
    };
    // Slow is tried at 5 and at 10 seconds to bracket its delay. Off and fail wait 12, longer than
    // slow needs, so their "not ready" cannot be mere lateness.
    const Case cases[] = {
        {HouseAdvertMode::on, 2.0, true},     {HouseAdvertMode::off, 12.0, false},
        {HouseAdvertMode::fail, 12.0, false}, {HouseAdvertMode::slow, 5.0, false},
        {HouseAdvertMode::slow, 10.0, true},
    };
    for (const Case& c : cases) {
        AdManager& m = Make(c.mode);
        Run(c.wait);
        EXPECT_EQ(m.IsRewardedAdReady(), c.isReady) << ToName(c.mode) << " after " << c.wait << " s";
        // Fail starts up normally and only its loads come to nothing; off does not even
        // initialise.
        EXPECT_EQ(service->IsInitialized(), c.mode != HouseAdvertMode::off) << ToName(c.mode);
        // The shared manager has to go before the next case, or the new one would remove itself as
        // a duplicate.
        world.Destroy(m.gameObject());
        Frames();
    }
}

TEST_F(HouseAdverts, TheSettingAndItsNamesChooseTheMode) {
    EXPECT_EQ(ParseHouseAdvertMode("slow"), HouseAdvertMode::slow);
    EXPECT_FALSE(ParseHouseAdvertMode("ON"));
    savedKeys::adsMode.Set("fail");
    // With no mode passed in, the saved setting decides, so it must be written before this call.
    UseHouseAdverts(std::nullopt);
    auto& fromSetting = AdManager::EnsureShared(world);
    Frames();
    auto* house = dynamic_cast<HouseAdvertService*>(fromSetting.service.get());
    ASSERT_TRUE(house);
    EXPECT_EQ(house->Mode(), HouseAdvertMode::fail);
    // Otherwise EnsureShared would hand back this manager, still in fail mode.
    world.Destroy(fromSetting.gameObject());
    Frames();
    savedKeys::adsMode.Set("sí");
    LogCapture log;
    UseHouseAdverts(std::nullopt);
    // An unknown name is reported once and the mode falls back to on.
    EXPECT_EQ(log.ErrorCount(), 1);
    auto& fallback = AdManager::EnsureShared(world);
    Frames();
    EXPECT_EQ(dynamic_cast<HouseAdvertService&>(*fallback.service).Mode(), HouseAdvertMode::on);
}

}  // namespace
