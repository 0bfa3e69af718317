#pragma once
// The power-ups' pieces of the match: on the display, the column of usable power-up buttons, the
// duration panel of the player's running effect, the strip where a used power-up's name shows, the
// rival's running effects under the scoreboard and the templates those are copied from; on the
// pitch, the props (ice block, wall, speed streak, flashes, the ice sheet of "Field" › "Ice"). The
// scene adds them and PowerUpInGameManager with one call. Names in game/names/PlayfieldNames.h.
#include <vector>

#include "engine/core/World.h"

namespace game {

class PowerUpInGameManager;
class PowerUpScriptable;
struct Pitch;

struct PowerUpPanel {
    engine::Transform* holder = nullptr;  // "PowerUpHolder", a column on the right
    engine::GameObject* durationPanel = nullptr;
    engine::Transform* effectsPanel = nullptr;
    engine::Transform* rivalEffects = nullptr;
    engine::GameObject* buttonTemplate = nullptr;  // under the hidden "PowerUpTemplates"
    engine::GameObject* textTemplate = nullptr;
    engine::GameObject* rivalEffectTemplate = nullptr;
};
/// The power-up pieces under the play panel "MatchUI".
PowerUpPanel BuildPowerUpPanel(engine::World& world, engine::Transform& matchUI);

/// The power-up templates with their icons, made once per world.
std::vector<PowerUpScriptable*> EnsurePowerUpDefinitions(engine::World& world);

/// Builds the panel and the props, adds PowerUpInGameManager to manager and wires it.
PowerUpInGameManager& AddMatchPowerUps(engine::World& world, engine::GameObject& manager,
                                       engine::Transform& matchUI, const Pitch& pitch);

}  // namespace game
