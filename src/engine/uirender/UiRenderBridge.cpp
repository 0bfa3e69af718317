// The renderer side of the bridge: draws the collected interface frame into the frame's canvases.
#include "engine/uirender/UiRenderBridge.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/uirender/UiFrame.h"

namespace engine {

namespace {

constexpr int kRoundSize = 128;  // texels; the corner radius is half of it

/// A white square with disc corners: as a nine-slice with a border of half its size, any rounded rectangle.
std::shared_ptr<Texture> RoundedTexture() {
    // Every byte starts at 255, so the loop only has to write alpha and the colour stays white up
    // to the edge.
    std::vector<std::uint8_t> rgba(size_t(kRoundSize * kRoundSize * 4), 255);
    const float r = kRoundSize / 2.f;
    for (int y = 0; y < kRoundSize; ++y)
        for (int x = 0; x < kRoundSize; ++x) {
            const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            // Gives the disc an edge one texel soft: with r at 64, a distance of 63.5 gives 1, 64
            // gives 0.5 and 64.5 gives 0.
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
            rgba[size_t((y * kRoundSize + x) * 4 + 3)] = std::uint8_t(std::lround(coverage * 255.f));
        }
    return Texture::FromRgba("uiRounded", kRoundSize, kRoundSize, rgba.data());
}

// What the overlay keeps between frames. Draw refills frame first, and Line then reads its text
// from there, so Line is only valid for items of the frame just collected.
struct Bridge {
    World* world = nullptr;
    std::shared_ptr<const Font> font;
    std::shared_ptr<Texture> rounded;
    UiFrame frame;  // kept between frames: no allocation in the steady state

    void Draw(DrawList& out, glm::ivec2 screen) {
        if (!CollectUiFrame(*world, Vec2(screen), frame)) return;
        for (const UiFrameCanvas& canvas : frame.canvases) {
            UiBatch& batch = out.AddScreenCanvas(frame.screen, canvas.sortingOrder, 1.f);
            for (uint32_t i = canvas.first; i < canvas.first + canvas.count; ++i) {
                const UiFrameItem& it = frame.items[i];
                // The clip is pushed and popped around each item, so it does not reach the next
                // one.
                if (it.hasClip) batch.PushClip({it.clip.x, it.clip.y, it.clip.z, it.clip.w});
                if (it.isText)
                    Line(batch, it);
                else
                    Quad(batch, it);
                if (it.hasClip) batch.PopClip();
            }
        }
    }

    void Quad(UiBatch& batch, const UiFrameItem& it) const {
        const Vec2* p = it.corners;
        // A nine-slice takes an upright box, so the top edge must be level and the left edge
        // vertical to within 0.01 pixel; other quads go to DrawQuad with their four corners.
        const bool isAxisAligned = std::abs(p[0].y - p[1].y) < 0.01f && std::abs(p[0].x - p[3].x) < 0.01f;
        if (it.cornerRadius > 0.f && isAxisAligned) {
            // Corners 0 and 2 are opposite, and min and abs keep the size positive for a mirrored
            // quad: (300, 50) and (100, 90) give x 100, y 50, width 200, height 40.
            const UiRect box{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::abs(p[2].x - p[0].x),
                             std::abs(p[2].y - p[0].y)};
            batch.DrawNineSlice(box, *rounded, kRoundSize / 2.f, it.cornerRadius, it.color);
            return;
        }
        const Vec4& uv = it.uv;
        // The top corners take the larger v: uv (0, 0, 1, 1) gives the top left (0, 1) and the
        // bottom left (0, 0).
        const Vec2 uvs[4] = {{uv.x, uv.y + uv.w}, {uv.x + uv.z, uv.y + uv.w}, {uv.x + uv.z, uv.y}, {uv.x, uv.y}};
        batch.DrawQuad(p, uvs, ToColor32(it.color), nullptr);
    }

    void Line(UiBatch& batch, const UiFrameItem& it) const {
        if (!font || it.textLength == 0) return;
        const std::string_view text = std::string_view(frame.text).substr(it.textOffset, it.textLength);
        TextStyle style;
        style.size = it.size;
        style.color = it.color;
        // The box starts at the top of the line: baseline 100 with ascent 20 gives y 80. The width
        // is just a large number, not a measured one.
        const UiRect box{it.baseline.x, it.baseline.y - font->Ascent(it.size), 1e5f, font->LineHeight(it.size)};
        const bool hasOutline = it.outlineColor.a > 0.f && it.outlineWidth > 0.f;
        if (it.shadowColor.a > 0.f) {
            // Drawn before the text so that it lies underneath. With an outline, the shadow is
            // outlined in its own colour, to match the wider shape of the text.
            TextStyle shadow = style;
            shadow.color = it.shadowColor;
            shadow.effect = hasOutline ? TextEffect::Outline : TextEffect::None;
            shadow.effectColor = it.shadowColor;
            shadow.outlineWidth = it.outlineWidth;
            batch.DrawText(*font, text, {box.x + it.shadowOffset.x, box.y + it.shadowOffset.y, box.w, box.h}, shadow);
        }
        if (hasOutline) {
            style.effect = TextEffect::Outline;
            style.effectColor = it.outlineColor;
            style.outlineWidth = it.outlineWidth;
        }
        batch.DrawText(*font, text, box, style);
    }
};

}  // namespace

int InstallUiRenderBridge(World& world, std::shared_ptr<const Font> font) {
    auto bridge = std::make_shared<Bridge>();
    bridge->world = &world;
    bridge->font = font;
    bridge->rounded = RoundedTexture();
    if (!HasUiPass(world)) {
        Log::Error("interface drawing: the world has no interface pass");
        return 0;
    }
    // Runs after the check above, so a failed install leaves the current measurer alone. The font
    // can be moved here because the bridge already has its copy.
    MeasureUiTextWith(std::move(font));
    RenderScene& scene = RenderScene::For(world);
    RenderScene* scenePtr = &scene;
    // The callback shares ownership of the bridge but holds the scene and world by plain pointer,
    // so both must outlive the overlay.
    return scene.AddOverlay([bridge, scenePtr](DrawList& frame) { bridge->Draw(frame, scenePtr->screenSize()); });
}

}  // namespace engine
