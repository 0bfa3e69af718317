#pragma once
// What the interface pass hands to the renderer each frame: per canvas, an ordered list of quads and
// text lines (sibling order is draw order; later commands draw on top).
//
// Positions: screen canvases in screen pixels (origin lower-left, y up, z to ignore); world canvases
// in world units. Text lines are already wrapped and aligned with the same TextMeasurer the renderer
// implements, so the renderer draws each line as one run from its baseline origin.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

struct UiDrawCommand {
    enum class Kind : uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    Color color;  // alpha already multiplied by canvas groups
    bool hasClip = false;
    Vec4 clip{0.f};  // x0, y0, x1, y1 in output positions (screen canvases only)

    // Quad. Horizontal and vertical fills are already cut into corners and uv; a radial fill is left
    // to the renderer: keep the part of the quad swept from fillOrigin by fillAmount × 360°.
    std::array<Vec3, 4> corners{};  // lower-left, upper-left, upper-right, lower-right
    TextureId texture = 0;
    Vec4 uv{0.f, 0.f, 1.f, 1.f};  // u, v, width, height
    Vec2 size{0.f};               // in canvas units, for the corner radius
    float cornerRadius = 0.f;     // canvas units; rounded corners drawn by the renderer
    bool isRadialFill = false;
    float fillAmount = 1.f;
    int fillOrigin = 0;  // 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    // Text: one line.
    uint32_t textOffset = 0, textLength = 0;  // UTF-8 bytes in UiDrawList::text
    FontId font = 0;
    float fontSize = 0.f;       // canvas units
    Vec3 origin{0.f};           // baseline start of the line
    Vec3 xAxis{1.f, 0.f, 0.f};  // output vector of one canvas unit along the line
    Vec3 yAxis{0.f, 1.f, 0.f};  // and one unit up
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.f;  // canvas units
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0.f};  // canvas units
};

struct UiCanvasBatch {
    const Canvas* canvas = nullptr;
    bool isWorldSpace = false;
    int sortingOrder = 0;
    float scaleFactor = 1.f;
    uint32_t first = 0, count = 0;  // range in UiDrawList::commands
    /// The same as in the previous list while this canvas draws exactly the same; a new number (never
    /// used before) whenever anything it shows changed. Lets the renderer keep what it made of it.
    uint64_t version = 0;
};

struct UiDrawList {
    Vec2 screenSize{0.f};
    std::vector<UiCanvasBatch> canvases;  // world canvases first, then screen canvases by sortingOrder
    std::vector<UiDrawCommand> commands;
    std::string text;

    [[nodiscard]] std::string_view Text(const UiDrawCommand& c) const {
        return std::string_view(text).substr(c.textOffset, c.textLength);
    }
    void Clear() {
        canvases.clear();
        commands.clear();
        text.clear();
    }
};

}  // namespace engine
