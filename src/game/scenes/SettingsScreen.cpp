/*
 * Builds the settings menu as three equal rows on one panel with a version line at the bottom, and
 * returns pointers to the parts that change or get clicked. No listeners are attached here: the
 * caller connects the buttons, writes the state texts and swaps the icons. Both volume sprites
 * travel in the result for that swap.
 */
#include "game/scenes/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "game/content/MenuIcons.h"
#include "game/content/UiSkin.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

namespace {

// The size of a row. Its height is also used for the state text's box, so that text stays centred
// if the row changes.
constexpr Vec2 kSwitch{820.f, 130.f};

/// A switch: its icon at the left, its name beside it, its state at the right.
engine::Button& BuildSwitch(engine::World& world, engine::Transform& panel, std::string_view name,
                            const char* label, const engine::Sprite& icon, float y) {
    engine::Button& b = ui::StyledButton(world, name, panel, label, kSwitch, menuSkin::PanelButton());
    ui::Place(ui::RectOf(b), {0.5f, 1.f}, {0.f, y});
    ui::Place(ui::RectOf(ui::Picture(world, mainNames::icon, b.transform(), icon, Vec2(96.f))), {0.f, 0.5f},
              {26.f, 0.f});
    // The label is restyled just when the button has one.
    if (engine::Text* text = ui::LabelOf(b)) {
        text->alignment = engine::TextAnchor::MiddleLeft;
        engine::RectTransform& r = ui::RectOf(*text);
        // Keeps the label clear of its neighbours: the icon ends at 26 + 96 = 122, inside the 150
        // reserved for it, and 300 is the width of the state text's box.
        r.Stretch(150.f, 0.f, 300.f, 0.f);
    }
    engine::Text& state = ui::StyledText(world, mainNames::stateTxt, b.transform(), "", 34.f,
                                         {300.f, kSwitch.y}, {menuSkin::accent});
    state.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(ui::RectOf(state), {1.f, 0.5f}, {-30.f, 0.f});
    return b;
}

}  // namespace

SettingsScreen BuildSettingsScreen(engine::World& world, engine::Transform& canvas) {
    SettingsScreen s;
    s.screen = ui::BuildMenuScreen(world, mainNames::settingsUI, canvas, "AJUSTES");
    s.volumeOn = ui::SpriteOf(UiIconTexture(UiIcon::soundOn, 128), "volumeOn");
    s.volumeOff = ui::SpriteOf(UiIconTexture(UiIcon::soundOff, 128), "volumeOff");
    engine::Image& panel =
        ui::BuildScreenPanel(world, *s.screen.root, {1000.f, 680.f}, mainNames::settingsPanel);
    // Rows are 160 apart and 130 high, which leaves gaps of 30. The third ends at 380 + 130 = 510
    // of the panel's 680, above the version line.
    s.music = &BuildSwitch(world, panel.transform(), mainNames::musicBtn, "MÚSICA", s.volumeOn, -60.f);
    s.music->isDefaultFocus = true;
    s.sound = &BuildSwitch(world, panel.transform(), mainNames::soundBtn, "SONIDO", s.volumeOn, -220.f);
    const engine::Sprite star = ui::SpriteOf(MenuIconTexture(MenuIcon::credits, 128), "credits");
    // Credits reuses the switch layout, but its state text is left empty.
    s.credits = &BuildSwitch(world, panel.transform(), mainNames::creditsBtn, "CRÉDITOS", star, -380.f);
    s.version = &ui::StyledText(world, mainNames::versionTxt, panel.transform(), "Ver.", 32.f, {800.f, 60.f},
                                menuSkin::Fine());
    s.version->alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(ui::RectOf(*s.version), {0.5f, 0.f}, {0.f, 36.f});
    return s;
}

}  // namespace game
