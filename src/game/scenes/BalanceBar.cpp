/*
 * Builds the row of two currency balances, reading each saved amount once for its label's first
 * text. One helper makes both: a pill, a right-aligned label inside it and an icon across its left
 * end, with x telling where the group starts.
 */
#include "game/scenes/BalanceBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/content/UiSkin.h"
#include "game/names/MainNames.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/ui/MenuWidgets.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

namespace {

constexpr Vec2 kPill{300.f, 84.f};
constexpr float kIcon = 108.f;

engine::Text* BuildBalance(engine::World& world, engine::Transform& bar, std::string_view name,
                           std::string_view labelName, UiIcon icon, int amount, float x) {
    engine::Image& pill = ui::StyledPanel(world, name, bar, kPill, menuSkin::Pill());
    // Shifted right by half an icon, 54, because the icon reaches that far past the pill's left
    // end; the group thus begins at x.
    ui::Place(ui::RectOf(pill), {0.f, 0.5f}, {x + kIcon * 0.5f, 0.f});
    // The label is 300 - 54 - 30 = 216 wide, which leaves room for the inner half of the icon and
    // the margins.
    engine::Text& label = ui::StyledText(world, labelName, pill.transform(), std::to_string(amount), 48.f,
                                         {kPill.x - kIcon * 0.5f - 30.f, kPill.y},
                                         menuSkin::Lettering(engine::Color::White(), 3.f));
    label.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(ui::RectOf(label), {1.f, 0.5f}, {-22.f, 0.f});
    const std::string iconName(ToName(icon));
    engine::Image& picture = ui::Picture(world, mainNames::icon, pill.transform(),
                                         ui::SpriteOf(UiIconTexture(icon, 128), iconName), Vec2(kIcon));
    ui::Place(ui::RectOf(picture), {0.f, 0.5f}, {-kIcon * 0.5f, 0.f});
    return &label;
}

}  // namespace

BalanceBar BuildBalanceBar(engine::World& world, engine::Transform& parent) {
    BalanceBar bar;
    // Two groups of 300 + 54 and a gap of 40 make 748; the second group starts at 354 + 40 = 394
    // and ends at the same 748.
    bar.root =
        &ui::Element(world, mainNames::balanceBar, parent, {2.f * (kPill.x + kIcon * 0.5f) + 40.f, kIcon});
    bar.normicoins = BuildBalance(world, *bar.root, mainNames::normicoins, mainNames::normicoinsTxt,
                                  UiIcon::normicoin, savedKeys::normicoins.Get(), 0.f);
    bar.brunzicoins =
        BuildBalance(world, *bar.root, mainNames::brunzicoins, mainNames::brunzicoinsTxt, UiIcon::brunzicoin,
                     savedKeys::brunzic.Get(), kPill.x + kIcon * 0.5f + 40.f);
    return bar;
}

}  // namespace game
