#pragma once
// The 3D side of the menu scene: a plain stand-in for the menu room until the authored room
// arrives (a warm room with a rug and a small goal), and the menu footballer.
#include "engine/core/World.h"

namespace game {

/// The room, its camera ("Main Camera", tagged "MainCamera") and its light; the floor is at y = −1.77.
void BuildMenuRoomStandIn(engine::World& world);
/// The player's footballer "MenuPlayer" in the base kit, standing at position turned to yaw degrees.
engine::GameObject& BuildMenuFootballer(engine::World& world, const engine::Vec3& position, float yaw);

}  // namespace game
