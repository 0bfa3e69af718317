// Sounds of the power-ups, one per effect and each of its own family, so the ear tells them apart
// as quickly as the eye: a rising zap, an icy shimmer, a warp, falling bricks, a fanfare, ice cracking.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SampleBuffer.h"
#include "game/content/SoundRecipes.h"

namespace game::recipes {

using namespace engine::synth;
using engine::AudioClip;

namespace {

// Last step of each recipe here. The short fades keep the clip from clicking where it starts or is
// cut off, and normalising comes after them so the final peak is exact. Recipes can therefore mix
// layers without watching the sum: only the balance between layers matters.
AudioClip Done(SampleBuffer& b, const char* name, float peak = 0.85f) {
    b.FadeIn(0.004f);
    b.FadeOut(0.03f);
    b.Normalize(peak);
    return b.ToClip(name);
}

// Turns a frame index back into time, the reverse of FramesOf.
float Seconds(int frame) { return static_cast<float>(frame) / kRate; }

}  // namespace

AudioClip PowerUpHyperSpeed() {
    auto b = SampleBuffer::OfSeconds(1, seconds::powerUpHyperSpeed);
    Oscillator saw(Wave::Saw), sub(Wave::Square);
    Sweep pitch(180.0f, 1400.0f, 0.6f);
    // A fixed seed makes the noise, and so the clip, the same on each run.
    Noise noise(51);
    Biquad band;
    for (int i = 0; i < b.Frames(); ++i) {
        const float t = Seconds(i);
        // The filter is retuned once per 32 frames, which is too fine to hear as steps and much
        // cheaper than each frame. Frame 0 is included, so the filter is set before its first use.
        // The centre climbs from 800 to 5800 Hz in 0.6 seconds, alongside the pitch.
        if ((i & 31) == 0) band.Set(FilterType::BandPass, 800.0f + 5000.0f * std::min(1.0f, t / 0.6f), 1.2f);
        const float f = pitch.Next();
        // Loudness grows from 0.4 to 0.95 at 0.55 seconds, then drops fast: at 0.75 seconds about
        // 0.04 is left.
        const float env = t < 0.55f ? 0.4f + t : std::exp(-(t - 0.55f) / 0.06f);
        b.Add(i,
              env * (0.35f * saw.Next(f) + 0.15f * sub.Next(f * 0.5f) + 0.5f * band.Process(noise.White())));
    }
    return Done(b, "powerUp_hyperSpeed");
}

AudioClip PowerUpFreezeRival() {
    auto b = SampleBuffer::OfSeconds(1, seconds::powerUpFreezeRival);
    // Glassy bell partials at inharmonic ratios, then a crack of ice.
    constexpr float partials[] = {1.0f, 2.76f, 5.4f, 8.93f};
    for (size_t k = 0; k < std::size(partials); ++k) {
        Oscillator o(Wave::Sine, 0.21 * static_cast<double>(k));
        // The lowest partial is 659 Hz, the others about 1820, 3560 and 5887 Hz. Higher ones start
        // quieter and die sooner, as in a struck bell.
        const float f = 1318.5f * partials[k] * 0.5f;
        float level = 0.5f / static_cast<float>(k + 1);
        const float fall = DecayCoef(0.5f / static_cast<float>(k + 1));
        for (int i = 0; i < b.Frames(); ++i, level *= fall) b.Add(i, level * o.Next(f));
    }
    Noise noise(52);
    Biquad crack(FilterType::HighPass, 3500.0f, 0.8f);
    float level = 1.0f;
    // The crack starts at frame 0 on top of the bell and dies within a few hundredths of a second,
    // so it serves as the attack.
    const float fall = DecayCoef(0.03f);
    for (int i = 0; i < b.Frames(); ++i, level *= fall) b.Add(i, level * crack.Process(noise.White()));
    return Done(b, "powerUp_freezeRival");
}

AudioClip PowerUpBallTeleport() {
    auto b = SampleBuffer::OfSeconds(1, seconds::powerUpBallTeleport);
    Oscillator tone(Wave::Sine), wobble(Wave::Sine), shimmer(Wave::Triangle);
    Sweep down(1600.0f, 200.0f, 0.3f), up(200.0f, 2200.0f, 0.35f);
    for (int i = 0; i < b.Frames(); ++i) {
        const float t = Seconds(i);
        // Only the sweep in use is stepped, so the rising one still stands at its 200 Hz start
        // when the falling one arrives there at 0.3 seconds, and the pitch does not jump. The
        // wobble bends it by 6 percent either way, 18 times a second.
        const float f = (t < 0.3f ? down.Next() : up.Next()) * (1.0f + 0.06f * wobble.Next(18.0f));
        const float env = t < 0.6f ? 1.0f : std::exp(-(t - 0.6f) / 0.03f);
        b.Add(i, env * (0.7f * tone.Next(f) + 0.2f * shimmer.Next(f * 1.5f)));
    }
    return Done(b, "powerUp_ballTeleport");
}

AudioClip PowerUpWallBlock() {
    auto b = SampleBuffer::OfSeconds(1, seconds::powerUpWallBlock);
    Noise noise(53);
    // Three heavy blocks landing one after another.
    for (int hit = 0; hit < 3; ++hit) {
        // Hits start at 0, 0.12 and 0.24 seconds, with starting pitches of 110, 98 and 86 Hz, so
        // each block sounds heavier. Their tails overlap because Add mixes into the buffer.
        const int at = FramesOf(0.12f * static_cast<float>(hit));
        Oscillator body(Wave::Sine);
        Sweep pitch(110.0f - 12.0f * static_cast<float>(hit), 45.0f, 0.12f);
        Biquad grit(FilterType::BandPass, 900.0f, 1.0f);
        float level = 1.0f, gritLevel = 0.8f;
        // The grit fades far sooner than the body, leaving a scrape at the impact and then a low
        // thud.
        const float fall = DecayCoef(0.09f), gritFall = DecayCoef(0.025f);
        for (int i = 0; at + i < b.Frames() && i < FramesOf(0.5f); ++i) {
            b.Add(at + i, level * body.Next(pitch.Next()) + gritLevel * grit.Process(noise.White()));
            level *= fall;
            gritLevel *= gritFall;
        }
    }
    return Done(b, "powerUp_wallBlock", 0.9f);
}

AudioClip PowerUpGiantGoal() {
    auto b = SampleBuffer::OfSeconds(1, seconds::powerUpGiantGoal);
    // A brassy rising arpeggio that lands on a held major chord.
    constexpr float notes[] = {55.0f, 59.0f, 62.0f, 67.0f};
    for (size_t k = 0; k < std::size(notes); ++k) {
        const int at = FramesOf(0.09f * static_cast<float>(k));
        Oscillator saw(Wave::Saw, 0.17 * static_cast<double>(k));
        Biquad lp;
        // Each note starts 0.09 seconds later and is held 0.09 less, so all four let go together
        // at 0.95 seconds. The release of 0.25 then ends at 1.2, the clip's length: change one and
        // the others must follow.
        Envelope env({0.01f, 0.15f, 0.6f, 0.25f}, 0.95f - 0.09f * static_cast<float>(k));
        // Raised by an octave, the notes are 67, 71, 74 and 79, a G major chord.
        const float f = MidiToFrequency(notes[k] + 12.0f);
        for (int i = 0; at + i < b.Frames(); ++i) {
            // Time counts from the note's own start, so each note brightens from 900 to 3400 Hz in
            // its first quarter second.
            if ((i & 31) == 0)
                lp.Set(FilterType::LowPass, 900.0f + 2500.0f * std::min(1.0f, Seconds(i) * 4.0f), 1.0f);
            b.Add(at + i, 0.3f * env.Next() * lp.Process(saw.Next(f)));
        }
    }
    return Done(b, "powerUp_giantGoal");
}

AudioClip PowerUpSlipperyPitch() {
    auto b = SampleBuffer::OfSeconds(1, seconds::powerUpSlipperyPitch);
    Noise noise(54);
    Biquad hiss(FilterType::HighPass, 5000.0f, 0.7f);
    Oscillator glide(Wave::Sine);
    Sweep pitch(900.0f, 300.0f, 1.0f);
    for (int i = 0; i < b.Frames(); ++i) {
        const float t = Seconds(i);
        // Crackles: sparse clicks of filtered noise over a sliding whistle.
        const float click = noise.White() > 0.985f ? 1.0f : 0.0f;
        // A rise of 0.05 seconds, then a slow fall. About 0.16 is left at the end of the clip,
        // which the closing fade takes to silence.
        const float env = std::min(1.0f, t / 0.05f) * std::exp(-t / 0.6f);
        b.Add(i,
              env * (0.8f * hiss.Process(click + 0.15f * noise.White()) + 0.25f * glide.Next(pitch.Next())));
    }
    // The name follows the power-up's id, not the function's name, and has to match the row in the
    // clip table.
    return Done(b, "powerUp_slipperyMoveRival");
}

}  // namespace game::recipes
