// The interface side of the bridge: reads the interface pass's draw list.
#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "engine/uirender/UiFrame.h"

namespace engine {

namespace {

// Copies the channels across in r, g, b, a order without rescaling them.
Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Answers the toolkit's measuring calls from one font and ignores the font id, so every interface
// text gets the same metrics.
class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<const Font> f) : font(std::move(f)) {}
    [[nodiscard]] float Advance(FontId, float size, char32_t codePoint) const override {
        return font->Advance(codePoint, size);
    }
    [[nodiscard]] float LineHeight(FontId, float size) const override { return font->LineHeight(size); }
    [[nodiscard]] float Ascent(FontId, float size) const override { return font->Ascent(size); }

private:
    std::shared_ptr<const Font> font;
};

}  // namespace

void MeasureUiTextWith(std::shared_ptr<const Font> font) {
    // Process-wide, as the measurer is. Never destroyed at exit: its font's textures would then be
    // released after the renderer's own statics are gone.
    static FontTextMeasurer* active = nullptr;
    // A null font leaves the current measurer in place.
    if (!font) return;
    auto* next = new FontTextMeasurer(std::move(font));
    // Installs the new measurer before the old one is deleted, so this swap does not leave
    // UiSystem with a freed pointer.
    UiSystem::SetTextMeasurer(next);
    delete active;
    active = next;
}

bool HasUiPass(const World& world) { return world.GetSubsystem<UiSystem>() != nullptr; }

bool CollectUiFrame(World& world, Vec2 screenPixels, UiFrame& out) {
    // Clears before the check, so a false return leaves no items from an earlier frame.
    out.Clear();
    auto* ui = world.GetSubsystem<UiSystem>();
    if (!ui) return false;
    const UiDrawList& list = ui->BuildDrawList(int(screenPixels.x), int(screenPixels.y));
    const float h = list.screenSize.y;
    out.screen = list.screenSize;
    out.text = list.text;
    // The toolkit's y runs up and the output's runs down: at height 1080, y 1000 becomes 80.
    auto flip = [h](const Vec3& p) { return Vec2(p.x, h - p.y); };
    for (const UiCanvasBatch& canvas : list.canvases) {
        if (canvas.isWorldSpace) continue;
        UiFrameCanvas& fc = out.canvases.emplace_back();
        fc.sortingOrder = canvas.sortingOrder;
        // Indexes out.items, not list.commands: the two can differ once a world canvas is skipped.
        fc.first = uint32_t(out.items.size());
        for (uint32_t i = canvas.first; i < canvas.first + canvas.count; ++i) {
            const UiDrawCommand& c = list.commands[i];
            UiFrameItem& it = out.items.emplace_back();
            it.color = ToVec4(c.color);
            it.hasClip = c.hasClip;
            // The source clip holds left, bottom, right, top; at height 1080, (100, 200, 400, 300)
            // becomes x 100, y 780, width 300, height 100.
            if (c.hasClip) it.clip = {c.clip.x, h - c.clip.w, c.clip.z - c.clip.x, c.clip.w - c.clip.y};
            if (c.kind == UiDrawCommand::Kind::Quad) {
                // Source corners start at the bottom left and go on to the top left, so each index
                // shifts by one.
                it.corners[0] = flip(c.corners[1]);
                it.corners[1] = flip(c.corners[2]);
                it.corners[2] = flip(c.corners[3]);
                it.corners[3] = flip(c.corners[0]);
                it.uv = c.uv;
                // The radius follows the quad's drawn size, scales included.
                const float drawnWidth = glm::length(it.corners[1] - it.corners[0]);
                // A radius of 10 on a quad 100 units wide, drawn 200 pixels wide, becomes 20.
                // Textured quads keep radius 0, and the width test avoids dividing by zero.
                if (c.texture == 0 && c.cornerRadius > 0.f && c.size.x > 0.f)
                    it.cornerRadius = c.cornerRadius * drawnWidth / c.size.x;
                continue;
            }
            // An axis of length 2 turns font size 18 into 36 pixels.
            const float unit = glm::length(Vec2(c.xAxis));  // output pixels per canvas unit
            it.isText = true;
            it.textOffset = c.textOffset;
            it.textLength = c.textLength;
            it.size = c.fontSize * unit;
            it.baseline = flip(c.origin);
            it.outlineColor = ToVec4(c.outlineColor);
            it.outlineWidth = c.outlineWidth * unit;
            it.shadowColor = ToVec4(c.shadowColor);
            it.shadowOffset = Vec2(c.shadowOffset.x, -c.shadowOffset.y) * unit;
        }
        fc.count = uint32_t(out.items.size()) - fc.first;
    }
    return true;
}

}  // namespace engine
