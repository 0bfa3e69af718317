/*
 * Keeps the player's energy and drink stock in saved values and runs the screen that shows them.
 * When energy reaches 0, a recharge moment is saved and a notification is sent for it;
 * CheckRecharge later compares that moment with the clock and refills. Nothing refills by itself,
 * so code that needs the current state calls CheckRecharge first. Drinks cut the wait short
 * through WakeUpWithDrink, whose animation ends by rebuilding the menu with LoadEnergyMenu.
 */
#include "game/story/EnergyManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/animations/MoveFromTo.h"
#include "game/names/Interface.h"
#include "game/save/SavedKeys.h"
#include "game/services/GeneralNotificationManager.h"

namespace game {

namespace {

constexpr std::string_view kNone = "none";
constexpr float kRiseHeight = 15.f;  // world y the sleeping figure floats up to
constexpr float kRiseSeconds = 5.f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// The secure store keeps only ASCII (anything else reads back as "?"); a locale that writes its dates
// with other characters (its own digits, say) gets the invariant form, which the reader tries next.
std::string StorableDate(const platform::DeviceClock& clock, platform::TimePoint moment) {
    std::string text = clock.FormatGeneral(moment);
    // Must be unsigned: where char is signed, bytes from 0x80 up are negative and the test would
    // miss them.
    for (unsigned char c : text)
        if (c >= 0x80) return clock.FormatInvariant(moment);
    return text;
}

}  // namespace

// [SECTION] energy

platform::DeviceClock& EnergyManager::Clock() {
    // The default clock is created on first use, so one set beforehand stays in place.
    if (!clock) clock = platform::DefaultDeviceClock();
    return *clock;
}

GeneralNotificationManager* EnergyManager::Notifications() {
    if (!notifications && HasOwner()) notifications = gameObject().GetComponent<GeneralNotificationManager>();
    return notifications.get();
}

int32_t EnergyManager::GetEnergy() const { return savedKeys::PlayerEnergy(defaultEnergy).Get(); }

// Goes through the recharge check after each change, so a drop to 0 starts the wait at once.
void EnergyManager::SetEnergy(int32_t ene) {
    savedKeys::PlayerEnergy(defaultEnergy).Set(ene);
    CheckToRecharge();
}

// The recharge check comes first, so that a wait already over counts before the amounts are
// compared.
bool EnergyManager::CheckEnergy(int32_t amount) {
    (void)CheckRecharge();
    return GetEnergy() >= amount;
}

void EnergyManager::ConsumeEnergy(int32_t amount) {
    const int32_t energy = GetEnergy();
    // Stops at 0: using 5 with 3 left gives 0, not -2.
    SetEnergy(energy < amount ? 0 : energy - amount);
}

void EnergyManager::ConsumeAllEnergy() {
    ConsumeEnergy(GetEnergy());
    CheckToRecharge();
}

// The second test matters: without it, each call at 0 energy would push the recharge moment
// further back.
void EnergyManager::CheckToRecharge() {
    if (GetEnergy() <= 0 && !IsRechargeSet()) RechargeEnergyIn(minutesToRecharge);
}

bool EnergyManager::IsRechargeSet() const { return savedKeys::dateToRecharge.Get() != kNone; }

// Saves a point in time rather than a remaining duration, so the wait goes on while the game is
// closed. The notification gets the same moment.
void EnergyManager::RechargeEnergyIn(int32_t minutes) {
    const platform::TimePoint moment = Clock().Now() + std::chrono::minutes(minutes);
    savedKeys::dateToRecharge.Set(StorableDate(Clock(), moment));
    if (auto* n = Notifications())
        n->SendNotification(NotificationData::rechargeTitle, NotificationData::rechargeDesc, moment);
}

// Returns the minutes left, 0 when the wait has just ended and energy was refilled, or -1 when no
// readable moment was stored. It also changes state: it can refill, clear the moment or start a
// new wait.
double EnergyManager::CheckRecharge() {
    const std::string stored = savedKeys::dateToRecharge.Get();
    if (stored == kNone) {
        CheckToRecharge();
        return -1.0;
    }
    const std::optional<platform::TimePoint> moment = Clock().ParseGeneral(stored);
    if (!moment) {
        // Left in place, a damaged moment would keep the footballer asleep for good.
        engine::Log::Error("energy: unreadable recharge moment \"", stored, "\", counted as none");
        savedKeys::dateToRecharge.Set(std::string(kNone));
        CheckToRecharge();
        return -1.0;
    }
    // Minutes as a fraction, so 90 s left gives 1.5 and the last partial minute still counts as
    // waiting.
    const auto remaining = std::chrono::duration<double, std::ratio<60>>(*moment - Clock().Now());
    if (remaining.count() > 0.0) return remaining.count();
    RechargeFully();
    return 0.0;
}

void EnergyManager::RechargeFully() {
    // The moment is cleared first: SetEnergy's recharge check must not see the old one.
    savedKeys::dateToRecharge.Set(std::string(kNone));
    SetEnergy(defaultEnergy);
}

// [SECTION] drinks

int32_t EnergyManager::GetDrinkStock() const { return PlainInt{drinkStockString, drinkStartingStock}.Get(); }

// Takes negative amounts as well and sets no lower bound; TryToUse makes sure there is enough
// before it subtracts. The labels are refreshed here, so callers need not do it.
int32_t EnergyManager::AddDrinkStock(int32_t toAdd) {
    const int32_t stock = GetDrinkStock() + toAdd;
    PlainInt{drinkStockString, drinkStartingStock}.Set(stock);
    UpdateDrinkStock();
    return stock;
}

int32_t EnergyManager::SubtractDrinkStock(int32_t toSubtract) { return AddDrinkStock(-toSubtract); }

// All or nothing: with too few drinks the stock is left untouched.
bool EnergyManager::TryToUse(int32_t toUse) {
    if (GetDrinkStock() < toUse) return false;
    SubtractDrinkStock(toUse);
    return true;
}

void EnergyManager::UpdateDrinkStock() {
    const std::string stock = std::to_string(GetDrinkStock());
    for (auto& label : drinkStockTxts)
        if (label) label->text = stock;
}

void EnergyManager::WakeUpWithDrink(int32_t drinks) {
    // The animation takes several seconds; a second press during it would otherwise get as far as
    // spending more drinks.
    if (wakingUp) return;
    // Nothing pending means nothing to wake: the drinks stay in the stock.
    if (CheckRecharge() < 0.0) return;
    if (!TryToUse(drinks)) {
        SetActive(noEnergyDrinksUI, true);
        return;
    }
    // Energy is saved before the animation starts, so closing the game halfway does not lose what
    // the drinks paid for.
    RechargeFully();
    PlayWakeUpAnim();
    if (setWakeUpHintUsed)
        setWakeUpHintUsed();
    else
        savedKeys::UiStats(savedKeys::UiStat::wakeUpBtn).Set(1);
}

void EnergyManager::PlayWakeUpAnim() {
    if (!HasOwner()) return;
    StartRoutine(WakeUpAnim());
}

// Waits and tween run on real time, so a changed time scale does not affect them. The timer is
// stopped first, and wakingUp stays set until the awake figure has finished its move.
engine::Routine EnergyManager::WakeUpAnim() {
    wakingUp = true;
    timerActive = false;
    SetActive(titleTxt.get(), false);
    SetActive(timerTxt.get(), false);
    SetActive(wakeUpBtn.get(), false);
    SetActive(waitBtn.get(), false);
    engine::Vec3 rest{0.f};
    if (sleepingPlayer) {
        rest = sleepingPlayer->transform().position();
        engine::Tween::MoveY(sleepingPlayer->transform(), kRiseHeight, kRiseSeconds).SetUnscaled();
    }
    co_await engine::WaitRealSeconds{kRiseSeconds};
    float awakeDuration = 0.f;
    if (sleepingPlayer) {
        // The tween must end before the position is put back, or it could move the figure again.
        // The figure is then ready at its old place for the next sleep.
        engine::Tween::CancelAll(*sleepingPlayer);
        sleepingPlayer->SetActive(false);
        sleepingPlayer->transform().SetPosition(rest);
    }
    if (awakePlayer) {
        awakePlayer->SetActive(true);
        if (auto* move = awakePlayer->GetComponent<MoveFromTo>()) awakeDuration = move->GetTotalDuration();
    }
    co_await engine::WaitRealSeconds{awakeDuration};
    wakingUp = false;
    LoadEnergyMenu();
}

// [SECTION] screen

void EnergyManager::LoadTimer() {
    const double minutes = CheckRecharge();
    if (minutes > 0.0) {
        // From minutes to seconds: 1.5 becomes 90.
        internalTimer = minutes * 60.0;
        timerActive = true;
        ShowTimer();
    }
}

void EnergyManager::LoadEnergyMenu() {
    LoadTimer();
    // Asked again after LoadTimer, because that call may itself have refilled the energy or
    // started a wait. Both 0 and -1 count as rested here.
    const bool rested = CheckRecharge() <= 0.0;
    if (titleTxt) titleTxt->text = rested ? energyAvailableTxt : noEnergyTxt;
    SetActive(timerTxt.get(), !rested);
    SetActive(sleepingPlayer, !rested);
    SetActive(wakeUpBtn.get(), !rested);
    SetActive(awakePlayer, rested);
    // One button serves both states; its label says whether it plays or waits.
    if (waitBtn)
        if (auto* label = waitBtn->transform().Find(names::ui::label))
            if (auto* text = label->gameObject().GetComponent<engine::Text>())
                text->text = rested ? playTxt : waitTxt;
    SetActive(titleTxt.get(), true);
    SetActive(waitBtn.get(), true);
    SetActive(noEnergyDrinksUI, false);
    SetActive(mainLight, false);
    SetActive(mainPlayer, false);
    SetActive(room, true);
    UpdateDrinkStock();
}

void EnergyManager::CloseEnergyMenu() {
    SetActive(mainLight, true);
    SetActive(mainPlayer, true);
    SetActive(room, false);
}

// 3725 s gives 01:02:05. Negative spans show 00:00:00, and whole days are dropped from the hours.
std::string EnergyManager::FormatCountdown(std::chrono::seconds span) {
    const long long total = std::max<long long>(0, span.count());
    char out[32];
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60, total % 60);
    return out;
}

void EnergyManager::ShowTimer() {
    // Rounded down to whole seconds, so 59.9 shows as 59.
    ts = std::chrono::seconds(static_cast<long long>(std::floor(std::max(0.0, internalTimer))));
    if (timerTxt) timerTxt->text = FormatCountdown(ts);
}

void EnergyManager::ExecuteAfter(std::function<void()> action, float delay) {
    if (HasOwner()) StartRoutine(After(std::move(action), delay));
}

// Takes the action by value, so it lives in the routine until the delay is over.
engine::Routine EnergyManager::After(std::function<void()> action, float delay) {
    co_await engine::WaitRealSeconds{delay};
    if (action) action();
}

void EnergyManager::Start() { UpdateDrinkStock(); }

// The countdown is for display. At 0 it asks CheckRecharge, which decides by the clock and the
// saved moment whether to refill.
void EnergyManager::Update() {
    if (!timerActive) return;
    internalTimer -= engine::Time::deltaTime();
    if (internalTimer <= 0.0) {
        internalTimer = 0.0;
        timerActive = false;
        ShowTimer();
        (void)CheckRecharge();
        return;
    }
    ShowTimer();
}

}  // namespace game
