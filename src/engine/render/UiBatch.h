#pragma once
// The 2D batch for interface quads and text, in canvas pixels: origin at the top-left corner,
// x right, y DOWN. A screen canvas is stretched over the whole drawable; a world canvas is placed by
// a matrix taking canvas pixels to world units. Consecutive quads with the same texture and clip
// share one draw. Keeps its arrays between frames: no allocation in the steady state.
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {

struct BatchRect {
    float x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    [[nodiscard]] bool operator==(const BatchRect&) const = default;
};

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
};

struct UiCommand {
    const Texture* texture = nullptr;  // null: plain white
    BatchRect clip;                    // in canvas pixels
    bool isClipped = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

enum class TextEffect : std::uint8_t { None, Shadow, Outline };

struct TextStyle {
    float size = 32.f;  // em height in canvas pixels
    Vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    TextVAlign verticalAlign = TextVAlign::Top;
    bool wraps = false;  // wrap at the box width
    float lineSpacing = 1.f;
    TextEffect effect = TextEffect::None;
    Vec4 effectColor{0, 0, 0, 0.55f};
    Vec2 shadowOffset{2, 3};   // canvas pixels, y down
    float outlineWidth = 2.f;  // canvas pixels
};

class UiBatch {
public:
    /// Starts a new frame of this canvas (keeps the arrays' capacity).
    void Reset(Vec2 canvasSize, float pixelScale = 1.f);
    [[nodiscard]] Vec2 canvasSize() const { return size; }
    /// Screen pixels per canvas pixel; chooses the sharpest glyph bake.
    [[nodiscard]] float pixelScale() const { return scale; }

    void DrawRect(const BatchRect& rect, const Vec4& color, const Texture* texture = nullptr,
                  const BatchRect& uv = {0, 0, 1, 1});
    /// Any quad: corners top-left, top-right, bottom-right, bottom-left (rotated elements, fills).
    void DrawQuad(const Vec2 corners[4], const Vec2 uvs[4], Color32 color, const Texture* texture);
    /// A stretchable panel: the texture's border (texels) keeps its shape, drawn border canvas pixels wide.
    void DrawNineSlice(const BatchRect& rect, const Texture& texture, float borderTexels, float borderCanvas,
                       const Vec4& color);
    /// Text laid out inside box (alignment, optional wrapping at box.w), with optional shadow or outline.
    void DrawText(const Font& font, std::string_view text, const BatchRect& box, const TextStyle& style);

    /// Clips what follows to rect (intersected with the current clip) until PopClip.
    void PushClip(const BatchRect& rect);
    void PopClip();

    [[nodiscard]] const std::vector<UiVertex>& vertices() const { return verts; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return idx; }
    [[nodiscard]] const std::vector<UiCommand>& commands() const { return cmds; }
    [[nodiscard]] std::size_t QuadCount() const { return verts.size() / 4; }

private:
    void DrawGlyphs(const Font& font, std::string_view text, const BatchRect& box, const TextStyle& style,
                    Vec2 offset, Color32 color);
    UiCommand& CommandFor(const Texture* texture);

    Vec2 size{0};
    float scale = 1.f;
    std::vector<UiVertex> verts;
    std::vector<std::uint32_t> idx;
    std::vector<UiCommand> cmds;
    std::vector<BatchRect> clips;
    std::vector<GlyphLine> lines;
};

}  // namespace engine
