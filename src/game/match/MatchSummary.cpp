#include "game/match/MatchSummary.h"

#include <nlohmann/json.hpp>

namespace game {

void MatchSummary::SetFinalScore(int player, int rival) {
    playerGoals = player;
    rivalGoals = rival;
    if (player > rival) {
        result = MatchResult::playerWon;
        winner = "player";
    } else if (player < rival) {
        result = MatchResult::rivalWon;
        winner = "ai";
    } else {
        result = MatchResult::tie;
        winner = "tie";
    }
}

void MatchSummary::SetAbandoned() {
    winner = "abandon";
    playerGoals = 0;
    rivalGoals = 3;
    result = MatchResult::rivalWon;
}

std::string MatchSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["matchType"] = int(matchType);
    j["result"] = int(result);
    j["storyId"] = storyId;
    j["winner"] = winner;
    j["playerGoals"] = playerGoals;
    j["rivalGoals"] = rivalGoals;
    return j.dump();
}

}  // namespace game
