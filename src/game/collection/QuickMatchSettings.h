#pragma once
// The player's quick-match choice, kept between sessions as JSON under the plain quick-match key
// (savedKeys::quickMatchSettings): the rival outfit, the difficulty, goals or time, and how many.
#include <optional>
#include <string>
#include <string_view>

#include "game/match/MatchTypes.h"

namespace game {

struct QuickMatchSettings {
    std::string rivalOutfitUid;
    RivalDifficulty difficulty = RivalDifficulty::regular;  // quickButBad … random
    MatchMode mode = MatchMode::goals;
    int quantitative = 3;  // goals to win, or minutes

    static constexpr int minGoals = 1, maxGoals = 15;
    static constexpr int minMinutes = 1, maxMinutes = 5;

    /// The four members in declaration order.
    [[nodiscard]] std::string ToJson() const;
    /// Parses a record. Text that is not a JSON object, or a member of the wrong type, logs a line and
    /// gives nullopt (read as nothing saved). A difficulty or mode out of range logs and takes the
    /// default; the number is clamped to its mode's limits.
    [[nodiscard]] static std::optional<QuickMatchSettings> FromJson(std::string_view text);
};

/// The difficulties the quick match offers (quickButBad to random); the others are not chosen there.
[[nodiscard]] constexpr bool IsOfferedDifficulty(RivalDifficulty d) {
    return d >= RivalDifficulty::quickButBad && d <= RivalDifficulty::random;
}

}  // namespace game
