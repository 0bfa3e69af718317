/*
 * Runs the secure store's Init and marks an object persistent, each on Awake.
 */
#include "game/save/SaveComponents.h"

#include "engine/core/GameObject.h"
#include "game/save/SecurePlayerPrefs.h"

namespace game {

void SPPInitializer::Awake() { SecurePlayerPrefs::Init(); }

void PersistentData::Awake() { gameObject().DontDestroyOnLoad(); }

}  // namespace game
