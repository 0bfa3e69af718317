#pragma once
// Seeded noise: the same seed gives the same samples on every machine.
#include <cstdint>

namespace engine::synth {

class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state(seed != 0 ? seed : 0x9e3779b9u) {}
    /// Uniform in [-1, 1).
    float White() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
    /// Roughly -3 dB per octave, about the same loudness as White.
    float Pink() {
        const float w = White();
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        return (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
    }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (White() * 0.5f + 0.5f) * (hi - lo); }

private:
    uint32_t state;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
};

}  // namespace engine::synth
