#pragma once
// Plain stand-ins for the menu room and the player's footballer, until the authored looks arrive:
// a warm room with a rug and a goal, and a footballer of simple solids in the default kit.
#include "engine/core/World.h"

namespace game {

/// The room, its camera ("Main Camera", tagged "MainCamera") and its light; the floor is at y = −1.77.
void BuildMenuRoomStandIn(engine::World& world);
/// The footballer "MenuPlayer" standing on the floor at the origin of its own transform.
engine::GameObject& BuildMenuFootballerStandIn(engine::World& world);

}  // namespace game
