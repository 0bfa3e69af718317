#pragma once
// The season map's pictures, painted in code once per process: the landscape under the level
// buttons (meadows, a sandy path winding through every level, trees, ponds, a stadium at the top),
// the level tokens and the stars.
#include <memory>
#include <span>

#include "engine/core/MathUtil.h"
#include "engine/ui/UiTypes.h"
#include "game/match/PowerUpTypes.h"

namespace game {

/// Canvas units per landscape pixel: the picture is painted small and drawn stretched.
inline constexpr float kLandscapeScale = 4.f;

/// The landscape of a map of `size` canvas units whose path passes the level centres (canvas units,
/// origin at the map's top-left, y down), in order.
[[nodiscard]] engine::Sprite SeasonLandscape(engine::Vec2 size, std::span<const engine::Vec2> levelCentres);

enum class MapToken { locked, blue, training };
[[nodiscard]] engine::Sprite MapTokenSprite(MapToken token);
/// A filled star, or its empty slot.
[[nodiscard]] engine::Sprite MapStarSprite(bool isFilled);
/// The badge over a cleared training level: 1, 2 or 3 stars in a row.
[[nodiscard]] engine::Sprite MapStarsBadge(int stars);

/// A power-up's picture on the result screens: a disc of its colour with its sign.
[[nodiscard]] engine::Sprite PowerUpPicture(PowerUp powerUp);

}  // namespace game
