#pragma once
// The 3D side of "TrainingField": the pitch templates the frame copies under "FieldHolder", and one
// props group per training scene of assets/trainings.json under "ScenesHolder" ("TrainingScene-" +
// id, inactive until a training shows it), each built by its exercise's builder.
#include <vector>

#include "engine/core/World.h"
#include "game/data/TrainingCatalogue.h"

namespace game {

struct TrainingPitches {
    engine::GameObject* holder = nullptr;  // "FieldTemplates", inactive
    std::vector<engine::GameObject*>
        pitches;  // in TrainingCatalogue::kPitches' order; the first is the default
};
/// The pitch templates: ground ("Ground", its top at y = 0), the walls round it, and the stadium.
TrainingPitches BuildTrainingPitches(engine::World& world);

/// "ScenesHolder" with every props group of the catalogue, each inactive.
engine::GameObject& BuildScenesHolder(engine::World& world, const TrainingCatalogue& catalogue);
/// One props group under holder (made inactive first, so nothing in it wakes before it is shown).
engine::GameObject& BuildPropsGroup(engine::World& world, engine::Transform& holder,
                                    const TrainingSceneDefinition& scene);

/// The main camera ("Main Camera", tagged "MainCamera") with the match's follow, aimed at the centre.
engine::GameObject& BuildTrainingCamera(engine::World& world);

}  // namespace game
