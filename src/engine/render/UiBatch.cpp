/*
 * Turns rectangles, panels and text into one vertex array, one index array and a list of draw
 * commands. The drawing calls all end in DrawQuad, which asks CommandFor for a command matching
 * the texture and the clip on top of the stack. Text is first broken into the shared line list,
 * then placed glyph by glyph. Reset must start each frame, since it empties the arrays and the
 * clip stack.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

void UiBatch::Reset(Vec2 canvasSize, float pixelScale) {
    size = canvasSize;
    scale = pixelScale > 0.f ? pixelScale : 1.f;
    verts.clear();
    idx.clear();
    cmds.clear();
    clips.clear();
}

// Only the last command is considered for merging, which preserves the painting order: quads with
// textures A, B, A make three commands. The returned reference holds until the next command is
// added.
UiCommand& UiBatch::CommandFor(const Texture* texture) {
    const bool isClipped = !clips.empty();
    const BatchRect clip = isClipped ? clips.back() : BatchRect{};
    if (!cmds.empty()) {
        UiCommand& last = cmds.back();
        if (last.texture == texture && last.isClipped == isClipped && (!isClipped || last.clip == clip))
            return last;
    }
    cmds.push_back({texture, clip, isClipped, static_cast<std::uint32_t>(idx.size()), 0});
    return cmds.back();
}

void UiBatch::DrawQuad(const Vec2 corners[4], const Vec2 uvs[4], Color32 color, const Texture* texture) {
    if (color.a == 0) return;
    // The command must be fetched before the indices are appended, because a new one records the
    // current index count as its start.
    UiCommand& cmd = CommandFor(texture);
    const auto base = static_cast<std::uint32_t>(verts.size());
    for (int i = 0; i < 4; ++i) verts.push_back({corners[i], uvs[i], color});
    // Two triangles share the diagonal from corner 0 to corner 2. The second quad in the batch has
    // base 4 and adds 4, 5, 6, 4, 6, 7.
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
    cmd.indexCount += 6;
}

void UiBatch::DrawRect(const BatchRect& r, const Vec4& color, const Texture* texture, const BatchRect& uv) {
    float v0 = uv.y, v1 = uv.y + uv.h;
    if (texture != nullptr && texture->IsRenderTarget()) {
        v0 = 1.f - v0;
        v1 = 1.f - v1;
    }
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const Vec2 uvs[4] = {{uv.x, v0}, {uv.x + uv.w, v0}, {uv.x + uv.w, v1}, {uv.x, v1}};
    DrawQuad(corners, uvs, ToColor32(color), texture);
}

void UiBatch::DrawNineSlice(const BatchRect& r, const Texture& texture, float borderTexels,
                            float borderCanvas, const Vec4& color) {
    // Borders shrink to half the panel so that opposite ones do not overlap: a panel 20 wide with
    // a border of 16 uses 10, which leaves no middle column.
    const float b = std::min({borderCanvas, r.w * 0.5f, r.h * 0.5f});
    // The border as a fraction of the texture: 8 texels of 32 give 0.25.
    const float bu = texture.width() > 0 ? borderTexels / static_cast<float>(texture.width()) : 0.f;
    const float bv = texture.height() > 0 ? borderTexels / static_cast<float>(texture.height()) : 0.f;
    const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
    const float ys[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h};
    const float us[4] = {0.f, bu, 1.f - bu, 1.f};
    const float vs[4] = {0.f, bv, 1.f - bv, 1.f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Slices without area are skipped, such as the middle when the borders meet.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            DrawRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, color, &texture,
                     {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
    }
}

// Relies on the line list DrawText has just filled, whose byte ranges are valid for that same
// text.
void UiBatch::DrawGlyphs(const Font& font, std::string_view text, const BatchRect& box,
                         const TextStyle& style, Vec2 offset, Color32 color) {
    const float lineHeight = font.LineHeight(style.size) * style.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    float y = box.y;
    if (style.verticalAlign == TextVAlign::Middle) y += (box.h - total) * 0.5f;
    if (style.verticalAlign == TextVAlign::Bottom) y += box.h - total;
    const Texture* atlas = font.atlas().get();
    for (const GlyphLine& line : lines) {
        float x = box.x;
        if (style.align == TextAlign::Center) x += (box.w - line.width) * 0.5f;
        if (style.align == TextAlign::Right) x += box.w - line.width;
        // Extra line spacing is split evenly above and below: a line height of 40 with spacing 1.5
        // gives 60, so the baseline moves down by 10.
        const float baseline =
            y + font.Ascent(style.size) + (lineHeight - font.LineHeight(style.size)) * 0.5f;
        const std::string_view part = text.substr(line.begin, line.end - line.begin);
        for (std::size_t i = 0; i < part.size();) {
            const char32_t cp = utf8::Next(part, i);
            GlyphQuad q;
            // A glyph without a quad draws nothing, yet the pen still advances below.
            if (font.Quad(cp, style.size, scale, q)) {
                const Vec2 pen{x + offset.x, baseline + offset.y};
                const Vec2 corners[4] = {pen + q.p0,
                                         {pen.x + q.p1.x, pen.y + q.p0.y},
                                         pen + q.p1,
                                         {pen.x + q.p0.x, pen.y + q.p1.y}};
                const Vec2 uvs[4] = {q.uv0, {q.uv1.x, q.uv0.y}, q.uv1, {q.uv0.x, q.uv1.y}};
                DrawQuad(corners, uvs, color, atlas);
            }
            x += font.Advance(cp, style.size);
        }
        y += lineHeight;
    }
}

void UiBatch::DrawText(const Font& font, std::string_view text, const BatchRect& box,
                       const TextStyle& style) {
    if (text.empty() || style.size <= 0.f) return;
    // One layout serves the effect passes and the main text, so the copies break at the same
    // places.
    BreakLines(font, text, style.size, style.wraps ? box.w : 0.f, lines);
    if (style.effect == TextEffect::Shadow) {
        DrawGlyphs(font, text, box, style, style.shadowOffset, ToColor32(style.effectColor));
    } else if (style.effect == TextEffect::Outline) {
        const float w = style.outlineWidth;
        // Diagonal offsets use 0.7, close to 1/√2, so the eight copies lie at nearly the same
        // distance from the text.
        const Vec2 offsets[8] = {{-w, 0},
                                 {w, 0},
                                 {0, -w},
                                 {0, w},
                                 {-w * 0.7f, -w * 0.7f},
                                 {w * 0.7f, -w * 0.7f},
                                 {-w * 0.7f, w * 0.7f},
                                 {w * 0.7f, w * 0.7f}};
        for (const Vec2& o : offsets) DrawGlyphs(font, text, box, style, o, ToColor32(style.effectColor));
    }
    // Drawn last so that the text covers its shadow or outline.
    DrawGlyphs(font, text, box, style, Vec2(0), ToColor32(style.color));
}

void UiBatch::PushClip(const BatchRect& r) {
    BatchRect c = r;
    if (!clips.empty()) {
        const BatchRect& p = clips.back();
        const float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
        const float x1 = std::min(c.x + c.w, p.x + p.w), y1 = std::min(c.y + c.h, p.y + p.h);
        // A parent spanning x 0 to 100 and a child from 80 to 130 leave 80 to 100. Without overlap
        // the size becomes 0, not negative, and the clip is still pushed so that pushes and pops
        // stay paired.
        c = {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
    }
    clips.push_back(c);
}

void UiBatch::PopClip() {
    // An extra pop on an empty stack does nothing.
    if (!clips.empty()) clips.pop_back();
}

}  // namespace engine
