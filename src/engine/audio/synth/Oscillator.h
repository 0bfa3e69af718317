#pragma once
// Band-limited-enough oscillators for synthesised clips: phase in [0, 1), one sample per Next.
#include <cmath>
#include <cstdint>

namespace engine::synth {

enum class Wave : uint8_t { Sine, Square, Saw, Triangle };

/// sin(2*pi*phase) for phase already in [0, 1); error below 0.0011.
inline float FastSineUnit(float phase) {
    constexpr float kPi = 3.14159265358979f;
    constexpr float b = 4.0f / kPi, c = -4.0f / (kPi * kPi);
    // x in [-pi, pi): sin(2*pi*p) = -sin(x)
    const float x = phase * 2.0f * kPi - kPi;
    float y = b * x + c * x * std::fabs(x);
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

/// sin(2*pi*phase) for any phase; several times faster than std::sin.
inline float FastSine(double phase) { return FastSineUnit(static_cast<float>(phase - std::floor(phase))); }

class Oscillator {
public:
    explicit Oscillator(Wave w = Wave::Sine, double startPhase = 0.0, int sampleRate = 44100)
        : wave(w),
          phase(static_cast<float>(startPhase - std::floor(startPhase))),
          inverseRate(1.0f / static_cast<float>(sampleRate > 0 ? sampleRate : 44100)) {}

    /// Advances one sample at `frequency` Hz; output in [-1, 1].
    float Next(float frequency) {
        const float dt = std::fabs(frequency) * inverseRate;
        float out = 0.0f;
        switch (wave) {
            case Wave::Sine:
                out = FastSineUnit(phase);
                break;
            case Wave::Saw:
                out = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
                break;
            case Wave::Square: {
                out = phase < pulseWidth ? 1.0f : -1.0f;
                out += PolyBlep(phase, dt);
                float falling = phase - pulseWidth;
                if (falling < 0.0f) falling += 1.0f;
                out -= PolyBlep(falling, dt);
                break;
            }
            case Wave::Triangle:
                out = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
        }
        phase += dt;
        if (phase >= 1.0f) phase -= std::floor(phase);
        return out;
    }
    void SetPulseWidth(float width) { pulseWidth = width; }
    [[nodiscard]] float Phase() const { return phase; }

private:
    // removes most of the aliasing of a hard edge at phase t, dt = frequency / rate
    static float PolyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    Wave wave;
    float phase;  // float keeps the phase step exact enough for a few seconds of tone
    float inverseRate;
    float pulseWidth = 0.5f;
};

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float MidiToFrequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

}  // namespace engine::synth
