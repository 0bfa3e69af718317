#pragma once
// A PCM clip held in memory as interleaved float samples in [-1, 1].
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    /// `samples` are interleaved; channels is 1 (mono) or 2 (stereo), other counts are clamped to that range.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency = kSampleRate);
    /// Converts 16-bit PCM (interleaved) to the float form.
    static AudioClip FromInt16(std::string name, std::span<const int16_t> samples, int channels,
                               int frequency = kSampleRate);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] int Channels() const { return channels; }
    [[nodiscard]] int Frequency() const { return frequency; }
    /// Sample frames (one sample per channel each).
    [[nodiscard]] int Frames() const { return frames; }
    /// Seconds.
    [[nodiscard]] float Length() const { return static_cast<float>(frames) / static_cast<float>(frequency); }
    [[nodiscard]] std::span<const float> Data() const { return samples; }
    /// Sample of one channel; a mono clip answers the same for both channels.
    [[nodiscard]] float At(int frame, int channel) const {
        return samples[static_cast<size_t>(frame) * static_cast<size_t>(channels) +
                       static_cast<size_t>(channels == 1 ? 0 : channel)];
    }
    [[nodiscard]] float Peak() const;
    [[nodiscard]] float Rms() const;
    [[nodiscard]] std::vector<int16_t> ToInt16() const;

private:
    std::string name;
    std::vector<float> samples;
    int channels = 1;
    int frequency = kSampleRate;
    int frames = 0;
};

}  // namespace engine
