#pragma once
// One-pole and biquad (RBJ cookbook) filters, one sample per call.
#include <cstdint>

namespace engine::synth {

class OnePole {
public:
    explicit OnePole(float cutoffHz = 1000.0f, int sampleRate = 44100) { SetCutoff(cutoffHz, sampleRate); }
    void SetCutoff(float cutoffHz, int sampleRate = 44100);
    float LowPass(float x) { return state += coef * (x - state); }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float coef = 1.0f;
    float state = 0.0f;
};

enum class FilterType : uint8_t { LowPass, HighPass, BandPass };

class Biquad {
public:
    Biquad() = default;
    Biquad(FilterType type, float frequencyHz, float q, int sampleRate = 44100) {
        Set(type, frequencyHz, q, sampleRate);
    }
    /// Keeps the filter's memory, so a sweep can call it every few samples without clicks.
    void Set(FilterType type, float frequencyHz, float q, int sampleRate = 44100);
    float Process(float x) {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

private:
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;
};

}  // namespace engine::synth
