#pragma once
// An authored match definition, carried into "Playfield" on an object named "MatchScriptable".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/match/AIPowerUpController.h"
#include "game/match/MatchSettings.h"
#include "game/match/MatchTypes.h"

namespace game {

/// What a definition says beyond a match description: the World Cup flags and the fixed winner.
struct MatchExtras {
    std::string localFlag, visitingFlag;  // sprite names
    std::string fixedWinner;              // lower-cased; empty: nobody
};

class MatchScriptable : public engine::Component {
    MM_COMPONENT(MatchScriptable)
public:
    MatchType matchType = MatchType::undefined;
    std::string storyId;
    bool timedMatch = false;
    int secondsLeft = 10;
    int goalsToWin = 5;
    int playerStartGoals = 0;
    int aiStartGoals = 0;
    std::string fixedWinner;                              // "ai" or empty
    engine::Ref<engine::GameObject> rival;                // rival footballer template
    std::vector<engine::Ref<engine::GameObject>> rivals;  // rival footballer templates
    int goalsPerRival = 0;
    engine::Ref<AIPowerUpController> aiPowerUpController;  // on a template
    std::string localFlag;                                 // sprite names (World Cup)
    std::string visitingFlag;

    /// The definition as a match description, its numbers held to the ranges a JSON description is
    /// held to. A definition has no outfit, tuning or difficulty of its own: those stay none, and the
    /// match takes outfit and tuning from the rival template.
    [[nodiscard]] MatchSettings ToSettings() const;
    [[nodiscard]] MatchExtras Extras() const;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

/// Creates the carrier object "MatchScriptable" (kept across the scene load) holding a copy of def.
MatchScriptable& CreateMatchCarrier(engine::World& world, const MatchScriptable& def);

}  // namespace game
