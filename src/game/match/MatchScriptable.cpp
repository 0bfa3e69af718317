/*
 * Turns an authored match definition into two plain records, and creates the object that carries a
 * copy of it across a scene load. ToSettings and Extras only read the definition, so either can be
 * asked for in any order.
 */
#include "game/match/MatchScriptable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/KeepThisObject.h"
#include "engine/core/World.h"
#include "game/names/Scenes.h"

namespace game {

MatchSettings MatchScriptable::ToSettings() const {
    using Limits = MatchSettingsLimits;
    MatchSettings s;
    s.matchType = matchType;
    s.storyID = storyId;
    s.isTimed = timedMatch;
    // Out-of-range values are pulled to the nearest limit, not refused: 0 seconds becomes 1, and
    // 5000 becomes 3600.
    s.durationInSeconds = std::clamp(secondsLeft, 1, Limits::maxDuration);
    s.goalsToWin = std::clamp(goalsToWin, 1, Limits::maxGoals);
    s.playerStartGoals = std::clamp(playerStartGoals, 0, Limits::maxGoals);
    s.rivalStartGoals = std::clamp(aiStartGoals, 0, Limits::maxGoals);
    s.rival = rival;
    s.rivals = rivals;
    s.goalsPerRival = std::clamp(goalsPerRival, 0, Limits::maxGoals);
    s.aiPowerUpController = aiPowerUpController;
    return s;
}

MatchExtras MatchScriptable::Extras() const {
    MatchExtras e{localFlag, visitingFlag, fixedWinner};
    // tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(e.fixedWinner.begin(), e.fixedWinner.end(), e.fixedWinner.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return e;
}

MatchScriptable& CreateMatchCarrier(engine::World& world, const MatchScriptable& def) {
    // One carrier at a time: a second start before the load replaces the first definition.
    if (auto* earlier = world.Find(names::carriers::matchScriptable)) world.Destroy(*earlier);
    engine::GameObject& carrier = world.CreateGameObject(std::string(names::carriers::matchScriptable));
    auto& copy = carrier.AddComponent<MatchScriptable>(def);
    carrier.AddComponent<engine::KeepThisObject>();
    return copy;
}

}  // namespace game
