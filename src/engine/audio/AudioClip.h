#pragma once
// A PCM clip held in memory as interleaved 16-bit samples (a stereo clip whose channels are equal is
// kept as mono). A clip may also carry only its shape — length and channel count, no samples — where
// nobody listens (headless runs): it plays, ends and loops like the full clip, in silence.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kSampleScale = 1.0f / 32768.0f;  // a stored sample times this is in [-1, 1)

    /// `samples` are interleaved floats in [-1, 1] (clamped); channels is 1 (mono) or 2 (stereo), other
    /// counts are clamped to that range.
    AudioClip(std::string name, std::span<const float> samples, int channels, int frequency = kSampleRate);
    /// Takes 16-bit PCM (interleaved) as it is.
    static AudioClip FromInt16(std::string name, std::span<const int16_t> samples, int channels,
                               int frequency = kSampleRate);
    /// A clip of `frames` sample frames without samples: silent wherever it is mixed.
    static AudioClip Silent(std::string name, int frames, int channels, int frequency = kSampleRate);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] int Channels() const { return channels; }
    [[nodiscard]] int Frequency() const { return frequency; }
    /// Sample frames (one sample per channel each).
    [[nodiscard]] int Frames() const { return frames; }
    /// Seconds.
    [[nodiscard]] float Length() const { return static_cast<float>(frames) / static_cast<float>(frequency); }
    /// False for a clip made by Silent.
    [[nodiscard]] bool HasSamples() const { return !samples.empty(); }
    /// Interleaved stored samples (empty for a silent clip); multiply by kSampleScale for [-1, 1).
    [[nodiscard]] std::span<const int16_t> Data() const { return samples; }
    /// Sample of one channel in [-1, 1); a mono clip answers the same for both channels, a silent one 0.
    [[nodiscard]] float At(int frame, int channel) const {
        if (samples.empty()) return 0.0f;
        return static_cast<float>(samples[static_cast<size_t>(frame) * static_cast<size_t>(channels) +
                                          static_cast<size_t>(channels == 1 ? 0 : channel)]) *
               kSampleScale;
    }
    [[nodiscard]] float Peak() const;
    [[nodiscard]] float Rms() const;
    /// Bytes held by the samples.
    [[nodiscard]] size_t SampleBytes() const { return samples.size() * sizeof(int16_t); }
    [[nodiscard]] std::vector<int16_t> ToInt16() const;

private:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency, int frames);
    /// Drops the second channel when it equals the first.
    void FoldIdenticalChannels();

    std::string name;
    std::vector<int16_t> samples;
    int channels = 1;
    int frequency = kSampleRate;
    int frames = 0;
};

}  // namespace engine
