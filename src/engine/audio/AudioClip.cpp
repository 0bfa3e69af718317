/*
 * Turns float or 16-bit input into a clip of interleaved 16-bit samples, and measures or exports
 * it. Both ways in drop a trailing partial frame, derive the frame count from what is left, and
 * then fold a stereo clip with equal channels to mono. A silent clip skips those steps and keeps
 * just the frame count and shape it was given.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
int16_t ToSample(float s) {
    // Full scale is 32768, one more than int16_t can hold: 1.0 scales to 32768 and is cut to
    // 32767, while -1.0 fits as -32768.
    const float scaled = std::round(std::clamp(s, -1.0f, 1.0f) * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}
}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> data, int channelCount, int sampleRate,
                     int frameCount)
    : name(std::move(clipName)),
      samples(std::move(data)),
      channels(std::clamp(channelCount, 1, 2)),
      frequency(sampleRate > 0 ? sampleRate : kSampleRate),
      frames(std::max(0, frameCount)) {}

AudioClip::AudioClip(std::string clipName, std::span<const float> data, int channelCount, int sampleRate)
    : name(std::move(clipName)),
      channels(std::clamp(channelCount, 1, 2)),
      frequency(sampleRate > 0 ? sampleRate : kSampleRate) {
    const size_t usable = data.size() - data.size() % static_cast<size_t>(channels);
    samples.resize(usable);
    std::transform(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(usable), samples.begin(),
                   ToSample);
    frames = static_cast<int>(usable / static_cast<size_t>(channels));
    FoldIdenticalChannels();
}

AudioClip AudioClip::FromInt16(std::string clipName, std::span<const int16_t> data, int channelCount,
                               int sampleRate) {
    const int channels = std::clamp(channelCount, 1, 2);
    // Five stereo samples keep four, which gives two frames.
    std::vector<int16_t> kept(data.begin(), data.end() - static_cast<std::ptrdiff_t>(data.size() % channels));
    const int frames = static_cast<int>(kept.size() / static_cast<size_t>(channels));
    AudioClip clip(std::move(clipName), std::move(kept), channels, sampleRate, frames);
    clip.FoldIdenticalChannels();
    return clip;
}

AudioClip AudioClip::Silent(std::string clipName, int frameCount, int channelCount, int sampleRate) {
    return AudioClip(std::move(clipName), std::vector<int16_t>{}, channelCount, sampleRate, frameCount);
}

// Needs two stored samples per stereo frame, which both callers ensure; Silent never calls it.
void AudioClip::FoldIdenticalChannels() {
    if (channels != 2) return;
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
        if (samples[i] != samples[i + 1]) return;
    // Packing in place works because the read index 2i is never behind the write index i: 5 5 7 7
    // becomes 5 7.
    for (size_t i = 0; i < static_cast<size_t>(frames); ++i) samples[i] = samples[2 * i];
    samples.resize(static_cast<size_t>(frames));
    samples.shrink_to_fit();
    channels = 1;
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int, -32768 has the magnitude 32768, so the peak can be exactly 1.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) * kSampleScale;
}

float AudioClip::Rms() const {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    // Both channels count as one row of samples; 16384 and -16384 give 0.5.
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) * kSampleScale);
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out = samples;
    out.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0);  // a silent clip: zeros
    for (int16_t& s : out) s = std::max<int16_t>(s, -32767);                     // symmetric, as files expect
    return out;
}

}  // namespace engine
