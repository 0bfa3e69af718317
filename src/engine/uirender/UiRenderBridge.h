#pragma once
// Draws a world's interface canvases with the renderer: every frame the interface pass's draw list
// becomes screen canvases of the frame, text is measured and drawn with one display font, and rounded
// corners come from a shared rounded-rectangle texture. World canvases are not drawn yet.
#include <memory>

#include "engine/core/World.h"

namespace engine {

class Font;

/// Hooks the world's interface pass into its render scene and measures every interface text with
/// font. The world needs a UiSystem. Returns the overlay's id (RenderScene::RemoveOverlay), 0 on failure.
int InstallUiRenderBridge(World& world, std::shared_ptr<const Font> font);

}  // namespace engine
