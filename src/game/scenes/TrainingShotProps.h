#pragma once
// The props groups of the shooting and passing trainings in "TrainingField": under a group
// "TrainingScene-" + sceneId, its own footballer and ball, the goal's nets and sensor at +x (the pitch
// draws the goal), the areas with their side markers, and, per exercise, the long sides and the time
// bar, the receiver and the defenders (names in game/names/TrainingPropsNames.h).
#include "engine/core/World.h"
#include "game/data/TrainingCatalogue.h"

namespace game {

/// Builds the actors of a longShot, movingLongshot, passing or defendedLongshot scene under group.
void BuildShotProps(engine::World& world, engine::Transform& group, const TrainingSceneDefinition& scene);

}  // namespace game
