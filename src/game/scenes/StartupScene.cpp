// The start-up scene: every object here but StatsManager and the store's initialiser survives into
// the scenes that follow.
#include "engine/core/GameObject.h"
#include "engine/core/KeepThisObject.h"
#include "game/names/StartupNames.h"
#include "game/names/Tags.h"
#include "game/save/SaveComponents.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/StatsManager.h"

namespace game {

void BuildStartupScene(engine::World& world, bool isTutorialReady) {
    world.CreateGameObject(std::string(names::startup::sppInitializer)).AddComponent<SPPInitializer>();

    auto& sound =
        world.CreateGameObject(std::string(names::startup::soundManager)).AddComponent<SoundManager>();
    sound.LoadDefaultClips();

    (void)AdManager::EnsureShared(world);
    // A stand-in until the internet time exists: the object its callers look up.
    world.CreateGameObject(std::string(names::startup::internetTimeManager))
        .AddComponent<engine::KeepThisObject>();

    engine::GameObject& cross = world.CreateGameObject(std::string(names::startup::crossManager));
    cross.tag = names::tags::crossManager;
    cross.AddComponent<PersistentData>();

    // Last, so the services above exist when the first scene is chosen.
    world.CreateGameObject(std::string(names::startup::statsManager))
        .AddComponent<StatsManager>()
        .isTutorialReady = isTutorialReady;
}

}  // namespace game
