#pragma once
// Band-limited-enough oscillators for synthesised clips: phase in [0, 1), one sample per Next.
#include <cstdint>

namespace engine::synth {

enum class Wave : uint8_t { Sine, Square, Saw, Triangle };

/// sin(2*pi*phase) for phase in [0, 1); error below 0.001, several times faster than std::sin.
float FastSine(double phase);

class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0, int sampleRate = 44100);
    /// Advances one sample at `frequency` Hz; output in [-1, 1].
    float Next(float frequency);
    void SetPulseWidth(float width) { pulseWidth = width; }
    [[nodiscard]] double Phase() const { return phase; }

private:
    Wave wave;
    double phase;
    double inverseRate;
    float pulseWidth = 0.5f;
};

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiToFrequency(float midi);

}  // namespace engine::synth
