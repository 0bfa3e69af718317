#pragma once
// The build's guard words of the two currencies (generated from build settings).
#include <string_view>

namespace game {

/// The word RegularCoinsManager::AddCoins requires: 8 lower-case letters.
[[nodiscard]] std::string_view NormicoinsGuardWord();
/// The word PremiumCoinsManager::AddCoins requires: 3 lower-case letters.
[[nodiscard]] std::string_view BrunzicoinsGuardWord();

}  // namespace game
