#pragma once
// The fortune wheel's screen "SpinUI" of "Main": the spin counters and the refill countdown, the
// objects it can give, the spin button (an advert), the strip sliding under the pointer, and the
// result panel. The FortuneWheelManager on "Manager" runs it; names in game/names/MainNames.h.
#include "engine/core/World.h"

namespace game {

class FortuneWheelManager;
class UIManager;

struct SpinScreen {
    engine::GameObject* root = nullptr;  // "SpinUI", hidden
    FortuneWheelManager* wheel = nullptr;
};
/// Builds "SpinUI" under canvas (hidden), adds the FortuneWheelManager to manager and connects the
/// screen's buttons and navigation's `modes.openSpin`.
SpinScreen BuildSpinScreen(engine::World& world, engine::Transform& canvas, engine::GameObject& manager,
                           UIManager& navigation);

}  // namespace game
