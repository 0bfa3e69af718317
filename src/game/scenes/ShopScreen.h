#pragma once
// The shop's screen "ShopUI" of "Main": a card per product of assets/shop.json (picture, name, price
// in brunzicoins) and the shop's own confirmation "ShopConfirmationUI". The ShopManager, the
// InGamePurchasesManager and the ConfirmationManager on "Manager" run it.
#include "engine/core/World.h"

namespace game {

class UIManager;

/// Builds "ShopUI" and its confirmation under canvas (hidden), adds the shop's components to manager
/// and connects navigation's `modes.updateShop`.
void BuildShopScreen(engine::World& world, engine::Transform& canvas, engine::GameObject& manager,
                     UIManager& navigation);

}  // namespace game
