#pragma once
// The scripted person of `--bot` runs: drives the human's footballer with the scripted player and goes
// through the menus and dialogs as a person would — presses real buttons (at most twice a second),
// answers an open dialog with the button a key would press, never presses under a dialog, and leaves
// a match through its result panel. What it acts on is looked up after each scene load and kept by
// checked references, so a steady match frame neither scans the scene nor allocates.
#include "engine/core/World.h"

namespace game {

/// Adds the scripted person to the world (once per world).
void AttachBotPlayer(engine::World& world);

}  // namespace game
