/*
 * Records how a match ended and writes it as JSON. SetFinalScore and SetAbandoned each overwrite
 * score, winner and result together, so the last call decides and the fields agree.
 */
#include "game/match/MatchSummary.h"

#include "engine/core/Json.h"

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

// matchType and storyId are left as they were, so the record still tells which match was given up.
void MatchSummary::SetAbandoned() {
    winner = "abandon";
    playerGoals = 0;
    rivalGoals = 3;
    result = MatchResult::rivalWon;
}

std::string MatchSummary::ToJson() const {
    engine::Json j;
    j["matchType"] = int(matchType);
    j["result"] = int(result);
    j["storyId"] = storyId;
    j["winner"] = winner;
    j["playerGoals"] = playerGoals;
    j["rivalGoals"] = rivalGoals;
    return engine::DumpJson(j);  // a story id of invalid UTF-8 is replaced, never thrown
}

}  // namespace game
