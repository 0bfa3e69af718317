/*
 * Generates sine, saw, square and triangle waves one sample at a time, and converts MIDI note
 * numbers to frequencies. A phase counted in cycles advances by frequency over sample rate after
 * each sample. Saw and square edges are smoothed over the samples next to the jump.
 */
#include "engine/audio/synth/Oscillator.h"

#include <cmath>

namespace engine::synth {

namespace {
// removes most of the aliasing of a hard edge at phase t, dt = frequency / rate
float PolyBlep(double t, double dt) {
    // Just after the jump the correction climbs from -1 at t = 0 to 0 at t = dt. At phase 0 the
    // raw saw is -1, and subtracting -1 gives 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}
}  // namespace

float FastSine(double phase) {
    constexpr float kPi = 3.14159265358979f;
    // x in [-pi, pi): sin(2*pi*p) = sin(x + pi) = -sin(x)
    const float x = static_cast<float>(phase - std::floor(phase)) * 2.0f * kPi - kPi;
    constexpr float b = 4.0f / kPi, c = -4.0f / (kPi * kPi);
    float y = b * x + c * x * std::fabs(x);
    // Pulls the parabola closer to a sine while leaving the peak alone: y = 1 stays 1.
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

Oscillator::Oscillator(Wave w, double startPhase, int sampleRate)
    : wave(w), phase(startPhase - std::floor(startPhase)), inverseRate(1.0 / (sampleRate > 0 ? sampleRate : 44100)) {}

float Oscillator::Next(float frequency) {
    const double dt = std::fabs(frequency) * inverseRate;
    float out = 0.0f;
    switch (wave) {
        case Wave::Sine: out = FastSine(phase); break;
        case Wave::Saw: out = static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt); break;
        case Wave::Square: {
            out = phase < pulseWidth ? 1.0f : -1.0f;
            out += PolyBlep(phase, dt);
            // Distance past the falling edge, wrapped: phase 0.2 with width 0.5 gives -0.3, then
            // 0.7.
            double falling = phase - pulseWidth;
            if (falling < 0.0) falling += 1.0;
            out -= PolyBlep(falling, dt);
            break;
        }
        case Wave::Triangle: out = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0); break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    return out;
}

float MidiToFrequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

}  // namespace engine::synth
