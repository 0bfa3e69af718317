#pragma once
// The interface's draw list restated for the renderer's 2D batch: output pixels, y down, corners
// top-left first. The interface toolkit and the renderer each have a rectangle type of the same
// name, so no file may include both; this neutral form is what passes between their two sides.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Font;
class World;

struct UiFrameItem {
    bool isText = false;
    Vec4 color{1.f};
    bool hasClip = false;
    Vec4 clip{0.f};  // x, y, width, height
    // Quads.
    Vec2 corners[4]{};  // top-left, top-right, bottom-right, bottom-left
    Vec4 uv{0.f, 0.f, 1.f, 1.f};
    float cornerRadius = 0.f;  // output pixels; 0 square
    // Text lines.
    uint32_t textOffset = 0, textLength = 0;
    float size = 0.f;  // output pixels
    Vec2 baseline{0.f};
    Vec4 outlineColor{0.f};
    float outlineWidth = 0.f;
    Vec4 shadowColor{0.f};
    Vec2 shadowOffset{0.f};
};

struct UiFrameCanvas {
    int sortingOrder = 0;
    uint32_t first = 0, count = 0;
};

struct UiFrame {
    Vec2 screen{0.f};
    std::vector<UiFrameCanvas> canvases;  // screen canvases in draw order
    std::vector<UiFrameItem> items;
    std::string text;
    void Clear() {
        canvases.clear();
        items.clear();
        text.clear();
    }
};

/// Whether the world has an interface pass (a UiSystem).
[[nodiscard]] bool HasUiPass(const World& world);
/// The interface pass's draw list of this frame for a screen of that size; false without a UiSystem.
bool CollectUiFrame(World& world, Vec2 screenPixels, UiFrame& out);
/// Measures every interface text with font from now on (kept alive here).
void MeasureUiTextWith(std::shared_ptr<const Font> font);

}  // namespace engine
