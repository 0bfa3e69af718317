/*
 * Turns cutoff frequencies into coefficients for the per-sample filters. Frequencies are clamped
 * below half the sample rate, and neither setter touches the filter's running state.
 */
#include "engine/audio/synth/Filters.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void OnePole::SetCutoff(float cutoffHz, int sampleRate) {
    const float fc = std::clamp(cutoffHz, 1.0f, 0.49f * static_cast<float>(sampleRate));
    // The share of the distance to the input covered per sample: 1000 Hz at 44100 Hz gives about
    // 0.133.
    coef = 1.0f - std::exp(-2.0f * kPi * fc / static_cast<float>(sampleRate));
}

void Biquad::Set(FilterType type, float frequencyHz, float q, int sampleRate) {
    const float f = std::clamp(frequencyHz, 10.0f, 0.45f * static_cast<float>(sampleRate));
    const float w = 2.0f * kPi * f / static_cast<float>(sampleRate);
    const float cw = std::cos(w);
    // The floor on q keeps the division finite; a larger q gives a smaller alpha and a sharper
    // resonance.
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float n0 = 0, n1 = 0, n2 = 0;
    switch (type) {
        case FilterType::LowPass:
            n0 = n2 = (1.0f - cw) * 0.5f;
            n1 = 1.0f - cw;
            break;
        case FilterType::HighPass:
            n0 = n2 = (1.0f + cw) * 0.5f;
            n1 = -(1.0f + cw);
            break;
        case FilterType::BandPass:
            n0 = alpha;
            n1 = 0.0f;
            n2 = -alpha;
            break;
    }
    // Dividing everything by a0 here lets Process do without it.
    const float a0 = 1.0f + alpha;
    b0 = n0 / a0;
    b1 = n1 / a0;
    b2 = n2 / a0;
    a1 = -2.0f * cw / a0;
    a2 = (1.0f - alpha) / a0;
}

}  // namespace engine::synth
