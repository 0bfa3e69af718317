/*
 * Reads, stores, adds and shows a currency balance; the one thing it remembers between calls is
 * which damaged values were logged. Reading decrypts and parses in two separate steps, so the log
 * line can tell which one failed. Callers hold the balance themselves and pass it in to be added
 * to or shown.
 */
#include "game/collection/CoinBalance.h"

#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/save/SecurePlayerPrefs.h"

namespace game {

int32_t ReadCoinBalance(const std::string& key, std::string_view currency) {
    SecurePlayerPrefs::Init();
    if (!engine::PlayerPrefs::HasKey(key)) return 0;
    // Read as the secure store does, but say when a value is damaged: the store itself stays quiet.
    const std::string stored = engine::PlayerPrefs::GetString(key, "");
    std::string why = "it is not an encrypted text";
    std::optional<int32_t> value;
    // An empty text skips decryption and keeps the first reason; otherwise Decrypt gets `why` to
    // fill in.
    if (!stored.empty())
        if (auto text = SecurePlayerPrefs::Decrypt(stored, &why)) {
            value = SecurePlayerPrefs::ParseInt(*text);
            if (!value) why = "it is not a number";
        }
    if (value) return *value;
    // Holds just the latest damaged text of a key, so damage A, then B, then A again logs three
    // lines.
    static std::map<std::string, std::string, std::less<>> reported;  // key → the damaged value logged
    if (auto it = reported.find(key); it == reported.end() || it->second != stored) {
        reported[key] = stored;
        engine::Log::Error("The saved ", currency, " balance (", key, ") cannot be read: ", why,
                           "; it counts as 0");
    }
    return 0;
}

void StoreCoinBalance(const std::string& key, int32_t balance) { SecurePlayerPrefs::SetInt(key, balance); }

int32_t AddToBalance(int32_t balance, int64_t delta, std::string_view currency) {
    // Summed in 64 bits so that leaving the range shows: 2147483600 + 100 is 2147483700, above
    // 2147483647, and the limit is returned.
    const int64_t sum = int64_t(balance) + delta;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    if (sum < lo || sum > hi) {
        engine::Log::Error("The ", currency, " balance would leave the 32-bit range (", balance, " + ", delta,
                           "); it stops at the limit");
        return int32_t(sum < lo ? lo : hi);
    }
    return int32_t(sum);
}

void ShowCoinBalance(const std::vector<engine::Ref<engine::Text>>& labels, int32_t balance) {
    const std::string text = std::to_string(balance);  // plain digits, no grouping; "-" when negative
    for (const auto& label : labels)
        if (label && label->text != text) label->text = text;
}

}  // namespace game
