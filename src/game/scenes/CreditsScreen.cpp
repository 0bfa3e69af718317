/*
 * Fills a menu screen with one long text inside a clamped scroll view and leaves the moving to a
 * CreditsRoll component on the screen's root. CreditsText supplies the whole text as one string;
 * BuildCreditsScreen lays it out so that the scrolled content takes its height from the text. The
 * returned struct points at the pieces it made.
 */
#include "game/scenes/CreditsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/menus/CreditsRoll.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = names::main;
namespace menuSkin = ui::menuSkin;
using engine::Vec2;

// Adjacent literals join into one string, so a source line without its closing \n would run into
// the next one. A lone "\n" makes the blank line between two sections.
std::string CreditsText() {
    // What the game ships: the libraries it links and the two fonts it draws with (the display font
    // and its fallback). Test-only tools are not shipped, so they are not listed.
    return "MANO A MANO\n"
           "Mano a Mano · un juego de nuestro pequeño estudio\n"
           "\n"
           "EL EQUIPO\n"
           "Diseño, programación, arte y sonido: el equipo de Mano a Mano\n"
           "Los futbolistas, la ropa, los estadios, los iconos, los sonidos\n"
           "y la música están hechos con nuestro propio código.\n"
           "\n"
           "BIBLIOTECAS DE CÓDIGO ABIERTO\n"
           "SDL2: licencia zlib\n"
           "Bullet Physics: licencia zlib\n"
           "GLM: licencia MIT\n"
           "JSON for Modern C++ (nlohmann/json): licencia MIT\n"
           "stb (stb_truetype, stb_rect_pack, stb_image_write):\n"
           "dominio público o licencia MIT\n"
           "Nettle: GNU LGPL 3.0 o posterior, o GNU GPL 2.0 o posterior\n"
           "\n"
           "TIPOGRAFÍAS\n"
           "Comfortaa: SIL Open Font License 1.1\n"
           "DejaVu Sans: licencia de las fuentes DejaVu (libre, derivada de Bitstream Vera)\n"
           "\n"
           "¡Gracias por jugar!";
}

CreditsScreen BuildCreditsScreen(engine::World& world, engine::Transform& canvas) {
    CreditsScreen s;
    s.screen = ui::BuildMenuScreen(world, mainNames::creditsUI, canvas, "CRÉDITOS");
    engine::Image& panel =
        ui::BuildScreenPanel(world, *s.screen.root, {1400.f, 780.f}, mainNames::settingsPanel);
    // The view and its content both start 700 high; the fitter added below then gives the content
    // its real height.
    s.scroll = &engine::CreateUiScrollView(world, std::string(mainNames::creditsScroll), panel.transform(),
                                           {1320.f, 700.f}, {0.f, 700.f});
    ui::Place(ui::RectOf(*s.scroll), {0.5f, 0.5f}, {0.f, 0.f});
    // The view's own background is made transparent so that the screen panel behind it shows.
    if (auto* bg = s.scroll->gameObject().GetComponent<engine::Image>()) bg->color = engine::Color::Clear();
    s.scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectTransform& content = *s.scroll->content;
    s.text = &ui::StyledText(world, mainNames::creditsTxt, content, CreditsText(), 40.f, {1260.f, 700.f},
                             menuSkin::Body());
    s.text->alignment = engine::TextAnchor::UpperCenter;
    s.text->lineSpacing = 1.15f;
    // The content grows with the text, so the roll ends at its last line.
    auto& column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // The side padding matches the text's width: 1320 - 30 - 30 = 1260.
    column.padding = {30.f, 30.f, 40.f, 80.f};
    // The column sizes the text itself, and without forced expansion the text keeps its preferred
    // height, which the fitter below passes on to the content.
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandHeight = false;
    auto& grow = content.gameObject().AddComponent<engine::ContentSizeFitter>();
    grow.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& roll = s.screen.root->gameObject().AddComponent<CreditsRoll>();
    roll.scroll = s.scroll;
    return s;
}

}  // namespace game
