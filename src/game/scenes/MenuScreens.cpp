/*
 * Builds the menu's secondary screens and a full-screen fader on a canvas the caller supplies. The
 * screens for later modes share one shell, filled from the constant texts below, and some then get
 * a button named for another screen. The handles come back in one struct, and nothing here opens a
 * screen or connects a button.
 */
#include "game/scenes/MenuScreens.h"

#include "engine/core/GameObject.h"
#include "game/animations/InOutOpacityAnimUI.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = names::main;

namespace {

// What each later mode will be, in one line.
constexpr ComingSoonText kStories{mainNames::storiesMenu, "HISTORIAS",
                                  "Historias contadas en viñetas que terminan en partidos, con su pase de "
                                  "recompensas.",
                                  MenuIcon::story};
constexpr ComingSoonText kStoryMap{mainNames::storyMapUI, "MAPA DE LA HISTORIA",
                                   "El camino de cada historia, parte a parte, hasta su partido decisivo.",
                                   MenuIcon::story};
constexpr ComingSoonText kPass{mainNames::passUI, "PASE DE RECOMPENSAS",
                               "Premios que se desbloquean a medida que avanzas en las historias.",
                               MenuIcon::credits};
constexpr ComingSoonText kEvents{mainNames::eventMenu, "EVENTOS",
                                 "Eventos por tiempo limitado, con rondas diarias que dan puntos y fichas.",
                                 MenuIcon::events};
constexpr ComingSoonText kNodeMap{mainNames::nodeMapUI, "MAPA DE FICHAS",
                                  "Gasta las fichas de los eventos para avanzar por un mapa de premios.",
                                  MenuIcon::events};
constexpr ComingSoonText kClub{mainNames::clubMenu, "CLUB",
                               "Una escalera de premios del club que subes con las fichas de los eventos.",
                               MenuIcon::credits};

}  // namespace

// Later siblings on the canvas draw over earlier ones, so the order of these calls decides what
// covers what. Reordering them changes the picture even though the returned struct looks the same.
MenuScreens BuildMenuScreens(engine::World& world, engine::Transform& canvas) {
    MenuScreens s;
    s.settings = BuildSettingsScreen(world, canvas);
    s.credits = BuildCreditsScreen(world, canvas);
    s.stories = BuildComingSoonScreen(world, canvas, kStories);
    // The button is added to a shell that already exists, so this has to follow the call that
    // fills s.stories.
    AddComingSoonAction(world, s.stories, mainNames::storyMapBtn, "VER HISTORIA");
    s.storyMap = BuildComingSoonScreen(world, canvas, kStoryMap);
    AddComingSoonAction(world, s.storyMap, mainNames::passBtn, "PASE");
    s.events = BuildComingSoonScreen(world, canvas, kEvents);
    AddComingSoonAction(world, s.events, mainNames::nodeMapBtn, "MAPA DE FICHAS");
    AddComingSoonAction(world, s.events, mainNames::clubBtn, "CLUB");
    s.nodeMap = BuildComingSoonScreen(world, canvas, kNodeMap);
    s.club = BuildComingSoonScreen(world, canvas, kClub);
    // The pass opens over the story map: drawn after it.
    s.pass = BuildComingSoonScreen(world, canvas, kPass);
    engine::Image& dim = ui::Overlay(world, "Dim", *s.pass.face.root, ui::menuSkin::Dim(), true);
    // The dim layer is created after the pass's own contents and would draw over them; as first
    // sibling it lies behind them and still covers the story map.
    dim.transform().SetAsFirstSibling();
    s.pass.root->AddComponent<engine::Modal>();
    return s;
}

engine::GameObject& BuildFader(engine::World& world, engine::Transform& canvas) {
    engine::Image& cover = ui::Overlay(world, mainNames::fader, canvas, ui::menuSkin::faderBlack, true);
    auto& fade = cover.gameObject().AddComponent<InOutOpacityAnimUI>();
    // One full run lasts 0.9 seconds: 0.3 in, 0.25 held and 0.35 out. The object is then disabled.
    fade.animPostAction = AnimPostAction::disable;
    fade.enterDuration = 0.3f;
    fade.stayDuration = 0.25f;
    fade.exitDuration = 0.35f;
    // Starts inactive, so the cover is not drawn until something activates the object.
    cover.gameObject().SetActive(false);
    return cover.gameObject();
}

}  // namespace game
