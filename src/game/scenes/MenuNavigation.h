#pragma once
// The menu's navigation on "Manager": UIManager and MenuObjectsManager with their fields set from the
// scene's pieces, and every button and back key of the main menu and of the navigation's own screens
// connected to its operation.
#include "engine/core/World.h"
#include "game/scenes/MainMenuScreen.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/MenuStage.h"

namespace game {

class UIManager;
struct InventoryScreen;
struct ProfileScreen;
struct QuickMatchScreenRefs;

struct MenuNavigationParts {
    const MenuStage* stage = nullptr;
    engine::Transform* canvas = nullptr;
    const MainMenuScreen* mainMenu = nullptr;
    const MenuScreens* screens = nullptr;
    engine::GameObject* fader = nullptr;
};
UIManager& AddMenuNavigation(engine::GameObject& manager, const MenuNavigationParts& parts);

/// The screens the collection and the quick match build; each may be missing.
struct MenuModeParts {
    const InventoryScreen* inventory = nullptr;
    const ProfileScreen* profile = nullptr;
    const QuickMatchScreenRefs* quickMatch = nullptr;
};
/// Sets UIManager's calls into the modes (fill the grid, dress the profile, load the set-up, show a
/// rewarded advert) and leads the back buttons and keys of those screens through UIManager.
void ConnectMenuModes(UIManager& ui, const MenuModeParts& parts);

}  // namespace game
