#pragma once
// The World Cup panel "WCUI" on "Canvas": the team choice (a button per team, the footballer in the
// chosen kit as a preview), the qualifying list and progress, the group, the knock-out bracket and the
// end; and WorldCupManager on "Manager" wired to it, to the navigation and to the post-match hand-over.
#include "engine/core/World.h"

namespace game {

class UIManager;
class WorldCupManager;
struct MenuStage;

/// Builds the panel hidden under canvas and adds the manager (with the teams' templates) to manager.
WorldCupManager& AddWorldCup(engine::World& world, engine::GameObject& manager, engine::Transform& canvas,
                             UIManager& navigation, const MenuStage& stage);

}  // namespace game
