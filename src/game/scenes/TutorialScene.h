#pragma once
// The tutorial scene "Tutorial" (its object names in game/names/TutorialNames.h): the pitch of the
// match, the player's footballer, the ball, the tutorial rival standing its ground with the ball, the
// volume around it, the stick and the action button, and the coach's panel.
#include "engine/core/World.h"

namespace game {

/// Builds "Tutorial" into the world (the scene builder).
void BuildTutorial(engine::World& world);
/// Registers the builder under "Tutorial".
void RegisterTutorialScene(engine::World& world);

}  // namespace game
