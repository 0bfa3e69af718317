/*
 * Keeps a coin balance in a saved preference and mirrors it in totalBrunzicoins and the registered
 * labels. A change reads the stored balance first, works out the new one, then stores and shows
 * it, so an old value in the member is not written back. TryToSpend checks the funds;
 * SubtractCoins makes no such check itself.
 */
#include "game/collection/PremiumCoinsManager.h"

#include "engine/core/Log.h"
#include "game/collection/CoinBalance.h"
#include "game/collection/CurrencyScreens.h"
#include "game/collection/CurrencySettings.h"
#include "game/match/MatchServices.h"
#include "game/save/SecurePlayerPrefs.h"

namespace game {

namespace {
constexpr std::string_view kBrunzicoins = "brunzicoins";
}

PremiumCoinsManager::PremiumCoinsManager() : addCoinsKey(BrunzicoinsGuardWord()) {}

void PremiumCoinsManager::Start() {
    // The preferences are set up before the first balance is read.
    SecurePlayerPrefs::Init();
    UpdateBrunzicoins();
}

void PremiumCoinsManager::UpdateBrunzicoins() {
    totalBrunzicoins = ReadCoinBalance(brunzicoinsPref, kBrunzicoins);
    ShowCoinBalance(brunzicoinsTxts, totalBrunzicoins);
}

void PremiumCoinsManager::AddLabel(engine::Text& label) {
    brunzicoinsTxts.emplace_back(&label);
    UpdateBrunzicoins();
}

void PremiumCoinsManager::AddCoins(int32_t toAdd, std::string_view key) {
    if (key != addCoinsKey) {
        engine::Log::Error("Key provided is not correct");
        return;
    }
    UpdateBrunzicoins();
    totalBrunzicoins = AddToBalance(totalBrunzicoins, toAdd, kBrunzicoins);
    StoreCoinBalance(brunzicoinsPref, totalBrunzicoins);
    ShowCoinBalance(brunzicoinsTxts, totalBrunzicoins);
}

void PremiumCoinsManager::SubtractCoins(int32_t toSubtract) {
    UpdateBrunzicoins();
    // Widened before the sign is turned, because -(-2147483648) does not fit in 32 bits.
    totalBrunzicoins = AddToBalance(totalBrunzicoins, -int64_t(toSubtract), kBrunzicoins);
    StoreCoinBalance(brunzicoinsPref, totalBrunzicoins);
    ShowCoinBalance(brunzicoinsTxts, totalBrunzicoins);
}

bool PremiumCoinsManager::TryToSpend(int32_t quantity) {
    UpdateBrunzicoins();
    // A balance equal to the price is enough: 50 coins pay for 50, 49 do not.
    if (totalBrunzicoins < quantity) {
        // Looked up each time, so it never outlives the screens it names.
        AffordScreens* screens = ui ? ui : GetService<AffordScreens>(gameObject());
        if (screens) screens->OpenCantAffordUI();
        return false;
    }
    SubtractCoins(quantity);
    return true;
}

}  // namespace game
