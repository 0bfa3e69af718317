/*
 * Keeps the saved normicoin balance and the labels that show it. A change reads the saved balance,
 * works out the new one, stores it and then refreshes the labels, so totalCoins is just a copy of
 * the last value read or written. TryToSpend is the checked way to pay, and SubtractCoins does the
 * taking for it.
 */
#include "game/collection/RegularCoinsManager.h"

#include "engine/core/Log.h"
#include "game/collection/CoinBalance.h"
#include "game/collection/CurrencySettings.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr std::string_view kNormicoins = "normicoins";
}

RegularCoinsManager::RegularCoinsManager() : coinsKey(NormicoinsGuardWord()) {}

void RegularCoinsManager::Start() {
    SecurePlayerPrefs::Init();
    UpdateNormicoins();
}

int32_t RegularCoinsManager::UpdateNormicoins() {
    totalCoins = ReadCoinBalance(normicoinsString, kNormicoins);
    ShowCoinBalance(coinsTexts, totalCoins);
    return totalCoins;
}

void RegularCoinsManager::AddLabel(engine::Text& label) {
    // The label joins the list before the reload, so the same refresh fills it too.
    coinsTexts.emplace_back(&label);
    UpdateNormicoins();
}

void RegularCoinsManager::AddCoins(int32_t toAdd, std::string_view key) {
    if (key != coinsKey) {
        engine::Log::Error("Key provided is not correct");
        return;
    }
    UpdateNormicoins();
    totalCoins = AddToBalance(totalCoins, toAdd, kNormicoins);
    StoreCoinBalance(normicoinsString, totalCoins);
    PlayCaChing();
    ShowCoinBalance(coinsTexts, totalCoins);
}

void RegularCoinsManager::SubtractCoins(int32_t toSubtract) {
    UpdateNormicoins();
    // Widened to 64 bits before the minus sign, so negating even the lowest 32-bit value cannot
    // overflow.
    totalCoins = AddToBalance(totalCoins, -int64_t(toSubtract), kNormicoins);
    StoreCoinBalance(normicoinsString, totalCoins);
    ShowCoinBalance(coinsTexts, totalCoins);
}

bool RegularCoinsManager::TryToSpend(int quantity) {
    UpdateNormicoins();
    // A balance equal to the price is enough: 100 coins pay for 100 and leave 0.
    if (totalCoins < quantity) return false;
    SubtractCoins(quantity);
    PlayCaChing();
    return true;
}

void RegularCoinsManager::GetCoinsWithVideo() {
    AdService* ads = AdService::Shared();
    if (!ads) return;
    engine::Ref<RegularCoinsManager> self(this);
    // The callback can outlive this component, so it carries its own copies of the key and the
    // amount beside the reference. While the component exists, AddCoins is used because it also
    // updates the labels and plays the sound.
    ads->ShowAdAndThen([self, key = normicoinsString, amount = coinsPerVid] {
        if (self) {
            self->AddCoins(self->coinsPerVid, self->coinsKey);
            return;
        }
        // Its scene went while the advert played: the watched advert still pays.
        StoreCoinBalance(key, AddToBalance(ReadCoinBalance(key, kNormicoins), amount, kNormicoins));
    });
}

void RegularCoinsManager::PlayCaChing() {
    if (auto& sound = SoundManager::sharedInstance) sound->PlaySoundEffect(SoundEffect::caChing);
}

}  // namespace game
