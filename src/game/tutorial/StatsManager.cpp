#include "game/tutorial/StatsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/save/SavedKeys.h"

namespace game {

const char* StatsManager::FirstSceneName() const {
    if (!isTutorialReady || savedKeys::statsPlayedBefore.Get() != 0) return "Main";
    if (!gameObject().world().HasScene("Tutorial")) {
        engine::Log::Error("start-up: the tutorial scene is missing; going on to the menus");
        return "Main";
    }
    return "Tutorial";
}

void StatsManager::Awake() { gameObject().world().LoadScene(FirstSceneName()); }

}  // namespace game
