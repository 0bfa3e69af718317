#pragma once
// The shop of "Main": products bought with brunzicoins after a confirmation. Packs add one pack of
// their type, skins give a whole outfit through the reward screen, energy drinks add to the stock.
// The products are authored in assets/shop.json; each id is also its bought flag's secure key.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/collection/PackType.h"
#include "game/data/DataReader.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

class Brunzinotifications;
class ConfirmationManager;
class PremiumCoinsManager;
class RivalCatalogue;

enum class BuyableType { pack = 0, skin, energyDrink };
enum class ProductType { consumable = 0, nonConsumable };

/// One product as authored. Its definition is `pack` for a pack, `skinPieces` for a skin and
/// `quantity` for energy drinks.
struct ShopProduct {
    std::string id;
    std::string displayName;
    engine::Color buttonColor{0.f, 0.f, 1.f, 1.f};
    BuyableType buyableType = BuyableType::pack;
    ProductType productType = ProductType::consumable;
    int costInBrunzicoins = 0;
    bool hasPack = false;
    PackType pack = PackType::wc6RandomItems;
    std::string skin;                                 // the outfit's rival uid
    std::vector<const UnlockableObject*> skinPieces;  // what the outfit gives
    int quantity = 0;
    /// The product can hand over what it sells; a purchase checks it before spending.
    [[nodiscard]] bool HasDefinition() const;
};

struct ShopCatalogue {
    static constexpr std::string_view kFile = "shop.json";
    std::vector<ShopProduct> products;
    data::LoadReport report;
    [[nodiscard]] static ShopCatalogue FromJson(std::string_view text, const ObjectCatalogue& objects,
                                                const RivalCatalogue& rivals,
                                                std::string_view fileName = "assets/shop.json");
    [[nodiscard]] static const ShopCatalogue& Shared();
};

/// On each product card.
class BuyableProduct : public engine::Component {
    MM_COMPONENT(BuyableProduct)
public:
    ShopProduct product;
    engine::Sprite displayImg;
    bool hasOwnPicture = false;  // a skin's: its outfit's icon, once drawn
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class InGamePurchasesManager : public engine::Component {
    MM_COMPONENT(InGamePurchasesManager)
public:
    std::string afterPackBuyMsg = "Pack ha sido añadido a \"Tus Packs\"";
    std::string afterEnergyBought = "¡Se añadió la bebida a tu inventario!";
    std::string alreadyBoughtMsg = "Ya has comprado este objeto, no puedes comprarlo dos veces";
    engine::Ref<Brunzinotifications> brunzinots;   // the own object's when not set
    engine::Ref<PremiumCoinsManager> brunzicoins;  // the own object's when not set

    /// The purchase a confirmation runs: refuses a non-consumable bought before and a product that
    /// cannot hand anything over (nothing spent), spends, hands over, sets the bought flag.
    /// True when the product was bought.
    bool BuyItem(const ShopProduct& product);
    [[nodiscard]] static bool ItemBought(std::string_view id);
    void GiveProduct(const ShopProduct& product);
    static void SaveBoughtItem(std::string_view id);
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void Say(const std::string& message);
};

class ShopManager : public engine::Component {
    MM_COMPONENT(ShopManager)
public:
    engine::Ref<engine::GameObject> mainScroller, itemsScroller;
    engine::Ref<engine::Button> itemsBtn;
    engine::Color selectedColor = engine::Color::Rgba8(0, 159, 13, 255);
    engine::Color unselectedColor = engine::Color::White();
    std::string buyConfirmationString = "¿DESEA COMPRAR?";
    engine::Ref<ConfirmationManager> confirmationManager;  // the own object's, found when first needed
    engine::Ref<engine::Text> balanceTxt;  // the shop's own brunzicoins label, joined to the balance once

    void UpdateShop();
    /// Opens the shop confirmation with the price alone on its button; confirming buys.
    void BuyItem(const BuyableProduct& buyable);
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void RefreshSkinPictures(engine::Transform& cards);
    bool isBalanceJoined = false;
};

/// Testers' brunzicoins (`--grant brunzicoins N`): credited through AddCoins with the build's guard
/// word, as any legitimate credit is; play itself never pays them.
void GrantBrunzicoinsForTesters(int32_t amount);

}  // namespace game
