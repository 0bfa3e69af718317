#pragma once
// The gallery: dressed footballers in a line-up (every one in another outfit and moving), the balls,
// and the item icons along the bottom, for reviewing the look and for screenshots. And a preview of
// the menu: the menu room with the footballer, the top bar and the play button.
#include "engine/core/World.h"

namespace game {

/// Registers the scene "Gallery" (BuildGallery) on the world.
void RegisterGalleryScene(engine::World& world);
/// Builds the gallery into the current scene; returns how many footballers it lined up.
int BuildGallery(engine::World& world);
/// Builds the menu room preview (the background of the item given, default blue rays).
void BuildMenuPreview(engine::World& world, std::string_view backgroundId = "bg-blue-rays");

}  // namespace game
