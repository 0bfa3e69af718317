#pragma once
// Every screen of the menu's navigation besides the main menu: settings, credits, the screens of the
// modes a later version brings (titled shells saying "Próximamente") and the full-screen fader.
// The screens of the collection, the quick match, the adverts and the season map come from their own
// builders.
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/scenes/ComingSoonScreen.h"
#include "game/scenes/CreditsScreen.h"
#include "game/scenes/SettingsScreen.h"

namespace game {

struct MenuScreens {
    SettingsScreen settings;
    CreditsScreen credits;
    // On the canvas (the screens in the room and the modes' own screens come from their builders).
    ComingSoonScreen stories, storyMap, pass, worldCup, events, nodeMap, club;
};
/// All built hidden, in drawing order.
MenuScreens BuildMenuScreens(engine::World& world, engine::Transform& canvas);

/// "Fader": a dark cover over every screen that fades in, holds and fades out (its InOutOpacityAnimUI
/// times UIManager::OpenFader), then hides itself. Build it last on the canvas.
engine::GameObject& BuildFader(engine::World& world, engine::Transform& canvas);

}  // namespace game
