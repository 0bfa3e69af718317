#pragma once
// The energy screen: in the room, the footballer asleep in a bed or standing awake beside it; on its
// face, the title, the countdown, the drinks owned, the wake-up and the wait/play buttons and the
// panel for too few drinks. AddEnergy puts the EnergyManager on "Manager" and wires it all.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/ui/MenuWidgets.h"

namespace game {

class EnergyManager;
class UIManager;
struct MenuStage;

struct EnergyScreen {
    engine::GameObject* root = nullptr;  // "EnergyUI" under canvas3D, shown with its face
    ui::MenuScreen face;                 // "EnergyHud"
    engine::Text* title = nullptr;
    engine::Text* timer = nullptr;
    engine::Text* drinkStock = nullptr;
    engine::Button* wakeUp = nullptr;
    engine::Button* wait = nullptr;
    engine::GameObject* noDrinks = nullptr;
    engine::Button* noDrinksOk = nullptr;
    engine::GameObject* room = nullptr;  // the bed and both figures, hidden until the screen opens
    engine::GameObject* sleeping = nullptr;
    engine::GameObject* awake = nullptr;
};

/// Built hidden: the root under canvas3D, its face under faces, the room under the stage's place.
EnergyScreen BuildEnergyScreen(engine::World& world, const MenuStage& stage);
/// The energy component on manager, its fields and buttons wired, and the navigation's energy calls.
EnergyManager& AddEnergy(engine::GameObject& manager, UIManager& navigation, const EnergyScreen& screen,
                         const MenuStage& stage);

}  // namespace game
