#pragma once
// Every screen of the menu's navigation besides the main menu: settings, credits, the screens of the
// modes a later version brings (titled shells saying "Próximamente") and the full-screen fader.
// The screens of the collection, the quick match and the adverts come from their own builders.
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/scenes/ComingSoonScreen.h"
#include "game/scenes/CreditsScreen.h"
#include "game/scenes/SettingsScreen.h"

namespace game {

struct MenuScreens {
    SettingsScreen settings;
    CreditsScreen credits;
    // In the room.
    ComingSoonScreen storyMode, energy;
    // On the canvas.
    ComingSoonScreen stories, storyMap, pass, worldCup, events, nodeMap, club, packs;
};
/// All built hidden, in drawing order.
MenuScreens BuildMenuScreens(engine::World& world, engine::Transform& canvas, engine::Transform& canvas3D,
                             engine::Transform& faces);

/// "Fader": a dark cover over every screen that fades in, holds and fades out (its InOutOpacityAnimUI
/// times UIManager::OpenFader), then hides itself. Build it last on the canvas.
engine::GameObject& BuildFader(engine::World& world, engine::Transform& canvas);

}  // namespace game
