#pragma once
// What both currencies do with a balance: read it from the secure store (a damaged value logs a line
// and reads as 0), store it, add without overflowing, and show it in labels as plain digits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

/// The saved balance under the secure key; 0 when missing. A value that cannot be read logs an error
/// line (once per damaged value) naming `currency`, and reads as 0; it stays in the store until the
/// balance is next written.
[[nodiscard]] int32_t ReadCoinBalance(const std::string& key, std::string_view currency);
void StoreCoinBalance(const std::string& key, int32_t balance);
/// balance + delta, held to the 32-bit range (a line is logged when it had to be held).
[[nodiscard]] int32_t AddToBalance(int32_t balance, int64_t delta, std::string_view currency);
/// Writes the balance into every label still alive.
void ShowCoinBalance(const std::vector<engine::Ref<engine::Text>>& labels, int32_t balance);

}  // namespace game
