/*
 * Holds interleaved float samples in one or two channels and offers the mixing, level and fade
 * steps needed to build a clip. Buffers are summed in without limiting, so a mix may exceed 1
 * until SoftClip or Normalize brings it down. Each operation works in place, and ToClip hands the
 * result over as an AudioClip.
 */
#include "engine/audio/synth/SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

// The vector's size uses the clamped channels and frames, so both must stay declared ahead of
// data.
SampleBuffer::SampleBuffer(int channelCount, int frameCount)
    : channels(std::clamp(channelCount, 1, 2)),
      frames(std::max(0, frameCount)),
      data(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f) {}

SampleBuffer SampleBuffer::OfSeconds(int channelCount, float seconds) {
    return SampleBuffer(channelCount, static_cast<int>(std::lround(seconds * AudioClip::kSampleRate)));
}

void SampleBuffer::AddPannedBuffer(const SampleBuffer& source, int atFrame, float gain, float pan) {
    // Clips the copy to both buffers up front: with atFrame = -10 the first 10 source frames are
    // skipped, and 100 source frames placed at 20 in a 50-frame buffer stop at source frame 30.
    const int from = std::max(0, -atFrame);
    const int to = std::min(source.frames, frames - atFrame);
    // Panning only lowers the far side: pan 0.5 gives left half gain and right full gain, and the
    // centre keeps both at full gain.
    const float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f),
                right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
    for (int f = from; f < to; ++f) {
        const float s = source.At(f, 0);
        if (channels == 1) {
            data[Index(atFrame + f, 0)] += s * gain;
        } else {
            data[Index(atFrame + f, 0)] += s * left;
            data[Index(atFrame + f, 1)] += s * right;
        }
    }
}

void SampleBuffer::AddBuffer(const SampleBuffer& source, int atFrame, float gain) {
    for (int f = 0; f < source.frames; ++f) {
        const int to = atFrame + f;
        if (to < 0) continue;
        if (to >= frames) break;
        // A mono source feeds every target channel; a stereo source mixed into a mono target
        // contributes only its left channel.
        for (int c = 0; c < channels; ++c)
            data[Index(to, c)] += gain * source.At(f, source.channels == 1 ? 0 : std::min(c, 1));
    }
}

void SampleBuffer::Scale(float gain) {
    for (float& s : data) s *= gain;
}

float SampleBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : data) peak = std::max(peak, std::fabs(s));
    return peak;
}

void SampleBuffer::Normalize(float peak) {
    const float p = Peak();
    if (p > 0.0f) Scale(peak / p);
}

void SampleBuffer::FadeIn(float seconds) {
    // A fade longer than the buffer shrinks to fit. With n = 0 the loop never runs, so there is no
    // division by zero.
    const int n = std::min(frames, static_cast<int>(seconds * AudioClip::kSampleRate));
    for (int f = 0; f < n; ++f)
        for (int c = 0; c < channels; ++c) data[Index(f, c)] *= static_cast<float>(f) / static_cast<float>(n);
}

void SampleBuffer::FadeOut(float seconds) {
    const int n = std::min(frames, static_cast<int>(seconds * AudioClip::kSampleRate));
    // Counts backwards from the end, so the very last frame is multiplied by 0.
    for (int i = 0; i < n; ++i) {
        const int f = frames - 1 - i;
        for (int c = 0; c < channels; ++c) data[Index(f, c)] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

void SampleBuffer::FoldTail(int loopFrames) {
    if (loopFrames <= 0 || loopFrames >= frames) return;
    // Writes land only below loopFrames and reads only at or above it, so no folded sum is read
    // again. With a loop of 100, frame 230 is added to frame 30.
    for (int f = loopFrames; f < frames; ++f)
        for (int c = 0; c < channels; ++c) data[Index(f % loopFrames, c)] += data[Index(f, c)];
    frames = loopFrames;
    data.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
}

void SampleBuffer::SoftClip(float drive) {
    // Pade approximation of tanh, exact enough for a limiter and far cheaper
    auto curve = [](float x) {
        // The curve reaches exactly 1 at x = 3 (3 * 36 / 108) and would keep growing beyond it,
        // hence the clamp.
        x = std::clamp(x, -3.0f, 3.0f);
        return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
    };
    // Rescales so that an input of 1 still comes out as 1 whatever the drive.
    const float norm = 1.0f / curve(drive);
    for (float& s : data) s = curve(s * drive) * norm;
}

AudioClip SampleBuffer::ToClip(std::string name) const { return AudioClip(std::move(name), data, channels); }

}  // namespace engine::synth
