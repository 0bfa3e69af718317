#pragma once
// The season map's road through the modes above it: the power-up chooser between a match level's
// confirmation and its match, the trainings a training level starts, their results back to the map,
// and the energy a training needs. The season map only knows the calls; the scene connects them here.
#include "engine/core/GameObject.h"

namespace game {

class StoryModeManager;

/// Connects season's calls to the chooser, the training starter and the energy on manager ("Main"'s
/// "Manager"), and adds the two small adapters the training starter looks up there.
void ConnectSeasonRoad(engine::GameObject& manager, StoryModeManager& season);

}  // namespace game
