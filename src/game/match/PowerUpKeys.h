#pragma once
// The power-up keys of the saved-key catalogue, taking the enumeration: the catalogue itself knows the
// power-ups only by their member names, so the save sits below the match.
#include "game/match/PowerUpTypes.h"
#include "game/save/SavedKeys.h"

namespace game::savedKeys {

[[nodiscard]] inline PlainFlag PowerUpUnlocked(PowerUp powerUp) { return PowerUpUnlocked(ToName(powerUp)); }
[[nodiscard]] inline PlainFlag PowerUpUsable(PowerUp powerUp) { return PowerUpUsable(ToName(powerUp)); }

}  // namespace game::savedKeys
