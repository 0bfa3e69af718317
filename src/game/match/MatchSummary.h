#pragma once
// The outcome of a match, left on an object named "MatchSummary" that survives the return to "Main".
#include <string>

#include "engine/core/Component.h"
#include "game/match/MatchTypes.h"

namespace game {

class MatchSummary : public engine::Component {
    MM_COMPONENT(MatchSummary)
public:
    MatchType matchType = MatchType::undefined;
    MatchResult result = MatchResult::playerWon;
    std::string storyId;
    std::string winner;  // "player", "ai", "tie" or "abandon"
    int playerGoals = 0;
    int rivalGoals = 0;

    /// Fills result and winner from a finished match's score.
    void SetFinalScore(int player, int rival);
    /// An abandoned match: 0-3, rivalWon, "abandon", whatever the score was.
    void SetAbandoned();
    /// The six fields as one JSON object, in declaration order, enumerations as integers.
    [[nodiscard]] std::string ToJson() const;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
