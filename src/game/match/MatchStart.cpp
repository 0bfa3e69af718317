/*
 * Hands a match description to the playfield scene, either as saved JSON or as a carrier object;
 * both overloads put it in place before asking for the load.
 */
#include "game/match/MatchStart.h"

#include "engine/core/World.h"
#include "game/match/MatchScriptable.h"
#include "game/match/MatchSettings.h"
#include "game/names/Scenes.h"
#include "game/save/SavedKeys.h"

namespace game {

void StartMatch(engine::World& world, const MatchSettings& settings) {
    savedKeys::matchSettings.Set(settings.ToJson());
    world.LoadScene(std::string(names::scenes::playfield));
}

void StartMatch(engine::World& world, const MatchScriptable& definition) {
    CreateMatchCarrier(world, definition);
    world.LoadScene(std::string(names::scenes::playfield));
}

}  // namespace game
