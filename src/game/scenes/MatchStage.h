#pragma once
// The 3D side of the match presentation (kept apart from the interface code): camera lenses and
// framing, the main camera's follow, and the strength bar.
#include "engine/core/World.h"

namespace game {

class BallController;
class CamerasManager;

/// Lenses, draw order and start framing of the five cameras; the follow on the main camera.
void SetUpMatchCameras(engine::World& world, CamerasManager& cams, engine::GameObject* ballObj,
                       BallController* ball);
/// The strength bar (hidden) and its fill, whose x scale 0..1 shows the charge; returns the fill.
engine::Transform& BuildStrengthBar(engine::World& world);

}  // namespace game
