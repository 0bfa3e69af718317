// The footballer's energy on a hand-set clock: spending it, the recharge moment and its notification,
// the lazy refill, the countdown, the drinks and the wake-up, and damaged saved moments.
#include <chrono>
#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "game/animations/MoveFromTo.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/services/GeneralNotificationManager.h"
#include "game/story/EnergyManager.h"
#include "game/support/MenuTestWorld.h"
#include "platform/ScriptedNotificationService.h"

using namespace engine;
using namespace game;
using namespace std::chrono_literals;

namespace {

// 14 March 2024, 10:00:00 in Madrid (UTC+1).
const platform::TimePoint kStart = std::chrono::sys_days{std::chrono::year{2024} / 3 / 14} + 9h;

// Energy, drinks and the recharge moment live in the saved preferences, which outlast a manager.
// Time has two sources: the hand-set clock decides when a recharge is due, while Run moves frames
// and with them the on-screen countdown and animations. Advancing one does not advance the other.
class Energy : public game::testing::MenuWorldTest {
protected:
    Energy() {
        // The order matters: saved values are cleared before a manager can read them, and the
        // screen is built before Make because Make copies its pointers, which would otherwise
        // still be null.
        SecurePlayerPrefs::ResetToDefaults();
        PlayerPrefs::DeleteAll();
        BuildScreen();
        energy = &Make();
    }
    // The secure preferences are shared by the whole process, so their defaults are put back for
    // whichever test runs next.
    ~Energy() override { SecurePlayerPrefs::ResetToDefaults(); }

    /// A manager object as "Main" has it: the notification components and the energy.
    EnergyManager& Make() {
        // Can be called again to act as a restart of the game: the new manager shares the screen,
        // clock, notification service and saved values, but holds no state from the earlier one.
        GameObject& manager = world.CreateGameObject("Manager");
        auto& android = manager.AddComponent<AndroidNotificationManager>();
        android.service = service;
        manager.AddComponent<IOSNotificationManager>();
        manager.AddComponent<GeneralNotificationManager>();
        auto& e = manager.AddComponent<EnergyManager>();
        e.clock = clock;
        e.titleTxt = title;
        e.timerTxt = timer;
        e.wakeUpBtn = wakeUp;
        e.waitBtn = wait;
        e.sleepingPlayer = sleeping;
        e.awakePlayer = awake;
        e.noEnergyDrinksUI = noDrinks;
        e.drinkStockTxts = {stock};
        e.mainLight = &world.CreateGameObject("MainLight");
        e.mainPlayer = &world.CreateGameObject("MainPlayer");
        e.room = &world.CreateGameObject("Room");
        // Runs one frame once every field is set, so the start-up code finds its references in
        // place.
        Frames(1);
        return e;
    }
    void BuildScreen() {
        Transform& root = Canvas().transform();
        title = &CreateUiText(world, "Title", root, "");
        timer = &CreateUiText(world, "Timer", root, "");
        stock = &CreateUiText(world, "Stock", root, "");
        wakeUp = &CreateUiButton(world, "WakeUpBtn", root, "DESPERTAR");
        wait = &CreateUiButton(world, "WaitBtn", root, "?");
        sleeping = &world.CreateGameObject("SleepingPlayer");
        // The wake-up test measures against this y of 2: the figure rises above it and is later
        // put back exactly there.
        sleeping->transform().SetPosition({1.f, 2.f, 3.f});
        awake = &world.CreateGameObject("AwakePlayer");
        auto& move = awake->AddComponent<MoveFromTo>();
        // One second for the awake figure's move, which is the last stretch of the wake-up test.
        move.duration = 1.f;
        awake->SetActive(false);
        noDrinks = &world.CreateGameObject("NoEnergyDrinksUI");
        noDrinks->SetActive(false);
    }
    [[nodiscard]] std::string WaitLabel() const {
        return wait->transform().Find("Text")->gameObject().GetComponent<Text>()->text;
    }
    // Empty when the saved text cannot be read as a date, so tests assert it before using the
    // value.
    [[nodiscard]] std::optional<platform::TimePoint> StoredMoment() const {
        return clock->ParseGeneral(savedKeys::dateToRecharge.Get());
    }
    void Empty() {
        // The ASSERT only leaves this helper, not the calling test; the test goes on, with the
        // failure recorded.
        energy->ConsumeAllEnergy();
        ASSERT_EQ(energy->GetEnergy(), 0);
    }

    // Declared before the service because the service's initialiser uses it, and members are
    // initialised in declaration order. Both are ready before the constructor body calls Make.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(kStart);
    std::shared_ptr<platform::ScriptedNotificationService> service =
        std::make_shared<platform::ScriptedNotificationService>(clock);
    EnergyManager* energy = nullptr;
    Text *title = nullptr, *timer = nullptr, *stock = nullptr;
    Button *wakeUp = nullptr, *wait = nullptr;
    GameObject *sleeping = nullptr, *awake = nullptr, *noDrinks = nullptr;
};

TEST_F(Energy, AFreshInstallationIsRestedWithOneDrink) {
    EXPECT_EQ(energy->GetEnergy(), 5);
    EXPECT_FALSE(energy->IsRechargeSet());
    EXPECT_EQ(energy->GetDrinkStock(), 1);
    EXPECT_EQ(stock->text, "1");
    EXPECT_TRUE(energy->CheckEnergy(1));
    // CheckRecharge has three kinds of result: -1 when no recharge was pending, 0 when the moment
    // has come and the energy was refilled, and otherwise the minutes left.
    EXPECT_EQ(energy->CheckRecharge(), -1.0);

    energy->LoadEnergyMenu();
    EXPECT_EQ(title->text, "ESTÁS LISTO PARA JUGAR");
    EXPECT_EQ(WaitLabel(), "JUGAR");
    EXPECT_TRUE(awake->activeSelf());
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_FALSE(timer->gameObject().activeSelf());
    EXPECT_FALSE(wakeUp->gameObject().activeSelf());
    // The menu swaps the main figure for the room; closing it has to swap them back, or the main
    // screen would stay empty.
    EXPECT_FALSE(energy->mainPlayer->activeSelf());
    EXPECT_TRUE(energy->room->activeSelf());
    energy->CloseEnergyMenu();
    EXPECT_TRUE(energy->mainPlayer->activeSelf());
    EXPECT_FALSE(energy->room->activeSelf());
}

// Saved moment and notification must agree: both are one hour after the clock's time, here kStart
// plus 60 minutes. The exact hour can be compared because the hand-set clock stands still.
TEST_F(Energy, TheEndOfAMatchPutsTheFootballerToSleepForAnHourAndSchedulesTheWakeUp) {
    Empty();
    ASSERT_TRUE(StoredMoment());
    EXPECT_EQ(*StoredMoment(), kStart + 60min);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    const auto& sent = service->Scheduled()[0];
    EXPECT_EQ(sent.notification.title, "¡Tu jugador se ha despertado!");
    EXPECT_EQ(sent.notification.text, "¡Estás listo para ganar más partidos!");
    EXPECT_EQ(sent.notification.fireTime, kStart + 60min);
    EXPECT_EQ(sent.channelId, "push_id");
    EXPECT_FALSE(energy->CheckEnergy(1));

    energy->LoadEnergyMenu();
    EXPECT_EQ(title->text, "ESTÁS DESCANSANDO...");
    EXPECT_EQ(WaitLabel(), "ESPERAR");
    EXPECT_EQ(timer->text, "01:00:00");
    EXPECT_TRUE(sleeping->activeSelf());
    EXPECT_FALSE(awake->activeSelf());
    EXPECT_TRUE(wakeUp->gameObject().activeSelf());
    Run(1.5);
    // After 1.5 seconds of frames 3598.5 are left, and the fraction is dropped: 3598 seconds is 59
    // minutes 58.
    EXPECT_EQ(timer->text, "00:59:58");
}

// Energy stops at zero: 2 minus 3 gives 0, not -1. Reaching 0 is what starts the recharge, so 5
// minus 1 and 3 minus 0 start none.
TEST_F(Energy, ConsumingMoreThanIsLeftEmptiesAndStartsTheRecharge) {
    struct Case {
        int32_t before, amount, after;
        bool recharges;
    };
    for (const Case c :
         {Case{5, 1, 4, false}, Case{2, 3, 0, true}, Case{1, 1, 0, true}, Case{3, 0, 3, false}}) {
        SCOPED_TRACE(::testing::Message() << c.before << " - " << c.amount);
        // The case before may have left a recharge pending, which would make the next
        // IsRechargeSet true for the wrong reason.
        savedKeys::dateToRecharge.Set("none");
        // Written straight to the saved value without telling the manager, which works because it
        // reads the energy from there.
        savedKeys::PlayerEnergy().Set(c.before);
        energy->ConsumeEnergy(c.amount);
        EXPECT_EQ(energy->GetEnergy(), c.after);
        EXPECT_EQ(energy->IsRechargeSet(), c.recharges);
    }
}

TEST_F(Energy, TheRechargeLandsAtExactlyItsMoment) {
    Empty();
    clock->Set(kStart + 60min - 1s);
    // One second before the moment is a sixtieth of a minute, about 0.0167, and nothing is
    // refilled yet.
    EXPECT_NEAR(energy->CheckRecharge(), 1.0 / 60.0, 1e-9);
    EXPECT_EQ(energy->GetEnergy(), 0);
    clock->Set(kStart + 60min);
    // The moment itself already counts as reached. The refill happens inside this call, which also
    // clears the saved moment.
    EXPECT_EQ(energy->CheckRecharge(), 0.0);
    EXPECT_EQ(energy->GetEnergy(), 5);
    EXPECT_FALSE(energy->IsRechargeSet());
    // Refilled and rested: no new recharge starts.
    EXPECT_EQ(energy->CheckRecharge(), -1.0);
}

TEST_F(Energy, AMomentPassedWhileTheGameWasClosedRefillsAtTheNextCheck) {
    Empty();
    // Takes the first manager out of play, so that the refill is the work of the second one alone.
    energy->gameObject().SetActive(false);
    clock->Advance(3h);
    EnergyManager& later = Make();
    EXPECT_TRUE(later.CheckEnergy(1));
    EXPECT_EQ(later.GetEnergy(), 5);
    EXPECT_EQ(savedKeys::dateToRecharge.Get(), "none");
}

TEST_F(Energy, TheCountdownStopsAtZeroAndRefills) {
    Empty();
    energy->LoadEnergyMenu();
    clock->Advance(60min);
    // Both sources of time are moved: the clock to the recharge moment, so the refill is due, and
    // the countdown down to half a second, so one second of frames is enough to end it.
    energy->internalTimer = 0.5;
    Run(1.0);
    EXPECT_FALSE(energy->timerActive);
    EXPECT_EQ(energy->internalTimer, 0.0);
    EXPECT_EQ(timer->text, "00:00:00");
    EXPECT_EQ(energy->GetEnergy(), 5);
}

TEST_F(Energy, ADrinkWakesTheFootballerAndTheScreenReloadsRested) {
    Empty();
    energy->LoadEnergyMenu();
    energy->WakeUpWithDrink(1);
    EXPECT_EQ(energy->GetDrinkStock(), 0);
    EXPECT_EQ(stock->text, "0");
    EXPECT_EQ(energy->GetEnergy(), 5);
    EXPECT_FALSE(energy->IsRechargeSet());
    EXPECT_EQ(savedKeys::UiStats(savedKeys::UiStat::wakeUpBtn).Get(), 1);
    // Title and wait button stay hidden during the wake-up and come back with the reload.
    EXPECT_FALSE(title->gameObject().activeSelf());
    EXPECT_FALSE(wait->gameObject().activeSelf());
    // The drink does not withdraw the wake-up notification.
    EXPECT_TRUE(service->IsScheduled(service->Scheduled()[0].id));

    Run(2.5);
    EXPECT_GT(sleeping->transform().position().y, 2.f);
    EXPECT_TRUE(sleeping->activeSelf());
    Run(2.6);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_EQ(sleeping->transform().position().y, 2.f);
    EXPECT_TRUE(awake->activeSelf());
    EXPECT_TRUE(energy->IsWakingUp());
    Run(1.1);
    EXPECT_FALSE(energy->IsWakingUp());
    EXPECT_EQ(title->text, "ESTÁS LISTO PARA JUGAR");
    EXPECT_TRUE(title->gameObject().activeSelf());
    EXPECT_EQ(WaitLabel(), "JUGAR");
}

TEST_F(Energy, TooFewDrinksShowTheirPanelAndChangeNothing) {
    Empty();
    // Takes away the one drink of a fresh installation, leaving a stock of 0.
    energy->AddDrinkStock(-1);
    energy->WakeUpWithDrink(1);
    EXPECT_TRUE(noDrinks->activeSelf());
    EXPECT_EQ(energy->GetEnergy(), 0);
    EXPECT_TRUE(energy->IsRechargeSet());
    EXPECT_EQ(energy->GetDrinkStock(), 0);
    EXPECT_FALSE(energy->IsWakingUp());
}

// A full-energy player has nothing to recharge, so the request is dropped before the stock is
// considered: no drink is lost and the panel for missing drinks stays hidden.
TEST_F(Energy, ADrinkWithNoRechargePendingIsNotTaken) {
    energy->WakeUpWithDrink(1);
    EXPECT_EQ(energy->GetDrinkStock(), 1);
    EXPECT_FALSE(noDrinks->activeSelf());
    EXPECT_FALSE(energy->IsWakingUp());
}

TEST_F(Energy, TheDrinkStockAddsAndRefusesWhatIsNotThere) {
    EXPECT_EQ(energy->AddDrinkStock(3), 4);
    EXPECT_EQ(stock->text, "4");
    // All or nothing: asking for 5 out of 4 is refused and the stock stays at 4, not 0.
    EXPECT_FALSE(energy->TryToUse(5));
    EXPECT_EQ(energy->GetDrinkStock(), 4);
    EXPECT_TRUE(energy->TryToUse(4));
    // Reads the raw saved key to pin its name, since renaming it would lose the stock of existing
    // players. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("gameData_consumables_energyDrink_stock", -1), 0);
}

// Besides plain garbage and empty text, the samples cover a day that does not exist, a time
// without seconds and a valid date with text after it. All must be refused whole rather than read
// in part.
TEST_F(Energy, AnUnreadableMomentCountsAsNone) {
    for (const char* damaged :
         {"garbage", "", "31/02/2024 10:00:00", "14/3/24 10:00", "14/3/24 10:00:00 extra"}) {
        SCOPED_TRACE(damaged);
        // Rested: the damaged moment is dropped.
        savedKeys::PlayerEnergy().Set(3);
        savedKeys::dateToRecharge.Set(damaged);
        EXPECT_EQ(energy->CheckRecharge(), -1.0);
        EXPECT_EQ(savedKeys::dateToRecharge.Get(), "none");
        // Still 3: a damaged moment is not taken for one that has passed, which would have
        // refilled to 5.
        EXPECT_EQ(energy->GetEnergy(), 3);
        // Asleep: a readable recharge starts from now instead of never ending.
        savedKeys::PlayerEnergy().Set(0);
        savedKeys::dateToRecharge.Set(damaged);
        // Returns -1 because no readable recharge was pending when it was called, yet it leaves a
        // new moment one hour ahead.
        EXPECT_EQ(energy->CheckRecharge(), -1.0);
        ASSERT_TRUE(StoredMoment());
        EXPECT_EQ(*StoredMoment(), kStart + 60min);
    }
}

TEST_F(Energy, AMomentWrittenInTheInvariantFormReadsInAnyLocale) {
    savedKeys::PlayerEnergy().Set(0);
    savedKeys::dateToRecharge.Set(clock->FormatInvariant(kStart + 20min));
    // The moment lies ahead, so the call reports 20 minutes and refills nothing, although the
    // energy is 0.
    EXPECT_NEAR(energy->CheckRecharge(), 20.0, 1e-9);
}

TEST_F(Energy, TheCountdownShowsHoursMinutesAndSeconds) {
    EXPECT_EQ(EnergyManager::FormatCountdown(3600s), "01:00:00");
    EXPECT_EQ(EnergyManager::FormatCountdown(59min + 58s), "00:59:58");
    // Time already overdue shows as zero, never as a negative countdown.
    EXPECT_EQ(EnergyManager::FormatCountdown(-5s), "00:00:00");
}

}  // namespace
