#pragma once
// The power-up chooser "PowerUpsUI" of "Main": up to five cards of unlocked power-ups (icon, name,
// description; the picked ones ringed in green), the re-roll for normicoins, play and back. The
// PUMenuManager on "Manager" fills it; the season map opens it with ChooseAndPlay between a
// level's confirmation and the match. Names in game/names/MainNames.h.
#include "engine/core/World.h"

namespace engine {
class Button;
}

namespace game {

class PUMenuManager;

struct PowerUpChooserScreen {
    engine::GameObject* root = nullptr;  // "PowerUpsUI", hidden
    PUMenuManager* chooser = nullptr;    // on manager
    engine::Button* reroll = nullptr;
    engine::Button* play = nullptr;
    engine::Button* back = nullptr;
};
/// Builds "PowerUpsUI" under canvas (hidden) and adds the PUMenuManager to manager with every
/// power-up definition. Build it before the economy's panels, which must draw over it.
PowerUpChooserScreen BuildPowerUpChooserScreen(engine::World& world, engine::Transform& canvas,
                                               engine::GameObject& manager);

}  // namespace game
