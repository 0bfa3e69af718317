/*
 * Builds the shop and its confirmation dialog once, hidden, and hands their parts to the managers
 * that run them. The catalogue is read during the build: a card is made per product, and a click
 * passes that card's BuyableProduct to the ShopManager. The ConfirmationManager receives the
 * dialog, and the ShopManager receives the ConfirmationManager. Listeners hold Refs and test them
 * before use, since they can outlast the objects they call.
 */
#include "game/scenes/ShopScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/ItemIconCache.h"
#include "game/collection/Shop.h"
#include "game/content/MenuIcons.h"
#include "game/content/UiSkin.h"
#include "game/menus/UIManager.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/MenuWidgets.h"
#include "game/scenes/ui/Skins.h"
#include "game/services/ConfirmationManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace mainNames = game::names::main;
namespace menuSkin = ui::menuSkin;

namespace {
namespace shop {

// Used both for the button and for the grid's cell, so the two sizes cannot drift apart.
constexpr Vec2 kCard{280.f, 200.f};

// A centred text that ignores the pointer, so a click on a card's name or price reaches the card's
// button beneath.
engine::Text& Label(engine::World& w, std::string_view name, Transform& parent, std::string text, float size,
                    Vec2 box, Vec2 anchor, Vec2 pos, Color colour = Color::White()) {
    engine::Text& t =
        ui::StyledText(w, name, parent, std::move(text), size, box, menuSkin::Lettering(colour, 3.f));
    ui::Place(ui::RectOf(t), anchor, pos);
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

// A corner radius of half the height makes the ends round: a height of 120 gives a radius of 60.
engine::Button& Pill(engine::World& w, std::string_view name, Transform& parent, std::string label, Vec2 size,
                     Color face, Vec2 anchor, Vec2 pos) {
    ui::ButtonStyle style = menuSkin::PlayButton();
    style.face = face;
    style.cornerRadius = size.y / 2.f;
    style.fontSize = 50.f;
    style.label = menuSkin::Lettering(Color::White(), 4.f);
    engine::Button& b = ui::StyledButton(w, name, parent, std::move(label), size, style);
    ui::Place(ui::RectOf(b), anchor, pos);
    return b;
}

/// The product's picture: a pack's sealed pack, the outfit's shirt, the energy bolt.
engine::Sprite Picture(const ShopProduct& p) {
    // The choice is made once per card, at build time, and depends on which item icons are ready
    // at that moment.
    switch (p.buyableType) {
        case BuyableType::pack:
            return engine::UiTextures::SpriteFor(MenuIconTexture(MenuIcon::packs), "packs");
        case BuyableType::skin:
            // Chest and skin pieces come first, in list order. For an outfit listing a head and
            // then a chest, the chest's icon wins if it is ready; otherwise the second loop tries
            // the head, and the inventory icon is the last resort.
            for (const UnlockableObject* o : p.skinPieces)
                if (o->category == ObjectCategory::chest || o->category == ObjectCategory::skin)
                    if (auto tex = ReadyItemIcon(o->id)) return engine::UiTextures::SpriteFor(tex, o->id);
            for (const UnlockableObject* o : p.skinPieces)
                if (auto tex = ReadyItemIcon(o->id)) return engine::UiTextures::SpriteFor(tex, o->id);
            return engine::UiTextures::SpriteFor(MenuIconTexture(MenuIcon::inventory), "inventory");
        case BuyableType::energyDrink:
            return engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::energy), "energy");
    }
    // Reached for a type without a case above; the card then gets an empty sprite.
    return {};
}

// The contents are stacked to fit the 200 units of height: the picture ends at 6 + 100 = 106, the
// name fills 106 to 150, and the price takes the lowest 48. The returned component is what a
// purchase needs, and the button sits on the same object.
BuyableProduct& Card(engine::World& w, Transform& grid, const ShopProduct& p) {
    ui::ButtonStyle style{menuSkin::panel, 32.f, std::nullopt, 30.f, {}};
    engine::Button& card = ui::StyledButton(w, "Product_" + p.id, grid, "", kCard, style);
    auto& buyable = card.gameObject().AddComponent<BuyableProduct>();
    buyable.product = p;
    buyable.displayImg = Picture(p);
    engine::Image& pic = engine::CreateUiImage(w, "Picture", card.transform(), Vec2(100.f));
    pic.sprite = buyable.displayImg;
    pic.raycastTarget = false;
    ui::Place(ui::RectOf(pic), Vec2(0.5f, 1.f), Vec2(0.f, -6.f));
    Label(w, "Name", card.transform(), p.displayName, 26.f, Vec2(264.f, 44.f), Vec2(0.5f, 1.f),
          Vec2(0.f, -106.f));
    engine::Text& price = Label(w, "Price", card.transform(), std::to_string(p.costInBrunzicoins), 36.f,
                                Vec2(120.f, 44.f), Vec2(0.5f, 0.f), Vec2(-20.f, 4.f), menuSkin::accent);
    engine::Image& coin = engine::CreateUiImage(w, "Coin", card.transform(), Vec2(40.f));
    coin.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::brunzicoin), "brunzicoin");
    coin.raycastTarget = false;
    // The price box spans -80 to 40 around the card's middle and the coin 40 to 80, so they touch
    // without overlapping.
    ui::Place(ui::RectOf(coin), Vec2(0.5f, 0.f), Vec2(60.f, 6.f));
    (void)price;
    return buyable;
}

/// "ShopConfirmationUI": a dim over the shop and the coloured "Panel" the confirmation fills.
GameObject& Confirmation(engine::World& w, Transform& canvas) {
    engine::Image& dim = ui::Overlay(w, mainNames::shopConfirmationUI, canvas, menuSkin::Dim(), true);
    dim.gameObject().AddComponent<engine::Modal>();
    engine::Image& panel =
        ui::StyledPanel(w, "Panel", dim.transform(), Vec2(900.f, 640.f), menuSkin::DialogBox());
    ui::Place(ui::RectOf(panel), Vec2(0.5f), Vec2(0.f));
    Transform& p = panel.transform();
    engine::Image& icon = engine::CreateUiImage(w, "Icon", p, Vec2(180.f));
    icon.raycastTarget = false;
    ui::Place(ui::RectOf(icon), Vec2(0.5f, 1.f), Vec2(0.f, -30.f));
    // Title and subtitle start empty and the confirm button shows a 0, since the same dialog
    // serves whichever product was chosen.
    Label(w, "Title", p, "", 60.f, Vec2(840.f, 90.f), Vec2(0.5f, 1.f), Vec2(0.f, -220.f));
    Label(w, "Subtitle", p, "", 44.f, Vec2(840.f, 70.f), Vec2(0.5f, 1.f), Vec2(0.f, -310.f));
    // The two buttons are 340 wide and centred at 190 and -190, which leaves a gap of 40 between
    // them.
    engine::Button& confirm =
        Pill(w, "ConfirmBtn", p, "0", Vec2(340.f, 120.f), menuSkin::go, Vec2(0.5f, 0.f), Vec2(190.f, 40.f));
    engine::Image& coin = engine::CreateUiImage(w, "Coin", confirm.transform(), Vec2(70.f));
    coin.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::brunzicoin), "brunzicoin");
    coin.raycastTarget = false;
    ui::Place(ui::RectOf(coin), Vec2(1.f, 0.5f), Vec2(-24.f, 0.f));
    confirm.isDefaultFocus = true;
    Pill(w, "CancelBtn", p, "CANCELAR", Vec2(340.f, 120.f), menuSkin::ink.WithAlpha(0.9f), Vec2(0.5f, 0.f),
         Vec2(-190.f, 40.f));
    engine::Ref<GameObject> self(&dim.gameObject());
    // Back closes just the dialog by hiding it; the object stays in the world for the next
    // purchase.
    dim.gameObject().AddComponent<engine::BackHandler>().onBack.AddListener([self] {
        if (self) self->SetActive(false);
    });
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

}  // namespace shop
}  // namespace

// Meant to run once per manager object: the shop and purchase components are added without
// checking for existing ones.
void BuildShopScreen(engine::World& w, Transform& canvas, GameObject& manager, UIManager& navigation) {
    using namespace shop;
    ui::MenuScreen screen = ui::BuildMenuScreen(w, mainNames::shopUI, canvas, "TIENDA");
    engine::Image& body = ui::BuildScreenPanel(w, *screen.root, Vec2(1600.f, 800.f), mainNames::shopPanel);
    auto& shopMgr = manager.AddComponent<ShopManager>();
    manager.AddComponent<InGamePurchasesManager>();
    // An existing ConfirmationManager is reused, so code that already refers to it sees the same
    // one. Its canvas is set in either case.
    auto* confirmations = manager.GetComponent<ConfirmationManager>();
    if (!confirmations) confirmations = &manager.AddComponent<ConfirmationManager>();
    confirmations->canvas = &canvas;

    engine::Button& tab = Pill(w, mainNames::shopItemsBtn, body.transform(), "PRODUCTOS", Vec2(360.f, 90.f),
                               Color::White(), Vec2(0.f, 1.f), Vec2(30.f, -20.f));
    tab.interactable = false;  // the one tab
    engine::Text& balance = Label(w, mainNames::shopBalanceTxt, body.transform(), "0", 50.f,
                                  Vec2(300.f, 80.f), Vec2(1.f, 1.f), Vec2(-100.f, -25.f), menuSkin::accent);
    balance.alignment = engine::TextAnchor::MiddleRight;
    engine::Image& coin = engine::CreateUiImage(w, "Coin", body.transform(), Vec2(64.f));
    coin.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::brunzicoin), "brunzicoin");
    coin.raycastTarget = false;
    ui::Place(ui::RectOf(coin), Vec2(1.f, 1.f), Vec2(-26.f, -32.f));
    shopMgr.balanceTxt = &balance;
    engine::RectTransform& grid = ui::Element(w, mainNames::shopItems, body.transform(), Vec2(1540.f, 660.f));
    // The grid takes 16 + 660 = 676 of the panel's 800 units from below, leaving 124 for the tab
    // and balance above it.
    ui::Place(grid, Vec2(0.5f, 0.f), Vec2(0.f, 16.f));
    auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    // Five cards fit a row, 5 x 280 + 4 x 14 = 1456 of 1540, and three rows take 628 of 660. A
    // sixteenth product would start a fourth row beyond the grid's box.
    layout.cellSize = kCard;
    layout.spacing = Vec2(14.f);
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    engine::Ref<ShopManager> ref(&shopMgr);
    for (const ShopProduct& p : ShopCatalogue::Shared().products) {
        BuyableProduct& card = Card(w, grid, p);
        engine::Ref<BuyableProduct> c(&card);
        // Both Refs are captured by value, because the loop's references end with each pass while
        // the listener stays.
        card.gameObject().GetComponent<engine::Button>()->onClick.AddListener([ref, c] {
            if (ref && c) ref->BuyItem(*c);
        });
    }
    shopMgr.mainScroller = &body.gameObject();
    shopMgr.itemsScroller = &grid.gameObject();
    shopMgr.itemsBtn = &tab;
    // The dialog is created after the shop screen under the same canvas, as a sibling and not a
    // child, so hiding the shop does not hide it.
    confirmations->shopConfirmationUI = &Confirmation(w, canvas);
    shopMgr.confirmationManager = confirmations;
    engine::Ref<UIManager> nav(&navigation);
    // One action serves the header's button and the Back input, so both ways out behave alike.
    // Either part may be absent from the menu screen, hence the checks below.
    auto toMain = [nav] {
        if (nav) nav->GoToMain();
    };
    if (screen.header.back) screen.header.back->onClick.AddListener(toMain);
    if (screen.back) screen.back->onBack.AddListener(toMain);
    // Assigning replaces an earlier callback. UIManager can refresh the shop through it without
    // knowing ShopManager.
    navigation.modes.updateShop = [ref] {
        if (ref) ref->UpdateShop();
    };
    screen.root->gameObject().SetActive(false);
}

}  // namespace game
