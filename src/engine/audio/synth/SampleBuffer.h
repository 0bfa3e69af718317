#pragma once
// A mutable mono or stereo buffer that synthesised clips are written into, then frozen as an AudioClip.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

class SampleBuffer {
public:
    SampleBuffer(int channels, int frames);
    static SampleBuffer OfSeconds(int channels, float seconds);

    [[nodiscard]] int Channels() const { return channels; }
    [[nodiscard]] int Frames() const { return frames; }
    [[nodiscard]] float& At(int frame, int channel) { return data[Index(frame, channel)]; }
    [[nodiscard]] float At(int frame, int channel) const { return data[Index(frame, channel)]; }
    /// Adds to every channel; frames outside the buffer are ignored.
    void Add(int frame, float value) {
        if (frame < 0 || frame >= frames) return;
        for (int c = 0; c < channels; ++c) data[Index(frame, c)] += value;
    }
    /// Adds with a pan in [-1, 1] (mono buffers ignore the pan).
    void AddPanned(int frame, float value, float pan) {
        if (frame < 0 || frame >= frames) return;
        if (channels == 1) {
            data[Index(frame, 0)] += value;
            return;
        }
        data[Index(frame, 0)] += value * (pan > 0.0f ? 1.0f - pan : 1.0f);
        data[Index(frame, 1)] += value * (pan < 0.0f ? 1.0f + pan : 1.0f);
    }
    void AddBuffer(const SampleBuffer& source, int atFrame, float gain = 1.0f);
    /// Adds channel 0 of `source` with a gain and a pan.
    void AddPannedBuffer(const SampleBuffer& source, int atFrame, float gain, float pan);

    void Scale(float gain);
    [[nodiscard]] float Peak() const;
    /// Scales so the loudest sample is `peak`; a silent buffer stays silent.
    void Normalize(float peak);
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    /// Adds everything past `loopFrames` onto the start (wrapping as often as needed) and cuts there,
    /// so notes ringing past the loop's end sound at its beginning when it repeats.
    void FoldTail(int loopFrames);
    /// tanh-style soft limiter for sums that may exceed 1.
    void SoftClip(float drive);

    [[nodiscard]] AudioClip ToClip(std::string name) const;

private:
    [[nodiscard]] size_t Index(int frame, int channel) const {
        return static_cast<size_t>(frame) * static_cast<size_t>(channels) + static_cast<size_t>(channel);
    }
    int channels;
    int frames;
    std::vector<float> data;
};

}  // namespace engine::synth
