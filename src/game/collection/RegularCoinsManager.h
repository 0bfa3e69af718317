#pragma once
// Normicoins, the regular currency: earned in play and with adverts, spent on restarts and re-rolls.
// The one writer of its secure key; every operation reloads the saved balance first, so managers in
// different scenes never disagree for long.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/MatchServices.h"

namespace game {

class RegularCoinsManager : public engine::Component, public CoinSpender {
    MM_COMPONENT(RegularCoinsManager)
public:
    std::string normicoinsString = "gameData_normicoins";
    std::string coinsKey;  // the build's guard word (CurrencySettings.h)
    int coinsPerVid = 100;
    std::vector<engine::Ref<engine::Text>> coinsTexts;  // every label that shows the balance
    int32_t totalCoins = 0;

    RegularCoinsManager();

    /// Reloads the balance into totalCoins and every label; returns it.
    int32_t UpdateNormicoins();
    /// Credits toAdd when key is the guard word; otherwise logs "Key provided is not correct" and
    /// changes nothing.
    void AddCoins(int32_t toAdd, std::string_view key);
    /// No check against going below zero.
    void SubtractCoins(int32_t toSubtract);
    /// Spends quantity when the balance holds it (true); otherwise changes and shows nothing.
    bool TryToSpend(int quantity) override;
    /// Shows a rewarded advert and credits coinsPerVid once it was watched to the end; nothing
    /// without an advert manager.
    void GetCoinsWithVideo();

    /// Adds a label and shows the balance in it at once.
    void AddLabel(engine::Text& label);

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void PlayCaChing();
};

}  // namespace game
