// Sounds of the menus, rewards and small celebrations.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Instruments.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SampleBuffer.h"
#include "game/content/SoundRecipes.h"

namespace game::recipes {

using namespace engine::synth;
using engine::AudioClip;

namespace {
// Takes musical units and converts both: the start time becomes a frame offset and the MIDI number
// a frequency, so subtracting 12 from `midi` gives the octave below.
void Play(SampleBuffer& out, Instrument instrument, float atSeconds, float midi, float seconds,
          float velocity, uint32_t seed) {
    RenderNote(instrument, out, FramesOf(atSeconds), {MidiToFrequency(midi), seconds, velocity, 0.0f}, seed);
}

// The fade comes before the normalizing, so the peak is set by the samples as they will be heard,
// not by a tail that the fade has turned down.
AudioClip FinishMenuSound(SampleBuffer& buffer, const char* name, float peak = 0.85f) {
    buffer.FadeOut(0.02f);
    buffer.Normalize(peak);
    return buffer.ToClip(name);
}

/// A short metallic click (the cash drawer, a coin).
void Clink(SampleBuffer& out, int at, float hz, float seconds, uint32_t seed) {
    Noise noise(seed);
    Biquad band(FilterType::BandPass, hz, 3.0f);
    float level = 1.0f;
    const float fall = DecayCoef(seconds);
    // The loop lasts six times the decay setting, so 0.008 s makes a click of 0.048 s, long enough
    // for the level to die away.
    for (int i = 0; i < FramesOf(seconds * 6.0f); ++i, level *= fall)
        out.Add(at + i, band.Process(noise.White()) * level);
}
}  // namespace

AudioClip CelebShort() {
    auto b = SampleBuffer::OfSeconds(1, seconds::celebShort);
    constexpr float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int k = 0; k < 4; ++k) {
        const float at = 0.075f * static_cast<float>(k);
        // Notes start 0.075 s apart and the first three last 0.07 s, so they barely separate; the
        // last, at 0.225 s, is held.
        const float length = k == 3 ? 0.45f : 0.07f;
        Play(b, Instrument::Lead, at, notes[k], length, 0.8f, 100 + static_cast<uint32_t>(k));
        Play(b, Instrument::Pluck, at, notes[k] - 12.0f, length, 0.5f, 110 + static_cast<uint32_t>(k));
    }
    // Starts together with the fourth note: 3 × 0.075 = 0.225 s.
    Play(b, Instrument::Bell, 0.225f, 96.0f, 0.25f, 0.35f, 120);
    return FinishMenuSound(b, "celebShort");
}

AudioClip CaChing() {
    auto b = SampleBuffer::OfSeconds(1, seconds::caChing);
    Clink(b, 0, 3200.0f, 0.008f, 131);
    // Starts after the first click's 0.048 s, so two separate clicks are heard.
    Clink(b, FramesOf(0.055f), 2600.0f, 0.01f, 132);
    Play(b, Instrument::Bell, 0.1f, 96.0f, 0.35f, 1.0f, 133);   // C7
    Play(b, Instrument::Bell, 0.1f, 100.0f, 0.35f, 0.7f, 134);  // E7
    Play(b, Instrument::Bell, 0.16f, 103.0f, 0.3f, 0.4f, 135);  // G7 sparkle
    return FinishMenuSound(b, "caChing");
}

AudioClip Success1() {
    auto b = SampleBuffer::OfSeconds(1, seconds::success1);
    constexpr float notes[] = {79.0f, 84.0f, 88.0f};
    for (int k = 0; k < 3; ++k) {
        Play(b, Instrument::Bell, 0.11f * static_cast<float>(k), notes[k], 0.4f, 0.9f,
             140 + static_cast<uint32_t>(k));
        Play(b, Instrument::Pluck, 0.11f * static_cast<float>(k), notes[k] - 12.0f, 0.15f, 0.5f,
             150 + static_cast<uint32_t>(k));
    }
    // The note number keeps the seeds apart: 220, 224 and 227, clear of the 140s and 150s above.
    for (float m : {60.0f, 64.0f, 67.0f})
        Play(b, Instrument::Pad, 0.0f, m, 0.5f, 0.25f, 160 + static_cast<uint32_t>(m));
    return FinishMenuSound(b, "success1");
}

AudioClip ButtonClick() {
    auto b = SampleBuffer::OfSeconds(1, seconds::buttonClick);
    Oscillator blip(Wave::Sine);
    Sweep pitch(1700.0f, 900.0f, 0.015f);
    Noise noise(171);
    float level = 1.0f;
    const float fall = DecayCoef(0.01f);
    for (int i = 0; i < b.Frames(); ++i, level *= fall) {
        // The noise fades in a straight line over 80 frames, from 0.4 through 0.2 at frame 40 to
        // nothing, independently of `level`.
        const float tick = i < 80 ? noise.White() * 0.4f * (1.0f - static_cast<float>(i) / 80.0f) : 0.0f;
        b.Add(i, level * blip.Next(pitch.Next()) + tick);
    }
    return FinishMenuSound(b, "buttonClick", 0.7f);
}

}  // namespace game::recipes
