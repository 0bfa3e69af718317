// The economy's screens on the menu: the complete-with-advert panel, the advert for normicoins and
// the unavailable marks, with the advert manager over a scripted advertising service.
#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "game/collection/CurrencyNames.h"
#include "game/collection/CurrencyScreens.h"
#include "game/collection/RegularCoinsManager.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/services/AdManager.h"
#include "game/support/MenuTestWorld.h"
#include "platform/ScriptedAdvertService.h"

using namespace engine;
using namespace game;
namespace names = game::currencyNames;

namespace {

// The placement under which these tests script the outcome of a show. It has to match the one the
// economy's buttons ask for, or the script would not apply to them.
constexpr const char* kRewarded = "Rewarded_Android";

class EconomyScreens : public game::testing::MenuWorldTest {
protected:
    EconomyScreens() {
        // Saved values can outlast a test, so both stores are emptied before the economy is built
        // on them.
        SecurePlayerPrefs::ResetToDefaults();
        PlayerPrefs::DeleteAll();
        // Installed before the economy is built and the frames run, so that the advert manager
        // gets this very object and the tests can script it.
        AdManager::SetServiceFactory([this] { return ads; });
        manager = &world.CreateGameObject("Manager");
        economy = BuildMenuEconomy(world, *manager, Canvas().transform());
        Frames(3);  // the service starts and both adverts load
    }
    ~EconomyScreens() override {
        // The factory captures this fixture, so it must be removed before the fixture goes away.
        AdManager::SetServiceFactory({});
        SecurePlayerPrefs::ResetToDefaults();
    }
    Button& Continue() {
        // The search starts from the panel's root, so it also works while the panel is closed, as
        // the last check of the first test requires.
        return *economy.completeWithAd.root->transform()
                    .Find(names::kContinueBtnPath)
                    ->gameObject()
                    .GetComponent<Button>();
    }
    // False both for a path that does not exist and for an object hidden by a parent, so a
    // negative check does not prove that the path is right.
    bool Shows(std::string_view path) const {
        const GameObject* o = world.Find(path);
        return o && o->activeInHierarchy();
    }

    std::shared_ptr<platform::ScriptedAdvertService> ads =
        std::make_shared<platform::ScriptedAdvertService>();
    GameObject* manager = nullptr;
    MenuEconomy economy;
};

TEST_F(EconomyScreens, TheCompleteWithAdvertButtonNeverHoldsTwoHandlers) {
    int first = 0, second = 0;
    economy.screens->OpenCompleteWithAdUI([&] { ++first; });
    // Opened again without closing: the second handler must replace the first, so one press runs
    // only the second.
    economy.screens->OpenCompleteWithAdUI([&] { ++second; });
    EXPECT_EQ(Continue().onClick.ListenerCount(), 1u);
    EXPECT_TRUE(Shows("CompleteWithAdUI"));

    ASSERT_TRUE(driver.Click("Canvas/CompleteWithAdUI/Panel/ContinueBtn"));
    Frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Shows("CompleteWithAdUI"));
    EXPECT_EQ(Continue().onClick.ListenerCount(), 1u);
}

TEST_F(EconomyScreens, ClosingTheAdvertEarlyCompletesNothingAndLeavesTheScreenOpen) {
    // Scripted before the press, because the outcome is taken when the advert is shown.
    ads->ScriptShow(kRewarded, {.watchedToEnd = false});
    int done = 0;
    economy.screens->OpenCompleteWithAdUI([&] { ++done; });
    ASSERT_TRUE(driver.Click("Canvas/CompleteWithAdUI/Panel/ContinueBtn"));
    Frames(4);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(Shows("CompleteWithAdUI"));
    ASSERT_TRUE(driver.Click("Canvas/CompleteWithAdUI/Panel/CloseBtn"));
    EXPECT_FALSE(Shows("CompleteWithAdUI"));
    EXPECT_EQ(done, 0);
}

TEST_F(EconomyScreens, TheAdvertButtonPaysAHundredNormicoinsOnlyWhenWatchedToTheEnd) {
    savedKeys::normicoins.Set(5);
    // The balance was written straight to the store, so the badge has to be told to read it again.
    economy.normicoins->UpdateNormicoins();
    ads->ScriptShow(kRewarded, {.watchedToEnd = false});
    ASSERT_TRUE(driver.Click("AdCoinsBtn"));
    Frames(4);  // closed early; the next advert loads
    EXPECT_EQ(savedKeys::normicoins.Get(), 5);
    // The scripted early close was used up by the first show. This one is watched to the end and
    // pays 100, taking the balance from 5 to 105.
    ASSERT_TRUE(driver.Click("AdCoinsBtn"));
    Frames(4);
    EXPECT_EQ(savedKeys::normicoins.Get(), 105);
    EXPECT_EQ(economy.normicoinsBadge.label->text, "105");
}

TEST_F(EconomyScreens, UnavailableMarksFollowTheRewardedAdvert) {
    // Loaded: no mark.
    EXPECT_FALSE(economy.adCoins.unavailable->activeSelf());
    // While an advert shows and the next one loads, there is none to offer.
    ads->HoldLoads(true);
    // Showing uses up the loaded advert, and with loads held back no other can take its place.
    economy.normicoins->GetCoinsWithVideo();
    Frames(2);
    EXPECT_TRUE(economy.adCoins.unavailable->activeSelf());
    economy.screens->OpenCompleteWithAdUI([] {});
    EXPECT_TRUE(Shows("Canvas/CompleteWithAdUI/Panel/ContinueBtn/UnavailableTxt"));
    // Pressing it then shows nothing and runs nothing; the button stays pressable.
    const size_t shows = ads->Calls().size();
    ASSERT_TRUE(driver.Click("Canvas/CompleteWithAdUI/Panel/ContinueBtn"));
    Frames();
    // The number of calls made to the service is unchanged, so the press did not even ask for an
    // advert.
    EXPECT_EQ(ads->Calls().size(), shows);
    ads->HoldLoads(false);
    // Both marks clear while the panel stays open, so they follow the advert's state without being
    // reopened.
    Frames(2);
    EXPECT_FALSE(economy.adCoins.unavailable->activeSelf());
    EXPECT_FALSE(Shows("Canvas/CompleteWithAdUI/Panel/ContinueBtn/UnavailableTxt"));
}

TEST_F(EconomyScreens, WithoutAnAdvertManagerEveryMarkShows) {
    world.Destroy(AdManager::sharedInstance->gameObject());
    // Gives the destruction a frame to complete before the button looks for the manager again.
    Frames();
    // Switching the button off and on makes it work out its mark afresh, as there is no manager
    // left to report a change.
    economy.adCoins.button->gameObject().SetActive(false);
    economy.adCoins.button->gameObject().SetActive(true);
    EXPECT_TRUE(economy.adCoins.unavailable->activeSelf());
    economy.normicoins->GetCoinsWithVideo();  // nothing happens
    Frames();
    EXPECT_EQ(savedKeys::normicoins.Get(), 0);
}

TEST_F(EconomyScreens, TheCantAffordPanelClosesWithItsButton) {
    economy.screens->OpenCantAffordUI();
    EXPECT_TRUE(Shows("CantAffordUI"));
    ASSERT_TRUE(driver.Click("Canvas/CantAffordUI/Panel/CloseBtn"));
    EXPECT_FALSE(Shows("CantAffordUI"));
}

}  // namespace
