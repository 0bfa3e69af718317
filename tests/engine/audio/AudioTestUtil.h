/*
 * The clips are mono at 44100 frames per second and handed out as shared pointers to const, so one
 * clip can feed several voices. Their values follow from a formula, which lets a test compute the
 * expected output by hand. PullLeft is both the clock and the ear of a test, and Rms and MaxStep
 * reduce what it returns to a loudness and a smoothness figure.
 */
#pragma once
// Small helpers shared by the audio tests: clips made of known signals, and reading a mix.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace audiotest {

// The length is cut to whole frames: 0.05 s gives 2205.
inline std::shared_ptr<const engine::AudioClip> Constant(float value, float seconds) {
    return std::make_shared<const engine::AudioClip>(
        "constant", std::vector<float>(static_cast<size_t>(seconds * 44100.0f), value), 1);
}

inline std::shared_ptr<const engine::AudioClip> Sine(float hz, float amplitude, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100.0f));
    // The phase is computed from the index in double rather than added up, so long clips don't
    // drift. At 441 Hz a period is exactly 100 samples.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude *
               static_cast<float>(std::sin(2.0 * 3.141592653589793 * hz * static_cast<double>(i) / 44100.0));
    return std::make_shared<const engine::AudioClip>("sine", std::move(s), 1);
}

/// Frame index as the sample value (scaled), to recognise where playback is.
inline std::shared_ptr<const engine::AudioClip> Ramp(int frames) {
    // Values run from 0 up to just below 1: in a ramp of 4410 frames, frame 100 holds 100 / 4410 =
    // 0.0227.
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<const engine::AudioClip>("ramp", std::move(s), 1);
}

/// Pulls `frames` stereo frames and returns the left channel.
inline std::vector<float> PullLeft(engine::Mixer& mixer, int frames) {
    // Mix writes left and right interleaved, two floats a frame, so left sample i is at index 2 *
    // i. The call moves the mixer's voices on, and some tests use it for that alone and drop the
    // result.
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = stereo[static_cast<size_t>(i) * 2];
    return left;
}

// `from` skips a fade at the start. A range without samples gives 0 instead of a division by zero.
inline float Rms(const std::vector<float>& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return s.size() > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from))) : 0.0f;
}

// Largest jump between neighbouring samples. A click shows up as a large value, while a ramp stays
// near its slope. Fewer than two samples give 0, and a jump between two separate pulls isn't seen.
inline float MaxStep(const std::vector<float>& s) {
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

}  // namespace audiotest
