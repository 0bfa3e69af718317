#pragma once
// ADSR envelope stepped one sample at a time (no exp/pow per sample).
#include <algorithm>
#include <cmath>

namespace engine::synth {

struct Adsr {
    float attack = 0.005f;  // seconds, linear rise to 1
    float decay = 0.1f;     // seconds, time constant towards sustain
    float sustain = 0.7f;   // level while held
    float release = 0.1f;   // seconds, time constant towards silence after the gate
};

class Envelope {
public:
    /// `gateSeconds`: how long the note is held before its release starts.
    Envelope(const Adsr& shape, float gateSeconds, int sampleRate = 44100)
        : adsr(shape),
          attackStep(shape.attack > 0.0f ? 1.0f / (shape.attack * static_cast<float>(sampleRate)) : 1.0f),
          decayCoef(Coef(shape.decay, sampleRate)),
          releaseCoef(Coef(shape.release, sampleRate)),
          gateFrames(static_cast<long>(gateSeconds * static_cast<float>(sampleRate))) {}

    float Next() {
        if (frame++ >= gateFrames) {
            level *= releaseCoef;
        } else if (isAttacking) {
            level += attackStep;
            if (level >= 1.0f) {
                level = 1.0f;
                isAttacking = false;
            }
        } else {
            level = adsr.sustain + (level - adsr.sustain) * decayCoef;
        }
        return level;
    }
    /// True once the release has faded below audibility.
    [[nodiscard]] bool IsDone() const { return frame > gateFrames && level < 1e-3f; }
    /// Frames until IsDone, from the note's start (an upper bound).
    [[nodiscard]] long LengthFrames(int sampleRate = 44100) const {
        return gateFrames + static_cast<long>(adsr.release * 6.9f * static_cast<float>(sampleRate)) + 1;
    }

private:
    static float Coef(float seconds, int rate) {
        return seconds > 0.0f ? std::exp(-1.0f / (seconds * static_cast<float>(rate))) : 0.0f;
    }
    Adsr adsr;
    float attackStep, decayCoef, releaseCoef;
    long gateFrames;
    long frame = 0;
    float level = 0.0f;
    bool isAttacking = true;
};

/// Multiplier per sample so that a level falls by e over `seconds`.
inline float DecayCoef(float seconds, int sampleRate = 44100) {
    return std::exp(-1.0f / (std::max(seconds, 1e-5f) * static_cast<float>(sampleRate)));
}

/// Exponential glide from f0 to f1 over `seconds`, then holds f1.
class Sweep {
public:
    Sweep(float f0, float f1, float seconds, int sampleRate = 44100)
        : value(f0),
          target(f1),
          ratio(std::pow(f1 / f0, 1.0f / std::max(1.0f, seconds * static_cast<float>(sampleRate)))),
          isRising(f1 > f0) {}
    float Next() {
        const float out = value;
        value *= ratio;
        if (isRising ? value > target : value < target) value = target;
        return out;
    }

private:
    float value, target, ratio;
    bool isRising;
};

}  // namespace engine::synth
