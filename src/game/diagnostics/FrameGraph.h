#pragma once
// The overlay's graph of the last seconds of frame times: one bar per frame, newest on the right,
// green under the 60-a-second budget, amber under twice that, red above; a line marks the budget.
#include <array>

#include "engine/ui/Graphic.h"

namespace game {

class FrameGraph final : public engine::Graphic {
    MM_COMPONENT(FrameGraph)
public:
    static constexpr int kSamples = 240;  // four seconds at 60 frames a second
    static constexpr float kBudgetMs = 1000.f / 60.f;
    float fullScaleMs = 50.f;  // a bar this long fills the height

    /// Adds the newest frame time (milliseconds).
    void Push(float ms);
    [[nodiscard]] int count() const { return filled; }
    /// The i-th newest sample (0: the last pushed).
    [[nodiscard]] float Newest(int i) const;

    void Populate(engine::UiDrawContext& ctx) const override;

private:
    std::array<float, kSamples> samples{};
    int next = 0;
    int filled = 0;
};

}  // namespace game
