/*
 * Builds the power-up chooser as an overlay with a titled panel, an empty row for cards and three
 * buttons, then connects it to a PUMenuManager added to the manager object. No cards are made
 * here: the chooser gets a card template, a message template, the row and the definitions.
 * Re-roll, back and the Back action call the chooser through a tested Ref, while play is handed
 * over as its continue button and gets no listener here.
 */
#include "game/scenes/PowerUpChooserScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"  // BackHandler
#include "engine/ui/UiEffects.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/UiSkin.h"
#include "game/match/PowerUpScriptable.h"
#include "game/names/MainNames.h"
#include "game/powerups/PUMenuManager.h"
#include "game/scenes/PowerUpDisplay.h"
#include "game/scenes/ui/Skins.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace mainNames = game::names::main;
namespace menuSkin = ui::menuSkin;

namespace {
namespace puchooser {

// Sets the card's size and the row's height. Five cards with gaps of 34 take 5 × 300 + 4 × 34 =
// 1636, which just fits the row's width of 1640; a wider card or gap needs a wider row.
constexpr Vec2 kCard{300.f, 400.f};

// Text placed over cards and buttons must not catch the pointer, or a touch on the letters would
// miss the control beneath, hence raycastTarget is off.
engine::Text& Lettering(engine::World& w, std::string_view name, Transform& parent, std::string text,
                        float size, Vec2 box, Vec2 anchor, Vec2 pos, Color colour = Color::White(),
                        float outline = 4.f) {
    engine::Text& t =
        ui::StyledText(w, name, parent, std::move(text), size, box, menuSkin::Lettering(colour, outline));
    ui::Place(ui::RectOf(t), anchor, pos);
    t.raycastTarget = false;
    return t;
}

/// A card: the icon, the name and the description; its outline shows whether it is picked.
GameObject& OptionTemplate(engine::World& w, Transform& templates) {
    // The button's own label stays empty because the name and the description are separate texts
    // with their own boxes.
    engine::Button& card = ui::StyledButton(w, mainNames::powerUpOption, templates, "", kCard,
                                            {menuSkin::panel, 36.f, std::nullopt, 36.f, {}});
    auto& ring = card.gameObject().AddComponent<engine::Outline>();
    // White is also the chooser's unselectedColor, so a fresh card already looks unpicked; change
    // the two together.
    ring.effectColor = Color::White();
    ring.effectDistance = {9.f, -9.f};
    engine::Image& icon =
        engine::CreateUiImage(w, std::string(mainNames::optionIcon), card.transform(), Vec2(180.f));
    // The top margin of 26 plus the icon's height of 180 gives 206, the offset at which the name
    // begins. Resizing the icon means moving the name.
    ui::Place(ui::RectOf(icon), Vec2(0.5f, 1.f), Vec2(0.f, -26.f));
    icon.raycastTarget = false;
    engine::Text& name = Lettering(w, mainNames::optionName, card.transform(), "", 34.f, Vec2(290.f, 90.f),
                                   Vec2(0.5f, 1.f), Vec2(0.f, -206.f), menuSkin::accent, 3.f);
    name.alignment = engine::TextAnchor::MiddleCenter;
    engine::Text& desc = Lettering(w, mainNames::optionDesc, card.transform(), "", 29.f, Vec2(266.f, 118.f),
                                   Vec2(0.5f, 0.f), Vec2(0.f, 14.f), Color::White(), 0.f);
    desc.alignment = engine::TextAnchor::UpperCenter;
    return card.gameObject();
}

GameObject& NoPowerUpsTemplate(engine::World& w, Transform& templates) {
    return Lettering(w, mainNames::noPowerUpsMsg, templates,
                     "Aún no tienes potenciadores.\n¡Gánalos superando niveles de la temporada!", 52.f,
                     Vec2(1300.f, 260.f), Vec2(0.5f), Vec2(0.f))
        .gameObject();
}

// Positions are measured from the bottom centre of the parent: x from its middle, y up from its
// lower edge.
engine::Button& PillButton(engine::World& w, std::string_view name, Transform& parent, std::string label,
                           Vec2 size, Color face, Vec2 pos) {
    ui::ButtonStyle style = menuSkin::PlayButton();
    style.face = face;
    // Half the height as radius rounds the ends fully: a button 140 high gets 70.
    style.cornerRadius = size.y / 2.f;
    style.fontSize = 60.f;
    style.label = menuSkin::Lettering(Color::White(), 4.f);
    engine::Button& b = ui::StyledButton(w, name, parent, std::move(label), size, style);
    ui::Place(ui::RectOf(b), Vec2(0.5f, 0.f), pos);
    return b;
}

/// "CAMBIAR" with a normicoin and the price.
engine::Button& RerollButton(engine::World& w, Transform& box, int cost) {
    // The price becomes part of the label when the button is built, so rerollCost must have its
    // value by then.
    engine::Button& b = PillButton(w, mainNames::rerollBtn, box, "CAMBIAR " + std::to_string(cost),
                                   Vec2(600.f, 140.f), Color::Rgba8(0x3E, 0x7B, 0xE0), Vec2(-560.f, 40.f));
    engine::Image& coin = engine::CreateUiImage(w, "Coin", b.transform(), Vec2(84.f));
    coin.sprite = engine::UiTextures::SpriteFor(UiIconTexture(UiIcon::normicoin), "normicoin");
    ui::Place(ui::RectOf(coin), Vec2(1.f, 0.5f), Vec2(-26.f, 0.f));
    coin.raycastTarget = false;
    return b;
}

}  // namespace puchooser
}  // namespace

// The chooser is added halfway through because the re-roll button prints its rerollCost, and its
// references are filled in once the row, buttons and templates exist.
PowerUpChooserScreen BuildPowerUpChooserScreen(engine::World& w, Transform& canvas, GameObject& manager) {
    using namespace puchooser;
    PowerUpChooserScreen s;
    engine::Image& dim = ui::Overlay(w, mainNames::powerUpsUI, canvas, menuSkin::Dim(), false);
    s.root = &dim.gameObject();
    // Not a Modal: the complete-with-advert panel opens over it and must take the pointer.
    engine::Image& box = ui::StyledPanel(w, mainNames::powerUpsPanel, dim.transform(), Vec2(1760.f, 830.f),
                                         menuSkin::DialogBox());
    ui::Place(ui::RectOf(box), Vec2(0.5f), Vec2(0.f, -45.f));  // below the coins bar
    Transform& b = box.transform();
    Lettering(w, mainNames::powerUpsTitle, b, "ELIGE TUS POTENCIADORES", 88.f, Vec2(1600.f, 120.f),
              Vec2(0.5f, 1.f), Vec2(0.f, -30.f), menuSkin::accent, 6.f);
    Lettering(w, mainNames::powerUpsSubtitle, b, "Lleva hasta 3 a este partido. Cada uno se usa una vez.",
              44.f, Vec2(1600.f, 70.f), Vec2(0.5f, 1.f), Vec2(0.f, -150.f));
    // The row is exactly one card high. It starts 232 below the panel's top and ends at 632, while
    // the buttons begin at 830 − 40 − 140 = 650, which leaves 18 between them.
    auto& holder = ui::Element(w, mainNames::powerUpHolder, b, Vec2(1640.f, kCard.y));
    ui::Place(holder, Vec2(0.5f, 1.f), Vec2(0.f, -232.f));
    auto& row = holder.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 34.f;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // Without forced expansion the cards keep their gap and stay centred as a group, even when
    // there are just one or two.
    row.childForceExpandWidth = row.childForceExpandHeight = false;

    auto& chooser = manager.AddComponent<PUMenuManager>();
    // Measured from the panel's middle, re-roll spans −860 to −260, back −240 to 120 and play 240
    // to 800, all within the panel's half width of 880.
    s.reroll = &RerollButton(w, b, chooser.rerollCost);
    s.back = &PillButton(w, mainNames::powerUpsBackBtn, b, "VOLVER", Vec2(360.f, 140.f),
                         menuSkin::ink.WithAlpha(0.9f), Vec2(-60.f, 40.f));
    s.play = &PillButton(w, mainNames::powerUpsContinueBtn, b, "¡A JUGAR!", Vec2(560.f, 140.f), menuSkin::go,
                         Vec2(520.f, 40.f));
    s.play->isDefaultFocus = true;

    Transform& templates = ui::Screen(w, mainNames::powerUpTemplates, dim.transform());
    chooser.powerUpTemplate = &OptionTemplate(w, templates);
    chooser.noPowerUpsMsgTemplate = &NoPowerUpsTemplate(w, templates);
    // The parent is switched off rather than the templates, so a copy placed under the row is not
    // hidden by a flag of its own.
    templates.gameObject().SetActive(false);

    chooser.menuUI = s.root;
    chooser.powerUpHolder = &holder;
    chooser.continueBtn = s.play;
    chooser.unselectedColor = Color::White();
    chooser.selectedColor = menuSkin::go;
    // The match fills its list from the same function, so chooser and match work with the same set
    // of definitions.
    for (PowerUpScriptable* def : EnsurePowerUpDefinitions(w)) chooser.allPowerUps.emplace_back(def);
    engine::Ref<PUMenuManager> ref(&chooser);
    s.reroll->onClick.AddListener([ref] {
        if (ref) ref->ReRollWithCoins();
    });
    s.back->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    // Going back closes the chooser just as its back button does. The overlay is no Modal, so it
    // carries this handler itself.
    s.root->AddComponent<engine::BackHandler>().onBack.AddListener([ref] {
        if (ref) ref->Close();
    });
    s.chooser = &chooser;
    return s;
}

}  // namespace game
