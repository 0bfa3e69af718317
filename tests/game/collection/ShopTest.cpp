// The shop on a menu "Manager": a product is bought through its confirmation, spends its price once
// per confirm, hands over what it sells, and a refused purchase (bought before, short of coins, or a
// product with nothing to give) changes nothing.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/collection/CurrencyScreens.h"
#include "game/collection/PremiumCoinsManager.h"
#include "game/collection/Shop.h"
#include "game/match/RivalCatalogue.h"
#include "game/save/SavedKeys.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/services/Brunzinotifications.h"
#include "game/services/ConfirmationManager.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using namespace game;

namespace {

/// The reward screen's stand-in: records what an outfit gave.
class RecordedRewards : public Component, public RewardGiver {
    MM_COMPONENT(RecordedRewards)
public:
    // A flat list across calls, in the order the objects were handed over.
    std::vector<std::string> given;
    void GiveRewards(std::span<const UnlockableObject* const> objects) override {
        for (const UnlockableObject* o : objects) given.push_back(o->id);
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class Shop : public game::testing::MenuWorldTest {
protected:
    // Saved values go back to their defaults before anything is built, so no balance, pack count
    // or bought mark from another test shows through. The components are then wired by hand on one
    // manager, and a last run of frames lets them start before a test uses them.
    Shop() {
        SecurePlayerPrefs::ResetToDefaults();
        PlayerPrefs::DeleteAll();
        manager = &world.CreateGameObject("Manager");
        notes = &manager->AddComponent<Brunzinotifications>();
        GameObject& note =
            CreateUiImage(world, "Notification", Canvas().transform(), Vec2(600.f)).gameObject();
        notes->ui = &note;
        notes->messageTxt = &CreateUiText(world, "Message", note.transform(), "");
        note.SetActive(false);
        coins = &manager->AddComponent<PremiumCoinsManager>();
        auto& screens = manager->AddComponent<CurrencyScreens>();
        // Kept to tell a refusal for lack of coins, which opens this screen, from other refusals.
        cantAfford = BuildCantAffordScreen(world, Canvas().transform(), screens).root.get();
        rewards = &manager->AddComponent<RecordedRewards>();
        confirmations = &manager->AddComponent<ConfirmationManager>();
        confirmations->canvas = &Canvas().transform();
        confirmations->shopConfirmationUI = &ShopPanel();
        shop = &manager->AddComponent<ShopManager>();
        // The shop goes through the confirmation panel, while this manager makes the purchase
        // itself; the refusal test calls it directly to read its result.
        purchases = &manager->AddComponent<InGamePurchasesManager>();
        card = &CreateUiImage(world, "Card", Canvas().transform(), Vec2(10.f))
                    .gameObject()
                    .AddComponent<BuyableProduct>();
        // The balance that the sums below start from: two packs at 25 leave 50, one at 30 leaves
        // 70, and a skin at 40 with drinks at 20 leaves 40.
        savedKeys::brunzic.Set(100);
        Frames();
    }
    // Resets again on the way out, so the coins and purchases of the last test do not reach
    // another suite.
    ~Shop() override { SecurePlayerPrefs::ResetToDefaults(); }

    // Builds the panel and, as a side effect, fills confirmBtn, cancelBtn and panelFace, so it
    // must run before Open or Confirm. The child names are part of the contract, as the texts are
    // looked up by name. The root is handed over hidden, so a visible panel means that the shop
    // opened it.
    GameObject& ShopPanel() {
        GameObject& root =
            CreateUiImage(world, "ShopConfirmationUI", Canvas().transform(), Vec2(900.f)).gameObject();
        Image& panel = CreateUiImage(world, "Panel", root.transform(), Vec2(800.f));
        CreateUiImage(world, "Icon", panel.transform(), Vec2(100.f));
        CreateUiText(world, "Title", panel.transform(), "");
        CreateUiText(world, "Subtitle", panel.transform(), "");
        confirmBtn = &CreateUiButton(world, "ConfirmBtn", panel.transform(), "?", Vec2(200.f, 80.f));
        cancelBtn = &CreateUiButton(world, "CancelBtn", panel.transform(), "CANCELAR", Vec2(200.f, 80.f));
        panelFace = &panel;
        root.SetActive(false);
        return root;
    }
    // Reuses the one card for whichever product is passed. BuyItem on the shop only opens the
    // confirmation; nothing is spent until a button is pressed. The ASSERT returns from this
    // helper alone, so Confirm would still go on to its click.
    void Open(const ShopProduct& p) {
        card->product = p;
        shop->BuyItem(*card);
        ASSERT_TRUE(confirmations->shopConfirmationUI->activeSelf());
    }
    void Confirm(const ShopProduct& p) {
        Open(p);
        confirmBtn->onClick.Invoke();
        // The panel must close whatever the outcome, since this helper also serves purchases that
        // are refused.
        EXPECT_FALSE(confirmations->shopConfirmationUI->activeSelf());
    }
    static ShopProduct Pack(std::string id, PackType type, int cost,
                            ProductType kind = ProductType::consumable) {
        ShopProduct p;
        p.id = std::move(id);
        p.displayName = "Sobre";
        p.buyableType = BuyableType::pack;
        // Whether the product holds a pack is kept apart from the pack's type, so clearing this
        // flag alone makes a product with nothing to give.
        p.hasPack = true;
        p.pack = type;
        p.costInBrunzicoins = cost;
        p.productType = kind;
        return p;
    }
    // Gives an empty text while the notification is closed, so words left over in the label are
    // not taken for a new message.
    std::string Said() const { return notes->IsOpen() ? notes->messageTxt->text : ""; }

    GameObject* manager = nullptr;
    Brunzinotifications* notes = nullptr;
    PremiumCoinsManager* coins = nullptr;
    GameObject* cantAfford = nullptr;
    RecordedRewards* rewards = nullptr;
    ConfirmationManager* confirmations = nullptr;
    ShopManager* shop = nullptr;
    InGamePurchasesManager* purchases = nullptr;
    BuyableProduct* card = nullptr;
    Button* confirmBtn = nullptr;
    Button* cancelBtn = nullptr;
    Image* panelFace = nullptr;
};

TEST_F(Shop, ConfirmingAConsumablePackTwiceGivesTwoAndSpendsTwice) {
    const ShopProduct pack = Pack("shop_pack_3", PackType::wc3RandomItems, 25);
    Confirm(pack);
    EXPECT_EQ(Said(), "Pack ha sido añadido a \"Tus Packs\"");
    Confirm(pack);
    EXPECT_EQ(savedKeys::Packs(PackType::wc3RandomItems).Get(), 2);
    EXPECT_EQ(savedKeys::brunzic.Get(), 50);
    // Still 1 after two purchases: the mark says that the product was bought at some time, it does
    // not count how often.
    EXPECT_EQ(savedKeys::ShopProductBought("shop_pack_3").Get(), 1);
}

TEST_F(Shop, TheConfirmationShowsTheProductAndThePriceAlone) {
    ShopProduct pack = Pack("shop_pack_6", PackType::wc6RandomItems, 45);
    pack.displayName = "Sobre de 6 objetos";
    pack.buttonColor = Color::Rgba8(150, 70, 210);
    Open(pack);
    Transform& panel = panelFace->transform();
    EXPECT_EQ(panel.Find("Title")->gameObject().GetComponent<Text>()->text, "Sobre de 6 objetos");
    EXPECT_EQ(panel.Find("Subtitle")->gameObject().GetComponent<Text>()->text, "¿DESEA COMPRAR?");
    // The button was built with "?" as its label, so reading the bare price shows that the shop
    // replaced it.
    EXPECT_EQ(confirmBtn->gameObject().GetComponentInChildren<Text>(true)->text, "45");
    EXPECT_EQ(panelFace->color, pack.buttonColor);
}

TEST_F(Shop, CancellingSpendsNothingAndHidesThePanel) {
    Open(Pack("shop_pack_1", PackType::wc1RandomItems, 10));
    cancelBtn->onClick.Invoke();
    EXPECT_FALSE(confirmations->shopConfirmationUI->activeSelf());
    // The pack costs 10, so a charge made on opening or on cancelling would show here as 90.
    EXPECT_EQ(savedKeys::brunzic.Get(), 100);
    EXPECT_EQ(savedKeys::Packs(PackType::wc1RandomItems).Get(), 0);
    EXPECT_EQ(savedKeys::ShopProductBought("shop_pack_1").Get(), 0);
}

TEST_F(Shop, ANonConsumableBoughtBeforeSaysSoAndSpendsNothing) {
    const ShopProduct once = Pack("shop_once", PackType::wcRandomFullTeam, 30, ProductType::nonConsumable);
    Confirm(once);
    EXPECT_EQ(savedKeys::brunzic.Get(), 70);
    // The second attempt still gets its confirmation panel; the refusal comes after the confirm,
    // and the balance stays at 70.
    Confirm(once);
    EXPECT_EQ(Said(), "Ya has comprado este objeto, no puedes comprarlo dos veces");
    EXPECT_EQ(savedKeys::brunzic.Get(), 70);
    EXPECT_EQ(savedKeys::Packs(PackType::wcRandomFullTeam).Get(), 1);
}

TEST_F(Shop, ARefusedPurchaseChangesNothing) {
    // Short of coins, and products that cannot hand over what they sell.
    ShopProduct dear = Pack("shop_dear", PackType::wc6RandomItems, 500);
    // Priced at 10 against a balance of 100, so only the missing content can be the reason for
    // refusing it. The skin and the drink are copies with their own ids, which keeps their bought
    // marks apart.
    ShopProduct noPack = Pack("shop_nopack", PackType::wc6RandomItems, 10);
    noPack.hasPack = false;
    ShopProduct noSkin = noPack;
    noSkin.id = "shop_noskin";
    noSkin.buyableType = BuyableType::skin;
    ShopProduct noDrink = noPack;
    noDrink.id = "shop_nodrink";
    noDrink.buyableType = BuyableType::energyDrink;
    // Read rather than taken to be zero, so the test holds whatever stock the defaults give.
    const int32_t drinks = savedKeys::EnergyDrinkStock().Get();
    // Balance and mark are checked after each product, so a wrong charge is reported with the id
    // that caused it.
    for (const ShopProduct* p : {&dear, &noPack, &noSkin, &noDrink}) {
        EXPECT_FALSE(purchases->BuyItem(*p)) << p->id;
        EXPECT_EQ(savedKeys::brunzic.Get(), 100) << p->id;
        EXPECT_EQ(savedKeys::ShopProductBought(p->id).Get(), 0) << p->id;
    }
    EXPECT_EQ(savedKeys::Packs(PackType::wc6RandomItems).Get(), 0);
    EXPECT_EQ(savedKeys::EnergyDrinkStock().Get(), drinks);
    EXPECT_TRUE(rewards->given.empty());
    EXPECT_TRUE(cantAfford->activeInHierarchy());  // only the dear one asked for coins
}

TEST_F(Shop, ASkinGivesItsOutfitThroughTheRewardScreenAndDrinksAddToTheStock) {
    // The three catalogues build on one another: the shop's skin names a rival by uid, and the
    // rival names its clothes by object id. They have to be loaded in this order, since each
    // loader takes the earlier ones as arguments.
    const ObjectCatalogue objects = ObjectCatalogue::FromJson(
        R"({"objects":[{"id":"hat-chef","category":"head","displayName":"Gorro","rareness":"rare"},
                       {"id":"shirt-chef","category":"chest","displayName":"Chaqueta","rareness":"rare"}]})");
    const RivalCatalogue rivals = RivalCatalogue::FromJson(
        R"({"rivals":[{"name":"Chef","uid":"rival_chef","headGear":"hat-chef","chestGear":"shirt-chef"}]})",
        objects);
    const ShopCatalogue catalogue = ShopCatalogue::FromJson(
        R"({"products":[
          {"id":"s","displayName":"Chef","buyableType":"skin","skin":"rival_chef","productType":"nonConsumable",
           "costInBrunzicoins":40},
          {"id":"d","displayName":"Bebidas","buyableType":"energyDrink","quantity":5,"costInBrunzicoins":20}]})",
        objects, rivals);
    ASSERT_EQ(catalogue.products.size(), 2u);
    const int32_t drinks = savedKeys::EnergyDrinkStock().Get();
    Confirm(catalogue.products[0]);
    // The order is checked too: head first, then chest.
    EXPECT_EQ(rewards->given, (std::vector<std::string>{"hat-chef", "shirt-chef"}));
    Confirm(catalogue.products[1]);
    EXPECT_EQ(Said(), "¡Se añadió la bebida a tu inventario! (5)");
    EXPECT_EQ(savedKeys::EnergyDrinkStock().Get(), drinks + 5);
    EXPECT_EQ(savedKeys::brunzic.Get(), 40);
}

TEST(ShopCatalogueLoad, AProductWithoutItsDefinitionIsLeftOutWithALine) {
    const ObjectCatalogue objects = ObjectCatalogue::FromJson(R"({"objects":[]})");
    const RivalCatalogue rivals = RivalCatalogue::FromJson(R"({"rivals":[]})", objects);
    // Six entries, one kept. Dropped are a pack type that does not exist, a skin with no such
    // rival, a drink without a quantity, the second entry with the id d, and a price of 0. Each
    // adds one error, which makes the 5 counted below.
    const ShopCatalogue c = ShopCatalogue::FromJson(
        R"({"products":[
          {"id":"a","displayName":"A","buyableType":"pack","pack":"wc9RandomItems","costInBrunzicoins":5},
          {"id":"b","displayName":"B","buyableType":"skin","skin":"nobody","costInBrunzicoins":5},
          {"id":"c","displayName":"C","buyableType":"energyDrink","costInBrunzicoins":5},
          {"id":"d","displayName":"D","buyableType":"pack","pack":"wc1RandomItems","costInBrunzicoins":5},
          {"id":"d","displayName":"D","buyableType":"pack","pack":"wc1RandomItems","costInBrunzicoins":5},
          {"id":"e","displayName":"E","buyableType":"pack","pack":"wc1RandomItems","costInBrunzicoins":0}]})",
        objects, rivals);
    ASSERT_EQ(c.products.size(), 1u);
    EXPECT_EQ(c.products[0].id, "d");
    EXPECT_EQ(c.report.errors.size(), 5u);
}

}  // namespace
