#pragma once
// The inventory screen "InventoryUI": a titled header with a back button, category tabs, and the grid
// of unlocked objects; pressing a cell dresses the menu footballer at once. Built hidden; the inventory
// components go on "Manager" (added there when missing) and dress the menu footballer "MenuPlayer".
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

class InventoryManager;
class InventoryView;

inline constexpr const char* kInventoryScreenName = "InventoryUI";
inline constexpr const char* kMenuPlayerName = "MenuPlayer";

struct InventoryScreen {
    engine::Ref<engine::GameObject> root;       // "InventoryUI", inactive
    engine::Ref<engine::Button> backButton;     // "InventoryBackBtn"
    engine::Ref<engine::Transform> slotHolder;  // the grid's content
    engine::Ref<InventoryManager> inventory;    // on "Manager"
    engine::Ref<InventoryView> view;            // tabs, on the root
};

InventoryScreen BuildInventoryScreen(engine::World& world, engine::Transform& parent);

}  // namespace game
