#pragma once
// The World Cup's teams as objects: one template per team of assets/worldcup.json carrying its
// TeamScriptable, and one rival template per team dressed in its kit and tuned by its difficulty.
// Both stay loaded for the whole run (a match carrier refers to the rival across the scene load).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/events/TeamCatalogue.h"
#include "game/events/TeamScriptable.h"

namespace game {

/// The flag drawn at width × (width·2/3): the stripes, then the disc.
[[nodiscard]] engine::Bitmap DrawFlag(const FlagDesign& flag, int width = 96);

/// Turns a drawn flag into the sprite the interface shows (left unset in a headless test).
using FlagSpriteMaker = std::function<engine::Sprite(const TeamDefinition&)>;

/// The teams' templates in catalogue order, made once per world (found by name when made before).
std::vector<TeamScriptable*> EnsureTeamTemplates(engine::World& world, const TeamCatalogue& catalogue,
                                                 const FlagSpriteMaker& flagSprite = {});

/// The name of the team's rival template.
[[nodiscard]] std::string TeamRivalName(std::string_view teamId);

}  // namespace game
