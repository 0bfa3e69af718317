#pragma once
// The two balances at the top of the main menu: each currency's icon over the end of a dark pill
// holding its amount. The labels start at the saved balances; the currency components find them by
// name ("NormicoinsTxt", "BrunzicoinsTxt") and keep them current.
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

struct BalanceBar {
    engine::RectTransform* root = nullptr;  // "BalanceBar"
    engine::Text* normicoins = nullptr;     // "Normicoins" › "NormicoinsTxt"
    engine::Text* brunzicoins = nullptr;    // "Brunzicoins" › "BrunzicoinsTxt"
};
BalanceBar BuildBalanceBar(engine::World& world, engine::Transform& parent);

}  // namespace game
