// The power-up chooser in the real "Main", driven through its buttons as a person would: the offer
// of the unlocked power-ups, the limit of three picks, the keys written at play, the re-roll paid in
// normicoins or offered for an advert.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiEffects.h"
#include "game/match/MatchServices.h"
#include "game/match/PowerUpKeys.h"
#include "game/powerups/PUMenuManager.h"
#include "game/scenes/GameScenes.h"

namespace game::test {
namespace {

// The balance only moves when a spend succeeds, so a test can read the price from it: a re-roll
// that takes 150 down to 50 cost 100, and a refused one leaves 99 at 99.
class Coins : public CoinSpender {
public:
    int balance = 0;
    bool TryToSpend(int quantity) override {
        if (balance < quantity) return false;
        balance -= quantity;
        return true;
    }
};

class PowerUpChooser : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        // The offer is built from saved keys, so they are cleared before the scene loads; the test
        // with nothing unlocked depends on this.
        engine::PlayerPrefs::DeleteAll();
        // A fixed seed keeps the drawn orders repeatable from run to run.
        engine::Random::Seed(3);
        (void)engine::TweenSystem::Of(world);
        RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        world.Step(1.0 / 60.0);
        chooser = world.FindObjectOfType<PUMenuManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use chooser
        // without checking it again.
        ASSERT_NE(chooser, nullptr);
        chooser->normicoins = &coins;
    }
    // Adds to what is already unlocked and locks nothing. The cards on show stay as they are until
    // the next Open() or LoadPowerUps().
    void Unlock(std::initializer_list<PowerUp> list) {
        for (PowerUp p : list) savedKeys::PowerUpUnlocked(p).Set(1);
    }
    // The callback counts plays instead of starting a match, so a test can tell one call from two.
    void Open() {
        chooser->ChooseAndPlay([this] { ++played; });
        world.Step(1.0 / 60.0);
    }
    /// The offered power-ups' ids, in the holder's order.
    std::vector<std::string> Offer() const {
        std::vector<std::string> out;
        // Cuts the seven characters of "Option_": "Option_giantGoal" gives "giantGoal". A shorter
        // name would make substr throw.
        for (engine::Button* b : chooser->OfferedButtons()) out.push_back(b->gameObject().name.substr(7));
        return out;
    }
    // The assertion leaves only this helper, so after a missed click the test carries on and its
    // later checks fail too.
    void Click(const std::string& name) {
        ASSERT_TRUE(driver.Click(name)) << name;
        world.Step(1.0 / 60.0);
    }
    // The option must be in the current offer, as neither the object nor its outline is checked
    // for null.
    engine::Color Ring(const std::string& option) {
        return world.Find(option)->GetComponent<engine::Outline>()->effectColor;
    }

    engine::World world;
    engine::UiDriver driver{world};
    PUMenuManager* chooser = nullptr;
    Coins coins;
    int played = 0;
};

TEST_F(PowerUpChooser, OffersEveryUnlockedPowerUpUpToFiveInARandomOrderAndClearsOldPicks) {
    Unlock({PowerUp::hyperSpeed, PowerUp::wallBlock, PowerUp::giantGoal});
    savedKeys::PowerUpUsable(PowerUp::wallBlock).Set(1);  // left from an earlier choice
    Open();
    EXPECT_TRUE(world.Find("PowerUpsUI")->activeInHierarchy());
    EXPECT_EQ(savedKeys::PowerUpUsable(PowerUp::wallBlock).Get(), 0);
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 12; ++i) {
        chooser->LoadPowerUps();
        world.Step(1.0 / 60.0);
        std::vector<std::string> offer = Offer();
        // Stored before the sort below; afterwards every draw would look the same and the set
        // would never grow past one.
        orders.insert(offer);
        std::sort(offer.begin(), offer.end());
        EXPECT_EQ(offer, (std::vector<std::string>{"giantGoal", "hyperSpeed", "wallBlock"}));
    }
    EXPECT_GT(orders.size(), 1u) << "the order is drawn";
    // Every power-up unlocked, fewer shown: distinct ones.
    Unlock({PowerUp::freezeRival, PowerUp::ballTeleport});
    // Five are unlocked by now, so a limit of three forces the chooser to leave some out.
    chooser->maxPowerUpsToShow = 3;
    chooser->LoadPowerUps();
    world.Step(1.0 / 60.0);
    const std::vector<std::string> three = Offer();
    EXPECT_EQ(three.size(), 3u);
    // A set drops repeats, so a card offered twice would make this two or fewer.
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);
    // Each card shows its definition's icon, name and description.
    for (const std::string& id : three) {
        const engine::Transform& card = world.Find("Option_" + id)->transform();
        EXPECT_FALSE(card.Find("Name")->gameObject().GetComponent<engine::Text>()->text.empty()) << id;
        EXPECT_FALSE(card.Find("Desc")->gameObject().GetComponent<engine::Text>()->text.empty()) << id;
        EXPECT_TRUE(card.Find("Icon")->gameObject().GetComponent<engine::Image>()->sprite.IsSet()) << id;
    }
}

TEST_F(PowerUpChooser, AFourthPickIsRefusedAReplacedPickKeepsThePassedCheckAndPlayWritesTheKeys) {
    Unlock({PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::ballTeleport, PowerUp::wallBlock,
            PowerUp::giantGoal});
    Open();
    ASSERT_EQ(Offer().size(), 5u);
    // giantGoal is clicked last, when three picks are already held, so it is the one refused.
    for (const char* id : {"hyperSpeed", "freezeRival", "wallBlock", "giantGoal"})
        Click(std::string("Option_") + id);
    EXPECT_EQ(chooser->Picks(),
              (std::vector<PowerUp>{PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::wallBlock}));
    EXPECT_EQ(Ring("Option_giantGoal"), chooser->unselectedColor) << "the fourth is refused";
    EXPECT_EQ(Ring("Option_wallBlock"), chooser->selectedColor);
    // Unpick one and take another: three again, the replaced one gone.
    Click("Option_freezeRival");
    EXPECT_EQ(Ring("Option_freezeRival"), chooser->unselectedColor);
    Click("Option_giantGoal");
    // Picks keep the order they were made in: without freezeRival the list is hyperSpeed,
    // wallBlock, and giantGoal joins at the end.
    EXPECT_EQ(chooser->Picks(),
              (std::vector<PowerUp>{PowerUp::hyperSpeed, PowerUp::wallBlock, PowerUp::giantGoal}));
    EXPECT_EQ(played, 0);
    Click("PowerUpsContinueBtn");
    EXPECT_EQ(played, 1);
    // The panel counts as closed whether Find returns null or an inactive object.
    EXPECT_FALSE(world.Find("PowerUpsUI") && world.Find("PowerUpsUI")->activeInHierarchy());
    for (PowerUp p : {PowerUp::hyperSpeed, PowerUp::wallBlock, PowerUp::giantGoal})
        EXPECT_EQ(savedKeys::PowerUpUsable(p).Get(), 1) << ToName(p);
    // One was picked and then dropped, the other never picked; neither may be left marked usable.
    for (PowerUp p : {PowerUp::freezeRival, PowerUp::ballTeleport})
        EXPECT_EQ(savedKeys::PowerUpUsable(p).Get(), 0) << ToName(p);
    // A second opening holds one play listener, not two, and starts from no pick.
    Open();
    EXPECT_EQ(savedKeys::PowerUpUsable(PowerUp::hyperSpeed).Get(), 0);
    Click("PowerUpsContinueBtn");
    // One more call takes the count from 1 to 2; a listener left over from the first opening would
    // make it 3.
    EXPECT_EQ(played, 2);
}

TEST_F(PowerUpChooser, WithNothingUnlockedItSaysHowToGetThem) {
    Open();
    EXPECT_TRUE(Offer().empty());
    EXPECT_NE(world.Find("NoPowerUpsMsg"), nullptr);
    Click("PowerUpsContinueBtn");
    EXPECT_EQ(played, 1) << "the match still starts";
}

TEST_F(PowerUpChooser, AReRollIsPaidInNormicoinsOrOfferedForAnAdvertKeepingTheOfferTillThen) {
    Unlock({PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::ballTeleport, PowerUp::wallBlock,
            PowerUp::giantGoal});
    chooser->maxPowerUpsToShow = 2;
    Open();
    // The two cards on offer are drawn at random, so the name is read from the offer instead of
    // being fixed.
    Click("Option_" + Offer()[0]);
    // These are the buttons themselves, so the comparison after the refused re-roll also fails if
    // the same cards were rebuilt.
    const std::vector<engine::Button*> before = chooser->OfferedButtons();
    // One coin short of the 100 that the paid re-roll below takes.
    coins.balance = 99;
    Click("RerollBtn");
    EXPECT_EQ(coins.balance, 99);
    EXPECT_TRUE(world.Find("CompleteWithAdUI")->activeInHierarchy()) << "short of coins: the advert offer";
    EXPECT_EQ(chooser->OfferedButtons(), before);
    EXPECT_EQ(chooser->Picks().size(), 1u);
    world.Find("CompleteWithAdUI")->SetActive(false);
    coins.balance = 150;
    Click("RerollBtn");
    EXPECT_EQ(coins.balance, 50);
    EXPECT_TRUE(chooser->Picks().empty()) << "a new offer clears the picks";
    // Only the size is checked, since a fresh draw of two from five may bring back the same pair.
    EXPECT_EQ(Offer().size(), 2u);
}

}  // namespace
}  // namespace game::test
