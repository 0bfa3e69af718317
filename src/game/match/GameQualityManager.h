#pragma once
// The match's picture quality. High draws everything; low (a slow device, `--quality low`) halves the
// shadow map's side, samples it once a pixel instead of four times and leaves the crowd out: the
// costs a weak GPU feels most. The choice holds for
// the whole session; left automatic, the first match watches its frames for a moment and drops to low
// when they are slow. Only the picture changes: nothing the match plays depends on it.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/scene/Light.h"

namespace game {

enum class GameQuality : std::uint8_t { automatic, low, high };

class GameQualityManager : public engine::Component {
    MM_COMPONENT(GameQualityManager)
public:
    /// Frames that take longer than this (milliseconds of the runtime's own work, median of a sample)
    /// make an automatic choice low: below about 45 frames a second.
    static constexpr double kSlowFrameMilliseconds = 22.0;
    static constexpr int kSettleFrames = 30;  // after the scene's load, before the sample
    static constexpr int kSampleFrames = 60;
    static constexpr int kLowShadowTexels = 1024, kHighShadowTexels = 1536;

    static void SetQuality(GameQuality quality) { Chosen() = quality; }
    [[nodiscard]] static GameQuality Quality() { return Chosen(); }
    /// What this match draws now (automatic draws high until it has measured).
    [[nodiscard]] static bool IsLow() { return Chosen() == GameQuality::low; }

    void Start() override { Apply(); }
    void Update() override {
        if (Chosen() != GameQuality::automatic || framesSeen >= kSettleFrames + kSampleFrames) return;
        const engine::FrameStats& last = engine::FrameStats::Last();
        if (last.frameMs <= 0.0 || ++framesSeen <= kSettleFrames) return;
        sample[static_cast<std::size_t>(framesSeen - kSettleFrames - 1)] = last.frameMs;
        if (framesSeen < kSettleFrames + kSampleFrames) return;
        std::nth_element(sample.begin(), sample.begin() + kSampleFrames / 2, sample.end());
        Chosen() = sample[kSampleFrames / 2] > kSlowFrameMilliseconds ? GameQuality::low : GameQuality::high;
        Apply();
    }
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    static GameQuality& Chosen() {
        static GameQuality quality = GameQuality::automatic;
        return quality;
    }
    void Apply() {
        engine::World& w = gameObject().world();
        if (engine::GameObject* sun = w.Find("Sun"))
            if (auto* light = sun->GetComponent<engine::Light>()) {
                light->shadowResolution = IsLow() ? kLowShadowTexels : kHighShadowTexels;
                // A light whose shadows were switched off (the diagnostics' switch) stays off.
                if (light->shadows != engine::LightShadows::None)
                    light->shadows = IsLow() ? engine::LightShadows::Hard : engine::LightShadows::Soft;
            }
        if (engine::GameObject* crowd = w.Find("Crowd")) crowd->SetActive(!IsLow());
    }

    int framesSeen = 0;
    std::array<double, kSampleFrames> sample{};
};

}  // namespace game
