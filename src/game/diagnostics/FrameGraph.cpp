/*
 * Keeps the latest frame times in a fixed ring and draws them as bars over a background quad. Push
 * overwrites the oldest sample once the ring is full, and Populate reads back through Newest, so
 * drawing never depends on where the ring wraps.
 */
#include "game/diagnostics/FrameGraph.h"

#include <algorithm>

namespace game {

void FrameGraph::Push(float ms) {
    samples[static_cast<std::size_t>(next)] = ms;
    next = (next + 1) % kSamples;
    filled = std::min(filled + 1, kSamples);
}

// Adding kSamples keeps the index from going negative: with next at 0, the newest sample is (0 - 1
// - 0 + 240) % 240 = 239. Ages outside the filled part give 0.
float FrameGraph::Newest(int i) const {
    if (i < 0 || i >= filled) return 0.f;
    return samples[static_cast<std::size_t>((next - 1 - i + kSamples) % kSamples)];
}

void FrameGraph::Populate(engine::UiDrawContext& ctx) const {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::UiRect r = ctx.elementRect ? *ctx.elementRect : rt->rect();
    ctx.AddQuad(r, color * tint);
    const float barWidth = r.width / static_cast<float>(kSamples);
    const float scale = fullScaleMs > 0.f ? r.height / fullScaleMs : 0.f;
    for (int i = 0; i < filled; ++i) {
        const float ms = Newest(i);
        // At least one unit high, so a very short frame still shows; at 50 ms or more the bar
        // stops at the top.
        const float h = std::clamp(ms * scale, 1.f, r.height);
        // The 5% margin keeps small jitter green: up to 17.5 ms is green, up to about 33.3 ms
        // amber.
        const engine::Color c = ms <= kBudgetMs * 1.05f ? engine::Color::Rgba8(70, 210, 90)
                                : ms <= kBudgetMs * 2.f ? engine::Color::Rgba8(240, 180, 40)
                                                        : engine::Color::Rgba8(230, 60, 50);
        const float x = r.x + r.width - static_cast<float>(i + 1) * barWidth;
        ctx.AddQuad({x, r.y, barWidth, h}, c);
    }
    const float budgetY = r.y + std::min(kBudgetMs * scale, r.height);
    ctx.AddQuad({r.x, budgetY, r.width, 1.5f}, engine::Color::Rgba8(255, 255, 255, 160));
}

}  // namespace game
