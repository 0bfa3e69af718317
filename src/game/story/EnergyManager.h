#pragma once
// The footballer's energy. A season-map level starts only while at least one unit is left; the end of
// every season-map match empties it, and an empty footballer sleeps until a recharge moment on the
// device's clock (minutesToRecharge after it ran out), announced by a local notification. Energy
// drinks wake it at once. The energy screen shows the sleeping or awake footballer, a countdown and
// the wake-up button.
//
// Energy is only refilled lazily, by CheckRecharge: whenever energy is checked or the screen or the
// countdown looks at it. The recharge moment is saved as text in the locale's general form; a stored
// moment that cannot be read counts as none (logged), and is never left to block the energy.
//
// Sits on "Main" › "Manager" beside UIManager and GeneralNotificationManager; menus reach it through
// UIManager::modes (loadEnergyMenu, closeEnergyMenu).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/DeviceClock.h"

namespace game {

class GeneralNotificationManager;

class EnergyManager : public engine::Component {
    MM_COMPONENT(EnergyManager)
public:
    int32_t defaultEnergy = 5;       // a rested footballer's energy, and the value before any is stored
    int32_t minutesToRecharge = 60;  // from running out to the full recharge
    engine::Ref<engine::GameObject> mainLight, mainPlayer, room;  // switched as the screen opens/closes
    engine::Ref<engine::GameObject> sleepingPlayer;
    engine::Ref<engine::GameObject> awakePlayer;  // carries a MoveFromTo, played when it is shown
    engine::Ref<engine::Text> timerTxt, titleTxt;
    engine::Ref<engine::Button> wakeUpBtn, waitBtn;  // waitBtn's child "Text" is its label
    engine::Ref<engine::GameObject> noEnergyDrinksUI;
    std::string playTxt = "JUGAR";
    std::string waitTxt = "ESPERAR";
    std::string noEnergyTxt = "ESTÁS DESCANSANDO...";
    std::string energyAvailableTxt = "ESTÁS LISTO PARA JUGAR";
    bool timerActive = false;
    double internalTimer = 0.0;  // seconds left on the countdown
    std::chrono::seconds ts{0};  // the countdown as shown
    int32_t drinkStartingStock = 1;
    std::string drinkStockString = "gameData_consumables_energyDrink_stock";
    std::vector<engine::Ref<engine::Text>> drinkStockTxts;  // every label that shows the drink stock
    int32_t drinksPerWakeUp = 1;                            // what the wake-up button spends
    engine::Ref<GeneralNotificationManager> notifications;  // on the same object, found when first needed
    /// The device's clock and locale; the default one when null.
    std::shared_ptr<platform::DeviceClock> clock;
    /// Marks the wake-up button's first-time hint as used (the first-time hints' SetUsed(wakeUpBtn));
    /// when empty, the hint's saved flag is set directly.
    std::function<void()> setWakeUpHintUsed;

    // [SECTION] energy
    [[nodiscard]] int32_t GetEnergy() const;
    /// Writes the energy, then CheckToRecharge.
    void SetEnergy(int32_t ene);
    /// CheckRecharge, then whether at least amount is left. The season map and trainings ask for 1.
    [[nodiscard]] bool CheckEnergy(int32_t amount);
    /// Energy - amount, or 0 when less is left.
    void ConsumeEnergy(int32_t amount);
    /// Empties the energy and starts the recharge (the end of every season-map match).
    void ConsumeAllEnergy();
    /// Starts the recharge when energy is 0 or less and none is pending.
    void CheckToRecharge();
    /// A recharge moment is stored (readable or not).
    [[nodiscard]] bool IsRechargeSet() const;
    /// Stores now + minutes as the recharge moment and schedules the wake-up notification for it.
    void RechargeEnergyIn(int32_t minutes);
    /// Minutes until the recharge (> 0); 0 when it was due and the energy was just refilled; -1 when
    /// none is pending (an unreadable stored moment counts as none).
    [[nodiscard]] double CheckRecharge();
    /// Full energy and no recharge pending.
    void RechargeFully();

    // [SECTION] drinks
    [[nodiscard]] int32_t GetDrinkStock() const;
    /// Returns the new stock (the shop's purchase).
    int32_t AddDrinkStock(int32_t toAdd);
    int32_t SubtractDrinkStock(int32_t toSubtract);
    /// False and no change when fewer than toUse are owned; else takes them.
    bool TryToUse(int32_t toUse);
    /// Writes the stock into every label of drinkStockTxts.
    void UpdateDrinkStock();
    /// The wake-up button: only while a recharge is pending, takes the drinks (or shows
    /// noEnergyDrinksUI when too few are owned), refills and plays the wake-up.
    void WakeUpWithDrink(int32_t drinks);
    void PlayWakeUpAnim();

    // [SECTION] screen
    void LoadEnergyMenu();
    void CloseEnergyMenu();
    void LoadTimer();
    /// The countdown's label text: "hh:mm:ss" of a non-negative span.
    [[nodiscard]] static std::string FormatCountdown(std::chrono::seconds span);
    /// Runs action after delay seconds of real time (unaffected by the time scale).
    void ExecuteAfter(std::function<void()> action, float delay);
    /// The wake-up routine is running.
    [[nodiscard]] bool IsWakingUp() const { return wakingUp; }

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    platform::DeviceClock& Clock();
    GeneralNotificationManager* Notifications();
    void ShowTimer();
    engine::Routine WakeUpAnim();
    engine::Routine After(std::function<void()> action, float delay);
    bool wakingUp = false;
};

}  // namespace game
