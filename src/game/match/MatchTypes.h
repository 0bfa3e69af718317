#pragma once
// Enumerations of the match, stored and exchanged as their integer values, and the fixed result texts.
#include <string_view>

namespace game {

enum class MatchType { undefined = 0, quickMatch = 1, storyMatch = 2, worldCup = 3, storyModeMatch = 4 };
enum class MatchMode { goals = 0, time = 1 };
enum class MatchResult { playerWon = 0, rivalWon = 1, tie = 2 };
enum class RivalDifficulty {
    none = 0,
    custom = 1,
    quickButBad = 2,
    bad = 3,
    regular = 4,
    slowButGreat = 5,
    goat = 6,
    random = 7
};
/// The goal the ball went into: left is the player's own goal ("PlayerGoal"), right the rival's.
enum class GoalSide { left = 0, right = 1, none = 2 };
enum class PlayerType { local = 0, rival = 1 };

struct GlobalStrings {
    static constexpr std::string_view tie = "EMPATE";
    static constexpr std::string_view youWon = "VICTORIA";
    static constexpr std::string_view youWonEmphasized = "¡VICTORIA!";
    static constexpr std::string_view youLost = "PERDISTE";
};

struct GlobalCodes {
    static constexpr int abandonCode = -1;
};

/// The result text of the match screens.
[[nodiscard]] constexpr std::string_view ResultText(MatchResult r) {
    switch (r) {
        case MatchResult::playerWon:
            return GlobalStrings::youWon;
        case MatchResult::rivalWon:
            return GlobalStrings::youLost;
        case MatchResult::tie:
            return GlobalStrings::tie;
    }
    return GlobalStrings::tie;
}

}  // namespace game
