#pragma once
// Props of the power-ups, each with its own colour so an effect reads at a glance: the ice block put
// on a frozen footballer (with its child "SmokeEffect", a particle effect of cold mist the match
// stops, gives a duration and plays again), the blocking wall placed in front of a goal, the streak a
// footballer wears during a speed burst, the flash where a teleported ball appears, the sparkle of a
// goal growing (the goal visuals scale with their goal) and the ice sheet of the slippery pitch.
#include <memory>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace game {

/// Template "IceCube": a translucent block sized for a footballer of that height, with "SmokeEffect".
engine::GameObject& BuildIceBlockTemplate(engine::World& world, float footballerHeight = 2.f);
/// Template "WallBlock": a brick wall of that size (x thickness, y height, z width), standing on y = 0.
engine::GameObject& BuildBlockingWallTemplate(engine::World& world,
                                              const engine::Vec3& size = {0.6f, 1.6f, 6.4f});

/// Template "SpeedAura": an orange streak behind the footballer and sparks at its feet (a child of
/// the footballer's root, which stands footballerHeight / 2 above the grass).
engine::GameObject& BuildSpeedAuraTemplate(engine::World& world, float footballerHeight = 3.f);
/// Template "TeleportFlash": a violet burst and ring rising from the grass where the ball appears.
engine::GameObject& BuildTeleportFlashTemplate(engine::World& world);
/// Template "GiantGoalFlash": a golden shower over a goal mouth as the goal grows.
engine::GameObject& BuildGiantGoalFlashTemplate(engine::World& world);
/// A translucent sheet of ice with cracks and glints, size (x, z) in world units, its top at y = 0.02
/// of the object it is put on (give that object an unscaled world transform).
void AddIceSheetLook(engine::GameObject& onto, const engine::Vec2& size);

/// The power-up's icon by id (the interface's icons), for buttons and panels; null for an unknown id.
[[nodiscard]] std::shared_ptr<engine::Texture> PowerUpIconTexture(std::string_view id, int size = 128);

/// The effect's colour, by power-up id (and "slipperyMoveRival"): white for an unknown id.
[[nodiscard]] engine::Vec4 PowerUpColor(std::string_view id);

}  // namespace game
