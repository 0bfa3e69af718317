/*
 * Chooses the scene to enter as soon as its component wakes, from a ready flag and a saved mark.
 */
#include "game/tutorial/StatsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/names/Scenes.h"
#include "game/save/SavedKeys.h"

namespace game {

std::string_view StatsManager::FirstSceneName() const {
    if (!isTutorialReady || savedKeys::statsPlayedBefore.Get() != 0) return names::scenes::main;
    // Reached only on a first launch with the tutorial ready; if the scene is absent, the menus
    // open instead.
    if (!gameObject().world().HasScene(std::string(names::scenes::tutorial))) {
        engine::Log::Error("start-up: the tutorial scene is missing; going on to the menus");
        return names::scenes::main;
    }
    return names::scenes::tutorial;
}

void StatsManager::Awake() { gameObject().world().LoadScene(std::string(FirstSceneName())); }

}  // namespace game
