#pragma once
// The 3D side of the menu scene: the menu room with its light, the menu camera and the player's
// footballer standing on the room's stage.
#include "engine/core/World.h"

namespace game {

/// The room centred on the footballer "MenuPlayer" at position, turned to yaw degrees, and the camera
/// ("Main Camera", tagged "MainCamera") framing it on the right of the screen, leaving the left to the
/// interface. Returns the footballer.
engine::GameObject& BuildMenuStage(engine::World& world, const engine::Vec3& position, float yaw);

}  // namespace game
