// The two currencies on a menu "Manager": spending, crediting with the guard word, the labels, and
// a damaged saved balance.
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/collection/CurrencyScreens.h"
#include "game/collection/CurrencySettings.h"
#include "game/collection/PremiumCoinsManager.h"
#include "game/collection/RegularCoinsManager.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Spends and credits two currencies and compares three results each time: the returned value, the
// saved balance and the label text. The constructor puts both managers and the panel for too few
// coins on one object and gives each currency two labels. A test then writes the balances and runs
// frames, so the managers load them before the first operation. Balances live in the preferences,
// which outlast a fixture, so they are reset before and after each test.
class Currencies : public game::testing::MenuWorldTest {
protected:
    Currencies() {
        SecurePlayerPrefs::ResetToDefaults();
        PlayerPrefs::DeleteAll();
        manager = &world.CreateGameObject("Manager");
        normi = &manager->AddComponent<RegularCoinsManager>();
        brunzi = &manager->AddComponent<PremiumCoinsManager>();
        screens = &manager->AddComponent<CurrencyScreens>();
        cantAfford = BuildCantAffordScreen(world, Canvas().transform(), *screens).root.get();
        // Two labels for each currency expose a manager that refreshes only one. Both currencies
        // reuse the names Label0 and Label1, so tests reach the labels by pointer and not by name.
        for (auto* labels : {&normiLabels, &brunziLabels})
            for (int i = 0; i < 2; ++i)
                labels->push_back(
                    &CreateUiText(world, "Label" + std::to_string(i), Canvas().transform(), "?"));
        for (Text* t : normiLabels) normi->coinsTexts.emplace_back(t);
        for (Text* t : brunziLabels) brunzi->brunzicoinsTxts.emplace_back(t);
    }
    ~Currencies() override { SecurePlayerPrefs::ResetToDefaults(); }

    // Call this before any other frames run: the managers read the keys when they start, and a
    // later write would not reach the labels by itself.
    void Start(int32_t normicoins, int32_t brunzicoins) {
        savedKeys::normicoins.Set(normicoins);
        savedKeys::brunzic.Set(brunzicoins);
        Frames();  // Start loads both balances into their labels
    }
    static std::string Shown(const std::vector<Text*>& labels) {
        // Every label of one currency shows the same text; a mismatch shows both.
        std::string first = labels.front()->text;
        // A mismatch gives a text such as "99 != 100", which equals no plain number, so the
        // caller's comparison fails and prints both values.
        for (Text* t : labels)
            if (t->text != first) return first + " != " + t->text;
        return first;
    }

    GameObject* manager = nullptr;
    RegularCoinsManager* normi = nullptr;
    PremiumCoinsManager* brunzi = nullptr;
    CurrencyScreens* screens = nullptr;
    GameObject* cantAfford = nullptr;
    std::vector<Text*> normiLabels, brunziLabels;
};

TEST_F(Currencies, StartShowsTheSavedBalancesInEveryLabel) {
    Start(250, 7);
    EXPECT_EQ(Shown(normiLabels), "250");
    EXPECT_EQ(Shown(brunziLabels), "7");
    EXPECT_EQ(normi->totalCoins, 250);
    EXPECT_EQ(brunzi->totalBrunzicoins, 7);
}

TEST_F(Currencies, SpendingExactlyTheBalanceSucceedsAndLeavesNothing) {
    Start(100, 40);
    // A price equal to the balance is allowed: 100 of 100 leaves 0.
    EXPECT_TRUE(normi->TryToSpend(100));
    EXPECT_TRUE(brunzi->TryToSpend(40));
    EXPECT_EQ(savedKeys::normicoins.Get(), 0);
    EXPECT_EQ(savedKeys::brunzic.Get(), 0);
    EXPECT_EQ(Shown(normiLabels), "0");
    EXPECT_EQ(Shown(brunziLabels), "0");
    EXPECT_FALSE(cantAfford->activeSelf());
    // Nothing left: spending nothing still succeeds, one coin more does not.
    EXPECT_TRUE(normi->TryToSpend(0));
    EXPECT_TRUE(brunzi->TryToSpend(0));
    EXPECT_FALSE(normi->TryToSpend(1));
}

TEST_F(Currencies, ShortOfCoinsNothingIsSpentAndOnlyThePremiumOpensItsPanel) {
    // One coin short of each price, 99 for 100 and 39 for 40, which fixes the limit from the other
    // side.
    Start(99, 39);
    EXPECT_FALSE(normi->TryToSpend(100));
    EXPECT_FALSE(cantAfford->activeSelf());  // each caller of normicoins shows its own message
    // This has to come after the check above, because the refused premium purchase opens the panel
    // that the check expects closed.
    EXPECT_FALSE(brunzi->TryToSpend(40));
    EXPECT_TRUE(cantAfford->activeSelf());
    EXPECT_EQ(savedKeys::normicoins.Get(), 99);
    EXPECT_EQ(savedKeys::brunzic.Get(), 39);
    EXPECT_EQ(Shown(normiLabels), "99");
    EXPECT_EQ(Shown(brunziLabels), "39");
}

TEST_F(Currencies, AWrongGuardWordChangesNeitherTheSaveNorTheLabels) {
    Start(10, 10);
    const std::string normiWord(NormicoinsGuardWord()), brunziWord(BrunzicoinsGuardWord());
    // The lengths are asserted before the first letter is changed below. They also prove that the
    // two words differ, so each can serve as a wrong word for the other currency.
    ASSERT_EQ(normiWord.size(), 8u);
    ASSERT_EQ(brunziWord.size(), 3u);
    std::string upper = normiWord;
    // Shifts a lower-case first letter to its capital, so the word differs in case alone.
    upper[0] = char(upper[0] - 'a' + 'A');
    // Empty, wrong case, one letter too long and the other currency's word: only an exact match
    // may credit, not a matching beginning.
    for (const std::string& wrong : {std::string(), upper, normiWord + "x", brunziWord}) {
        // A new capture for each word starts the error count at zero, so one error means one
        // refusal.
        LogCapture log;
        normi->AddCoins(500, wrong);
        EXPECT_TRUE(log.Contains("Key provided is not correct")) << "'" << wrong << "'";
        EXPECT_EQ(log.ErrorCount(), 1);
    }
    std::string brunziUpper = brunziWord;
    brunziUpper[0] = char(brunziUpper[0] - 'a' + 'A');
    for (const std::string& wrong : {std::string(), normiWord, brunziUpper}) {
        LogCapture log;
        brunzi->AddCoins(500, wrong);
        EXPECT_TRUE(log.Contains("Key provided is not correct")) << "'" << wrong << "'";
    }
    EXPECT_EQ(savedKeys::normicoins.Get(), 10);
    EXPECT_EQ(savedKeys::brunzic.Get(), 10);
    EXPECT_EQ(Shown(normiLabels), "10");
    EXPECT_EQ(Shown(brunziLabels), "10");

    // The same calls with the right words do credit, 10 + 500 = 510 and 10 + 5 = 15, so the word
    // alone caused the refusals.
    normi->AddCoins(500, normiWord);
    brunzi->AddCoins(5, brunziWord);
    EXPECT_EQ(savedKeys::normicoins.Get(), 510);
    EXPECT_EQ(savedKeys::brunzic.Get(), 15);
}

TEST_F(Currencies, TwoLabelsAgreeAfterEveryOperation) {
    Start(0, 0);
    const std::string word(NormicoinsGuardWord());
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* shows;
    };
    // The steps build on each other and must keep their order: 0 + 300 = 300, 300 - 120 = 180, a
    // refused 1000 leaves 180, and 180 - 230 = -50. SubtractCoins may go below zero where
    // TryToSpend refuses.
    const Step steps[] = {
        {"add", [&] { normi->AddCoins(300, word); }, "300"},
        {"spend", [&] { (void)normi->TryToSpend(120); }, "180"},
        {"refused spend", [&] { (void)normi->TryToSpend(1000); }, "180"},
        {"subtract below zero", [&] { normi->SubtractCoins(230); }, "-50"},
        {"saved elsewhere",
         [&] {
             // Writes past the manager, so 42 can reach the labels only if the update reads the
             // save again.
             savedKeys::normicoins.Set(42);
             (void)normi->UpdateNormicoins();
         },
         "42"},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(Shown(normiLabels), s.shows) << s.what;
        EXPECT_EQ(std::to_string(savedKeys::normicoins.Get()), s.shows) << s.what;
    }
}

TEST_F(Currencies, EveryOperationStartsFromTheSavedBalance) {
    Start(200, 0);
    // Another scene's manager spent meanwhile: this one must not spend coins that are gone.
    savedKeys::normicoins.Set(50);
    // The 200 loaded at the start would cover this price; the refusal shows that the saved 50 was
    // read first.
    EXPECT_FALSE(normi->TryToSpend(100));
    EXPECT_EQ(Shown(normiLabels), "50");
    // 50 + 25 = 75; adding to the stale balance would have saved 225 and brought spent coins back.
    normi->AddCoins(25, normi->coinsKey);
    EXPECT_EQ(savedKeys::normicoins.Get(), 75);
}

TEST_F(Currencies, ADamagedBalanceLogsOnceCountsAsZeroAndTheNextCreditRepairsIt) {
    SecurePlayerPrefs::Init();
    // Writing through PlayerPrefs skips the encryption, so the key exists but its text can't be
    // decrypted.
    PlayerPrefs::SetString(savedKeys::normicoins.Name(), "no es un saldo");
    PlayerPrefs::SetInt(savedKeys::brunzic.Name(), 12);  // a number where an encrypted text belongs
    LogCapture log;
    // Frames are run directly because the fixture's Start would overwrite the damage with valid
    // balances.
    Frames();
    EXPECT_EQ(Shown(normiLabels), "0");
    EXPECT_EQ(Shown(brunziLabels), "0");
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("gameData_normicoins"));
    EXPECT_TRUE(log.Contains("gameData_brunzic"));
    // The same damage is not logged at every reload.
    EXPECT_FALSE(normi->TryToSpend(1));
    EXPECT_EQ(log.ErrorCount(), 2);
    // The credit counts from zero and overwrites the damaged text, so the balance can be read
    // again.
    normi->AddCoins(100, normi->coinsKey);
    EXPECT_EQ(savedKeys::normicoins.Get(), 100);
    EXPECT_EQ(Shown(normiLabels), "100");
}

TEST_F(Currencies, ABalanceStopsAtTheThirtyTwoBitLimit) {
    Start(2'147'483'000, 0);
    LogCapture log;
    // The sum would be 2,147,484,000, which is 353 over the limit. The balance stops at the limit
    // instead of wrapping to a negative number, and one error is logged.
    normi->AddCoins(1000, normi->coinsKey);
    EXPECT_EQ(savedKeys::normicoins.Get(), 2'147'483'647);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
