#pragma once
// Brunzicoins, the premium currency, spent in the shop and on a story's reward pass. The one writer
// of its secure key; AddCoins is the one entry through which the balance grows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class AffordScreens;

class PremiumCoinsManager : public engine::Component {
    MM_COMPONENT(PremiumCoinsManager)
public:
    engine::Ref<engine::GameObject> cantAffordUI;  // not used: the panel opens through `ui`
    std::vector<engine::Ref<engine::Text>> brunzicoinsTxts;
    int32_t totalBrunzicoins = 0;
    std::string brunzicoinsPref = "gameData_brunzic";
    std::string addCoinsKey;  // the build's guard word (CurrencySettings.h)
    /// What opens the can't-afford panel (tests); null: the one on the same object, found when needed.
    AffordScreens* ui = nullptr;

    PremiumCoinsManager();

    void UpdateBrunzicoins();
    /// Credits toAdd when key is the guard word; otherwise logs "Key provided is not correct" and
    /// changes nothing.
    void AddCoins(int32_t toAdd, std::string_view key);
    void SubtractCoins(int32_t toSubtract);
    /// Spends quantity when the balance holds it (true); otherwise opens the can't-afford panel.
    bool TryToSpend(int32_t quantity);

    /// Adds a label and shows the balance in it at once.
    void AddLabel(engine::Text& label);

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
