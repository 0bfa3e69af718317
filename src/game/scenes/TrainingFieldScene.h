#pragma once
// The training scene "TrainingField" (its object names in game/names/TrainingFieldNames.h): the pitch
// templates, the props groups of every training scene, the main camera, "Manager" with the frame, the
// exercises, the controls relay and the stopwatch, and the interface, wired together.
#include <string_view>

#include "engine/core/World.h"
#include "game/data/TrainingCatalogue.h"

namespace game {

void BuildTrainingField(engine::World& world);
void RegisterTrainingFieldScene(engine::World& world);

/// Leaves the carrier of the catalogue's training id (for reason) for the next load of
/// "TrainingField" (--training, tests); false with a log line when no training has that id.
bool PrepareTrainingCarrier(engine::World& world, std::string_view trainingId,
                            TrainingReason reason = TrainingReason::freeTraining);

}  // namespace game
