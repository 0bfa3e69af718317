#include "game/match/MatchScriptable.h"

#include "engine/core/KeepThisObject.h"
#include "engine/core/World.h"
#include "game/names/Scenes.h"

namespace game {

MatchScriptable& CreateMatchCarrier(engine::World& world, const MatchScriptable& def) {
    engine::GameObject& carrier = world.CreateGameObject(std::string(names::carriers::matchScriptable));
    auto& copy = carrier.AddComponent<MatchScriptable>(def);
    carrier.AddComponent<engine::KeepThisObject>();
    return copy;
}

}  // namespace game
