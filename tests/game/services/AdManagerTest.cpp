// The advert manager over a scripted advertising service: start-up, rewarded follow-ups, the
// interstitial schedule and the unavailable mark of reward buttons.
#include <algorithm>
#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SavedKeys.h"
#include "game/services/AdButtonAutoUpdater.h"
#include "game/services/AdManager.h"
#include "game/support/MenuTestWorld.h"
#include "platform/ScriptedAdvertService.h"

using namespace engine;
using namespace game;

namespace {

// These ids serve twice: the manager must report them as its own, and the scripted service's call
// log carries them, as in "Show Rewarded_Android".
constexpr const char* kRewarded = "Rewarded_Android";
constexpr const char* kInterstitial = "Interstitial_Android";

// Tests watch the manager from two sides: its public state, and the text log of calls that reached
// the scripted service.
class AdManagerTest : public game::testing::MenuWorldTest {
protected:
    // The play count and the first-advert flag are saved preferences. Left over from an earlier
    // test, they would shift the schedule, which is checked from a count of zero.
    AdManagerTest() { PlayerPrefs::DeleteAll(); }

    /// The manager on its object; `frames` run the start-up (the first loads fill after three).
    AdManager& Make(int frames = 3) {
        // The service is assigned before any frame runs, so start-up already talks to the scripted
        // one. With `frames` at 0 the manager exists but has not started.
        auto& m = world.CreateGameObject("AdManager").AddComponent<AdManager>();
        m.service = ads;
        Frames(frames);
        return m;
    }
    // Counts whole-string matches, so the verb and the advert id must both be given exactly, as in
    // "Load Rewarded_Android".
    [[nodiscard]] long Count(const std::string& call) const {
        const auto& calls = ads->Calls();
        return std::count(calls.begin(), calls.end(), call);
    }

    std::shared_ptr<platform::ScriptedAdvertService> ads =
        std::make_shared<platform::ScriptedAdvertService>();
};

TEST_F(AdManagerTest, StartUpInitialisesWithTheGameIdAndLoadsBothAdverts) {
    AdManager& m = Make();
    EXPECT_EQ(AdService::Shared(), &m);
    EXPECT_EQ(ads->Calls().front(), "Initialize " + m._androidGameId);
    EXPECT_EQ(m._rewardedId, kRewarded);
    EXPECT_EQ(m._interstitialId, kInterstitial);
    EXPECT_TRUE(m.IsRewardedAdReady());
    EXPECT_TRUE(m.interAd && m.interAd->IsReady());
}

TEST_F(AdManagerTest, AFailedStartCreatesNoAdvertsAndShowsNothing) {
    // The failure is scripted before Make, because the frames inside Make already run the
    // initialisation.
    ads->FailInitialize("sin red");
    AdManager& m = Make();
    EXPECT_EQ(ads->AdvertCount(), 0u);
    int runs = 0;
    m.ShowAdAndThen([&] { ++runs; });
    m.ShowInterstitial();
    Frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(m.IsRewardedAdReady());
}

TEST_F(AdManagerTest, AskedBeforeTheServiceStartedIsNotReadyAndTheActionNeverRuns) {
    AdManager& m = Make(0);
    int runs = 0;
    m.ShowAdAndThen([&] { ++runs; });
    EXPECT_FALSE(m.postAction);
    Frames(4);  // the service starts and the adverts load: the earlier request stays dropped
    EXPECT_TRUE(m.IsRewardedAdReady());
    EXPECT_EQ(Count(std::string("Show ") + kRewarded), 0);
    EXPECT_EQ(runs, 0);
}

TEST_F(AdManagerTest, ARewardedAdvertClosedEarlyPaysNothingAndIsReplaced) {
    AdManager& m = Make();
    // An advert closed before its end must drop the follow-up, yet still lead to a new load.
    ads->ScriptShow(kRewarded, {.watchedToEnd = false});
    int runs = 0;
    m.ShowAdAndThen([&] { ++runs; });
    Frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(m.postAction);  // a late reward cannot run it either
    // One load at start-up and one after the close make two.
    EXPECT_EQ(Count(std::string("Load ") + kRewarded), 2);
    EXPECT_TRUE(m.IsRewardedAdReady());
}

TEST_F(AdManagerTest, TwoRewardedAdvertsInARowEachRunTheirOwnFollowUpOnce) {
    AdManager& m = Make();
    int first = 0, second = 0;
    m.ShowAdAndThen([&] { ++first; });
    Frames(3);
    EXPECT_FALSE(m.postAction);  // disarmed once it ran
    m.ShowAdAndThen([&] { ++second; });
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The reward callback is invoked directly with no advert on screen. Both follow-ups are spent,
    // so the sum stays at 1 + 1.
    m.UserRewarded();  // a stray second reward runs nothing
    EXPECT_EQ(first + second, 2);
}

TEST_F(AdManagerTest, InterstitialsComeAfterTheSixthReturnThenEveryThird) {
    AdManager& m = Make();
    std::vector<int> shownAt;
    // The first interstitial needs six plays and later ones three, with the count going back to
    // zero each time. Plays 6, 9, 12 and 15 therefore show one, and play 16 leaves the saved count
    // at 1.
    for (int play = 1; play <= 16; ++play) {
        // The log only grows, so a show during this play is seen by comparing the totals before
        // and after it.
        const long before = Count(std::string("Show ") + kInterstitial);
        m.AddPlayCount();
        m.CheckPlayCount();
        Frames(3);  // closed and loaded again
        if (Count(std::string("Show ") + kInterstitial) > before) shownAt.push_back(play);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{6, 9, 12, 15}));
    EXPECT_EQ(savedKeys::adPlayCount.Get(), 1);
    EXPECT_EQ(savedKeys::adFirstAdShown.Get(), 1);
}

TEST_F(AdManagerTest, ASkippedInterstitialStillStartsTheCountAgain) {
    // Only the start-up load is left unfilled; the later load fills, as the last check shows.
    ads->ScriptLoad(kInterstitial, {.fills = false});
    AdManager& m = Make();
    EXPECT_FALSE(m.interAd->IsReady());
    // No frame runs inside this loop, so the interstitial is still unloaded when the sixth play
    // asks for it.
    for (int play = 1; play <= 6; ++play) {
        m.AddPlayCount();
        m.CheckPlayCount();
    }
    EXPECT_EQ(Count(std::string("Show ") + kInterstitial), 0);
    // The count and the flag end as they would after a shown advert, so a missed one is not
    // retried on the very next play.
    EXPECT_EQ(savedKeys::adPlayCount.Get(), 0);
    EXPECT_EQ(savedKeys::adFirstAdShown.Get(), 1);
    Frames(2);  // the request loaded the next one
    EXPECT_TRUE(m.interAd->IsReady());
}

TEST_F(AdManagerTest, ALaterManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    AdManager& first = Make();
    // The second manager is gone once the frame has run, so its reference must not be used after
    // that; the checks go through the shared instance and a search of the world.
    auto& second = world.CreateGameObject("AdManager").AddComponent<AdManager>();
    Frames();
    EXPECT_EQ(AdManager::sharedInstance.get(), &first);
    EXPECT_EQ(world.FindObjectsOfType<AdManager>().size(), 1u);
    (void)second;
    world.LoadSceneNow("Test");
    EXPECT_EQ(AdService::Shared(), &first);
    EXPECT_TRUE(first.IsRewardedAdReady());
}

// Adds a reward button with an "unavailable" label as its child, to test the component that
// switches the label.
class RewardButton : public AdManagerTest {
protected:
    RewardButton() {
        Button& b = CreateUiButton(world, "SpinAdBtn", Canvas().transform(), "GIRAR", {300, 120});
        mark = &CreateUiElement(world, "UnavailableTxt", b.transform()).gameObject();
        button = &b.gameObject();
        // Switched off before the updater is added, so the button first becomes active in Marked,
        // after the test has set up its advert manager or left it out.
        button->SetActive(false);
        updater = &button->AddComponent<AdButtonAutoUpdater>();
    }
    // Activates the button and gives it one frame to refresh. It reads the mark's own active flag,
    // so a hidden parent would not change the answer.
    bool Marked() {
        button->SetActive(true);
        Frames();
        return mark->activeSelf();
    }
    GameObject* button = nullptr;
    GameObject* mark = nullptr;
    AdButtonAutoUpdater* updater = nullptr;
};

TEST_F(RewardButton, ShowsItsMarkExactlyWhileNoRewardedAdvertIsLoaded) {
    EXPECT_TRUE(Marked());  // no advert manager
    // The fixture never assigns this field, so the updater has found the mark by itself.
    EXPECT_EQ(updater->unavailable.get(), mark);
    button->SetActive(false);
    // Loads are held before the manager starts; otherwise the frames in Make would already fill
    // the rewarded advert.
    ads->HoldLoads(true);
    AdManager& m = Make();
    EXPECT_TRUE(Marked());  // still loading
    ads->HoldLoads(false);
    Frames(2);
    EXPECT_FALSE(mark->activeSelf());  // a load that ends while it shows clears the mark at once
    m.ShowAdAndThen([] {});
    Frames();
    EXPECT_TRUE(mark->activeSelf());  // shown: none loaded until the next one is
    EXPECT_TRUE(button->activeSelf());
}

}  // namespace
