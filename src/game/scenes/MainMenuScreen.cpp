/*
 * Builds the main menu from five independent pieces: top bar, title, mode tiles, collection row
 * and play button. Each piece is a root element anchored to an edge or corner of the parent, with
 * its children placed relative to that root, so a piece can be moved by its root alone.
 * BuildMainMenuScreen puts them all under one screen and returns their pointers; no button gets a
 * click listener here, which is left to the caller. Entrance animations are components added along
 * the way, with staggered delays.
 */
#include "game/scenes/MainMenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/AppearAnimUI.h"
#include "game/animations/ConstantGrowLoop.h"
#include "game/animations/OpacityAnimUI.h"
#include "game/content/MenuIcons.h"
#include "game/content/UiSkin.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/MenuWidgets.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = game::names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

namespace {

// The two overloads turn either icon set into a sprite from a 128 texture, named after the icon,
// so the builders below can mix both sets.
engine::Sprite Icon(MenuIcon icon) { return ui::SpriteOf(MenuIconTexture(icon, 128), ToName(icon)); }
engine::Sprite Icon(UiIcon icon) { return ui::SpriteOf(UiIconTexture(icon, 128), ToName(icon)); }

/// An element popping in after delay seconds.
void PopIn(engine::GameObject& o, float delay) {
    auto& pop = o.AddComponent<AppearAnimUI>();
    // This easing runs a little past its end value and then settles, which gives the pop.
    pop.easeType = engine::Ease::outBack;
    pop.duration = 0.45f;
    pop.startDelay = delay;
}

}  // namespace

// Title and stripe are children of one block, so they move and fade as one.
TitleBlock BuildTitleBlock(engine::World& world, engine::Transform& parent) {
    engine::RectTransform& block = ui::Element(world, mainNames::titleBlock, parent, {900.f, 220.f});
    ui::Place(block, {0.f, 0.72f}, {60.f, 0.f});
    // The group gives the block a single opacity for everything under it, so the fade needs no
    // animation on the title and the stripe separately.
    block.gameObject().AddComponent<engine::CanvasGroup>();
    auto& fadeIn = block.gameObject().AddComponent<OpacityAnimUI>();
    fadeIn.startDelay = 0.1f;
    fadeIn.duration = 0.6f;
    engine::Text& title = ui::StyledText(world, mainNames::title, block, "MANO A MANO", 104.f, {900.f, 140.f},
                                         menuSkin::Lettering(engine::Color::White(), 6.f));
    title.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(ui::RectOf(title), {0.f, 0.5f}, {0.f, 30.f});
    engine::Image& stripe = ui::StyledPanel(world, mainNames::titleStripe, block, {520.f, 16.f},
                                            {menuSkin::accent, 8.f, std::nullopt});
    // Measured from the block's middle, the title's box reaches down to 30 - 70 = -40 and the
    // stripe begins at -62 + 8 = -54, so 14 lie between them.
    ui::Place(ui::RectOf(stripe), {0.f, 0.5f}, {6.f, -62.f});
    return {&block, &title};
}

PlayButton BuildPlayButton(engine::World& world, engine::Transform& parent) {
    // The holder pops in; the button inside it pulses, each animation on its own scale.
    engine::RectTransform& holder = ui::Element(world, mainNames::playHolder, parent, {560.f, 180.f});
    // Placed by the holder, so the margins to the lower right corner don't depend on the button's
    // pulse.
    ui::Place(holder, {1.f, 0.f}, {-70.f, 60.f});
    PopIn(holder.gameObject(), 0.35f);
    engine::Button& play =
        ui::StyledButton(world, mainNames::playBtn, holder, "JUGAR", {560.f, 180.f}, menuSkin::PlayButton());
    play.isDefaultFocus = true;
    auto& pulse = play.gameObject().AddComponent<ConstantGrowLoop>();
    // At 1.06 the button is 560 * 0.06 = 33.6 wider, less than the holder's 70 margin to the
    // screen's edge.
    pulse.growMultiplier = 1.06f;
    pulse.waitTimeToGrow = 1.6f;
    pulse.growAnimDur = 0.6f;
    return {&holder, &play};
}

// Profile button and balances are placed from the left end and the settings button from the right,
// so the space between them takes up any difference in canvas width.
TopBar BuildTopBar(engine::World& world, engine::Transform& parent) {
    TopBar bar;
    // The width of 0 is an addition to the anchored width: with the anchors set below to both
    // upper corners, the bar is exactly as wide as its parent and 150 high.
    bar.root = &ui::Element(world, mainNames::topBar, parent, {0.f, 150.f});
    bar.root->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    bar.root->SetPivot({0.5f, 1.f});
    bar.root->SetAnchoredPosition({0.f, 0.f});
    constexpr float kRound = 120.f;
    bar.profile = ui::StyledIconButton(world, mainNames::profileBtn, *bar.root, "", Icon(MenuIcon::profile),
                                       Vec2(kRound), menuSkin::RoundButton(kRound), 0.7f)
                      .button;
    ui::Place(ui::RectOf(*bar.profile), {0.f, 0.5f}, {50.f, 0.f});
    bar.balances = BuildBalanceBar(world, *bar.root);
    // The profile button ends at 50 + 120 = 170, so the balances start 60 after it.
    ui::Place(*bar.balances.root, {0.f, 0.5f}, {230.f, 0.f});
    bar.settings = ui::StyledIconButton(world, mainNames::settingsBtn, *bar.root, "", Icon(UiIcon::settings),
                                        Vec2(kRound), menuSkin::RoundButton(kRound), 0.66f)
                       .button;
    ui::Place(ui::RectOf(*bar.settings), {1.f, 0.5f}, {-50.f, 0.f});
    return bar;
}

// Three tiles in a row, the root being exactly as wide as they need: 3 * 310 + 2 * 30 = 990. The
// counts 3 and 2 are written out, so another tile means changing them too.
ModeTiles BuildModeTiles(engine::World& world, engine::Transform& parent) {
    ModeTiles tiles;
    constexpr Vec2 kTile{310.f, 250.f};
    constexpr float kGap = 30.f;
    tiles.root = &ui::Element(world, mainNames::modeTiles, parent, {3.f * kTile.x + 2.f * kGap, kTile.y});
    ui::Place(*tiles.root, {0.f, 0.45f}, {60.f, 0.f});
    // Builds the tile at index i. Its left edge is at i * 340, giving 0, 340 and 680, and the last
    // one ends at 990. The start delays are 0.15, 0.23 and 0.31 seconds, so the tiles pop in from
    // left to right, all before the play button's 0.35.
    auto tile = [&](std::string_view name, const char* label, MenuIcon icon, engine::Color face, int i) {
        engine::Button* b = ui::StyledIconButton(world, name, *tiles.root, label, Icon(icon), kTile,
                                                 menuSkin::Tile(face), 0.6f)
                                .button;
        ui::Place(ui::RectOf(*b), {0.f, 0.5f}, {float(i) * (kTile.x + kGap), 0.f});
        PopIn(b->gameObject(), 0.15f + 0.08f * float(i));
        return b;
    };
    tiles.storyMode = tile(mainNames::storyModeBtn, "MODO HISTORIA", MenuIcon::story, menuSkin::storyMode, 0);
    tiles.worldCup = tile(mainNames::worldCupBtn, "MUNDIAL", MenuIcon::worldCup, menuSkin::worldCup, 1);
    tiles.events = tile(mainNames::eventsBtn, "EVENTOS", MenuIcon::events, menuSkin::events, 2);
    return tiles;
}

// Works like the mode tiles with four squares: 4 * 184 + 3 * 24 = 808 wide. These buttons have no
// entrance animation and are there from the first frame.
CollectionBar BuildCollectionBar(engine::World& world, engine::Transform& parent) {
    CollectionBar bar;
    constexpr Vec2 kSquare{184.f, 184.f};
    constexpr float kGap = 24.f;
    bar.root =
        &ui::Element(world, mainNames::collectionBar, parent, {4.f * kSquare.x + 3.f * kGap, kSquare.y});
    ui::Place(*bar.root, {0.f, 0.f}, {60.f, 60.f});
    // Index i sets the left edge in steps of 208: 0, 208, 416 and 624, the last square ending at
    // 808. Each index must be used once, or two buttons would lie on top of each other.
    auto square = [&](std::string_view name, const char* label, MenuIcon icon, int i) {
        engine::Button* b = ui::StyledIconButton(world, name, *bar.root, label, Icon(icon), kSquare,
                                                 menuSkin::SquareButton(), 0.62f)
                                .button;
        ui::Place(ui::RectOf(*b), {0.f, 0.5f}, {float(i) * (kSquare.x + kGap), 0.f});
        return b;
    };
    bar.inventory = square(mainNames::inventoryBtn, "INVENTARIO", MenuIcon::inventory, 0);
    bar.shop = square(mainNames::shopBtn, "TIENDA", MenuIcon::shop, 1);
    bar.spin = square(mainNames::spinBtn, "RULETA", MenuIcon::wheel, 2);
    bar.packs = square(mainNames::packsBtn, "SOBRES", MenuIcon::packs, 3);
    return bar;
}

// The pieces become siblings in this order, so the play button, built last, draws over the others
// where they meet. The result holds plain pointers to objects that live in the world.
MainMenuScreen BuildMainMenuScreen(engine::World& world, engine::Transform& canvas) {
    MainMenuScreen screen;
    screen.root = &ui::Screen(world, mainNames::mainMenu, canvas);
    screen.topBar = BuildTopBar(world, *screen.root);
    screen.titleBlock = BuildTitleBlock(world, *screen.root);
    screen.modes = BuildModeTiles(world, *screen.root);
    screen.collection = BuildCollectionBar(world, *screen.root);
    screen.play = BuildPlayButton(world, *screen.root);
    return screen;
}

}  // namespace game
