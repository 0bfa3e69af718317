#include "game/scenes/MenuScreens.h"

#include "engine/core/GameObject.h"
#include "game/animations/InOutOpacityAnimUI.h"
#include "game/names/MainNames.h"
#include "game/scenes/ui/Skins.h"

namespace game {

namespace mainNames = names::main;

namespace {

// What each later mode will be, in one line.
constexpr ComingSoonText kStoryMode{mainNames::storyModeUI, "MODO HISTORIA",
                                    "Una temporada de niveles numerados: partidos y entrenamientos que se "
                                    "puntúan con hasta tres estrellas.",
                                    MenuIcon::story};
constexpr ComingSoonText kEnergy{mainNames::energyUI, "ENERGÍA",
                                 "Cada nivel de la historia gasta energía; tu futbolista descansa y la "
                                 "recupera con el tiempo.",
                                 MenuIcon::comingSoon};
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
constexpr ComingSoonText kWorldCup{mainNames::wcUI, "MUNDIAL",
                                   "Clasificación, fase de grupos y eliminatorias hasta levantar la copa.",
                                   MenuIcon::worldCup};
constexpr ComingSoonText kEvents{mainNames::eventMenu, "EVENTOS",
                                 "Eventos por tiempo limitado, con rondas diarias que dan puntos y fichas.",
                                 MenuIcon::events};
constexpr ComingSoonText kNodeMap{mainNames::nodeMapUI, "MAPA DE FICHAS",
                                  "Gasta las fichas de los eventos para avanzar por un mapa de premios.",
                                  MenuIcon::events};
constexpr ComingSoonText kClub{mainNames::clubMenu, "CLUB",
                               "Una escalera de premios del club que subes con las fichas de los eventos.",
                               MenuIcon::credits};
constexpr ComingSoonText kPacks{mainNames::packsUI, "SOBRES",
                                "Sobres de objetos de distinta rareza para completar tu colección.",
                                MenuIcon::packs};

}  // namespace

MenuScreens BuildMenuScreens(engine::World& world, engine::Transform& canvas, engine::Transform& canvas3D,
                             engine::Transform& faces) {
    MenuScreens s;
    s.storyMode = BuildComingSoonScreen3D(world, canvas3D, faces, mainNames::storyModeHud, kStoryMode);
    AddComingSoonAction(world, s.storyMode, mainNames::storiesBtn, "HISTORIAS");
    AddComingSoonAction(world, s.storyMode, mainNames::energyBtn, "ENERGÍA");
    s.energy = BuildComingSoonScreen3D(world, canvas3D, faces, mainNames::energyHud, kEnergy);

    s.settings = BuildSettingsScreen(world, canvas);
    s.credits = BuildCreditsScreen(world, canvas);
    s.stories = BuildComingSoonScreen(world, canvas, kStories);
    AddComingSoonAction(world, s.stories, mainNames::storyMapBtn, "VER HISTORIA");
    s.storyMap = BuildComingSoonScreen(world, canvas, kStoryMap);
    AddComingSoonAction(world, s.storyMap, mainNames::passBtn, "PASE");
    s.worldCup = BuildComingSoonScreen(world, canvas, kWorldCup);
    s.events = BuildComingSoonScreen(world, canvas, kEvents);
    AddComingSoonAction(world, s.events, mainNames::nodeMapBtn, "MAPA DE FICHAS");
    AddComingSoonAction(world, s.events, mainNames::clubBtn, "CLUB");
    s.nodeMap = BuildComingSoonScreen(world, canvas, kNodeMap);
    s.club = BuildComingSoonScreen(world, canvas, kClub);
    s.packs = BuildComingSoonScreen(world, canvas, kPacks);
    // The pass opens over the story map: drawn after it.
    s.pass = BuildComingSoonScreen(world, canvas, kPass);
    engine::Image& dim = ui::Overlay(world, "Dim", *s.pass.face.root, ui::menuSkin::Dim(), true);
    dim.transform().SetAsFirstSibling();
    s.pass.root->AddComponent<engine::Modal>();
    return s;
}

engine::GameObject& BuildFader(engine::World& world, engine::Transform& canvas) {
    engine::Image& cover = ui::Overlay(world, mainNames::fader, canvas, ui::menuSkin::faderBlack, true);
    auto& fade = cover.gameObject().AddComponent<InOutOpacityAnimUI>();
    fade.animPostAction = AnimPostAction::disable;
    fade.enterDuration = 0.3f;
    fade.stayDuration = 0.25f;
    fade.exitDuration = 0.35f;
    cover.gameObject().SetActive(false);
    return cover.gameObject();
}

}  // namespace game
