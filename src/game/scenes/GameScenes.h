#pragma once
// The game's scene builders and their registration with the world.
#include "engine/core/World.h"

namespace game {

/// Whether the tutorial can be played yet. While false a first launch goes on to the menus; once
/// true, "gameData_stats_playedBefore" = 0 sends it to "Tutorial".
inline constexpr bool kTutorialReady = true;

/// Registers "Startup", "Main", "Playfield", "TrainingField", "Tutorial", "Gallery" and "EngineDemo". A world
/// without an interface yet (tests) also gets input, the event system and the interface pass drawn by the
/// renderer. Call once, before the first load.
void RegisterGameScenes(engine::World& world);

/// Starts making on worker threads what the first scene shows (its footballers, stadium or menu
/// room) and, for the game's own scenes, the sounds, while the window opens.
void StartWarmUp(std::string_view firstScene);
/// Waits for the first scene's looks (not the sounds): call before building it.
void FinishWarmUp();

/// The start-up scene: the services that live for the whole run, then on to the first scene.
void BuildStartupScene(engine::World& world, bool isTutorialReady = kTutorialReady);
/// The menu scene: the footballer in the menu room, the title and the play button.
void BuildMainScene(engine::World& world);

}  // namespace game
