// Sounds of the pitch: ball, footballers, referee and crowd.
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
/// A falling sine thump plus a filtered noise crack: the family of ball impacts.
void Impact(SampleBuffer& out, int at, float f0, float f1, float bodyDecay, float crackHz, float crackDecay,
            float crackGain, uint32_t seed) {
    // The pitch falls over 80% of the body's decay time, while body and crack fade at separate
    // rates. Only the ratio of crackGain to the body's 1.0 matters for the mix, which is why it
    // may exceed 1: Finish sets the final level.
    Oscillator body(Wave::Sine);
    Sweep pitch(f0, f1, bodyDecay * 0.8f);
    Noise noise(seed);
    Biquad crack(FilterType::BandPass, crackHz, 1.1f);
    float bodyLevel = 1.0f, crackLevel = crackGain;
    const float bodyFall = DecayCoef(bodyDecay), crackFall = DecayCoef(crackDecay);
    // Runs for eight body decay times or to the end of the buffer, whichever comes first; a start
    // past the end gives a negative length and no loop.
    const int length = std::min(out.Frames() - at, FramesOf(bodyDecay * 8.0f));
    for (int i = 0; i < length; ++i) {
        // A ramp over 12 samples, from 0 through 0.5 at sample 6 to full, keeps the noise from
        // starting with a click.
        const float attack = std::min(1.0f, static_cast<float>(i) / 12.0f);
        out.Add(at + i,
                attack * (body.Next(pitch.Next()) * bodyLevel + crack.Process(noise.White()) * crackLevel));
        bodyLevel *= bodyFall;
        crackLevel *= crackFall;
    }
}

// Fading comes first so that the level is set on the samples as they will be heard. Recipes can
// therefore mix at any gain and choose loudness through peak alone.
AudioClip Finish(SampleBuffer& buffer, const char* name, float peak = 0.9f) {
    buffer.FadeOut(0.01f);
    buffer.Normalize(peak);
    return buffer.ToClip(name);
}

/// A pea whistle blast: a bright tone trilled by the pea, with some breath.
void Blast(SampleBuffer& out, int at, float seconds, uint32_t seed) {
    // One slow trill drives both pitch and loudness, so they move together as they do with a real
    // pea: at its extremes the tone swings between 2710 and 2990 Hz and the gain between 0.6 and
    // 1.0. The overtone is fed twice the current frequency and so stays an octave above
    // throughout.
    Oscillator tone(Wave::Sine), overtone(Wave::Sine), trill(Wave::Sine);
    Noise breath(seed);
    Biquad breathBand(FilterType::BandPass, 2900.0f, 4.0f);
    // Unlike in Impact, the length is not cut to the buffer, so callers should keep the start plus
    // seconds within the clip.
    const int length = FramesOf(seconds);
    const int attack = FramesOf(0.015f), release = FramesOf(0.05f);
    for (int i = 0; i < length; ++i) {
        const float pea = trill.Next(27.0f);
        const float f = 2850.0f + 140.0f * pea;
        float env = 1.0f;
        if (i < attack) env = static_cast<float>(i) / static_cast<float>(attack);
        // The release overwrites the attack value instead of multiplying it, so a blast has to
        // last longer than both ramps together, 0.065 s.
        if (i > length - release) env = static_cast<float>(length - i) / static_cast<float>(release);
        const float s = 0.7f * tone.Next(f) + 0.12f * overtone.Next(2.0f * f) +
                        0.25f * breathBand.Process(breath.White());
        out.Add(at + i, s * env * (0.8f + 0.2f * pea));
    }
}
}  // namespace

AudioClip Kick() {
    auto b = SampleBuffer::OfSeconds(1, seconds::kick);
    Impact(b, 0, 240.0f, 70.0f, 0.05f, 1900.0f, 0.012f, 1.4f, 11);
    return Finish(b, "kick");
}

// Lighter than a kick: the pitch starts higher and falls less, the crack is shorter and weaker,
// and the peak is 0.7 instead of 0.9.
AudioClip BallTouch() {
    auto b = SampleBuffer::OfSeconds(1, seconds::ballTouch);
    Impact(b, 0, 300.0f, 190.0f, 0.03f, 2400.0f, 0.004f, 0.6f, 12);
    return Finish(b, "ballTouch", 0.7f);
}

AudioClip BallOnWall() {
    auto b = SampleBuffer::OfSeconds(1, seconds::ballOnWall);
    Impact(b, 0, 160.0f, 60.0f, 0.06f, 650.0f, 0.03f, 1.8f, 13);
    // the boards ring with a short wooden tone
    Oscillator wood(Wave::Triangle);
    float level = 0.35f;
    const float fall = DecayCoef(0.045f);
    // The wood tone is added over the thump from the first sample, and its level falls once per
    // frame in the loop header.
    for (int i = 0; i < b.Frames(); ++i, level *= fall) b.Add(i, wood.Next(330.0f) * level);
    return Finish(b, "ballOnWall");
}

AudioClip Missile() {
    auto b = SampleBuffer::OfSeconds(1, seconds::missile);
    Noise noise(21);
    Biquad band;
    Oscillator zoom(Wave::Triangle);
    Sweep zoomPitch(950.0f, 260.0f, 0.8f);
    const int n = b.Frames();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // the whoosh peaks as the ball passes, then fades away down the pitch
        const float env = t < 0.12f ? t / 0.12f : std::exp(-(t - 0.12f) / 0.22f);
        // Retuning every 32 samples saves the cost of new filter coefficients on each one. The
        // test also holds at i = 0, which matters because band has no settings until then. The
        // centre climbs from 500 Hz to roughly 2550 Hz at 0.15 s and then sinks.
        if ((i & 31) == 0)
            band.Set(FilterType::BandPass,
                     500.0f + 2600.0f * std::sqrt(std::min(1.0f, t / 0.15f)) * std::exp(-t * 1.6f), 1.4f);
        b.Add(i, env * (band.Process(noise.Pink() * 3.0f) + 0.18f * zoom.Next(zoomPitch.Next())));
    }
    return Finish(b, "missile");
}

AudioClip GoalPreDrop() {
    auto b = SampleBuffer::OfSeconds(1, seconds::goalPreDrop);
    // The second saw starts at another phase and runs 0.7% sharp, so the pair beats against
    // itself: about 1.2 times a second at 170 Hz and 4.9 times at 700 Hz.
    Oscillator a(Wave::Saw), c(Wave::Saw, 0.37), trem(Wave::Sine);
    Sweep pitch(170.0f, 700.0f, 1.5f), tremRate(6.0f, 22.0f, 1.5f);
    Biquad lp;
    Noise noise(31);
    OnePole hiss(6000.0f);
    const int n = b.Frames();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float rise = std::min(1.0f, t / 1.5f);
        // Squaring rise holds the brightness back for the end: halfway through, the cutoff is 1500
        // Hz of its final 4500.
        if ((i & 31) == 0) lp.Set(FilterType::LowPass, 500.0f + 4000.0f * rise * rise, 2.0f);
        const float f = pitch.Next();
        const float tone = lp.Process(0.5f * a.Next(f) + 0.5f * c.Next(f * 1.007f));
        const float air = noise.White() - hiss.LowPass(noise.White());
        // The tremolo dips to half volume and speeds up from 6 to 22 beats a second as the pitch
        // climbs, which builds the tension.
        const float wobble = 0.75f + 0.25f * trem.Next(tremRate.Next());
        b.Add(i, (0.2f + 0.8f * rise) * wobble * (tone + 0.25f * rise * air));
    }
    b.FadeIn(0.02f);
    b.FadeOut(0.06f);
    return Finish(b, "goalPreDrop", 0.85f);
}

// Lays the boom down first, then adds five notes on top, each with its own oscillators, filter and
// envelope, since these carry state from sample to sample.
AudioClip GoalDrop() {
    auto b = SampleBuffer::OfSeconds(1, seconds::goalDrop);
    Impact(b, 0, 120.0f, 36.0f, 0.35f, 2500.0f, 0.25f, 0.8f, 41);
    // a bright major stab over the boom
    constexpr float chord[] = {60.0f, 64.0f, 67.0f, 72.0f, 76.0f};
    for (size_t k = 0; k < std::size(chord); ++k) {
        // A different starting phase for each saw keeps their jumps from all landing on the first
        // sample.
        Oscillator saw(Wave::Saw, 0.13 * static_cast<double>(k)), square(Wave::Square);
        Biquad lp;
        Envelope env({0.005f, 0.5f, 0.35f, 0.35f}, 0.9f);
        const float f = MidiToFrequency(chord[k]);
        float bright = 1.0f;
        const float fall = DecayCoef(0.4f);
        for (int i = 0; i < b.Frames(); ++i) {
            // The cutoff falls from 5200 Hz towards 700 Hz as bright decays, so the stab opens
            // sharp and grows dull.
            if ((i & 31) == 0) lp.Set(FilterType::LowPass, 700.0f + 4500.0f * bright, 0.8f);
            bright *= fall;
            b.Add(i, 0.16f * env.Next() * lp.Process(saw.Next(f) + 0.4f * square.Next(f * 0.5f)));
        }
    }
    return Finish(b, "goalDrop");
}

AudioClip Flinch() {
    auto b = SampleBuffer::OfSeconds(1, seconds::flinch);
    Impact(b, 0, 420.0f, 140.0f, 0.03f, 1500.0f, 0.01f, 0.7f, 51);
    // a dizzy cartoon wobble after the bonk
    Oscillator a(Wave::Sine), fifth(Wave::Triangle), wobble(Wave::Sine);
    Sweep pitch(760.0f, 360.0f, 0.6f);
    // The wobble waits 30 ms so the bonk is heard on its own first.
    const int start = FramesOf(0.03f);
    float level = 0.8f;
    const float fall = DecayCoef(0.28f);
    for (int i = start; i < b.Frames(); ++i, level *= fall) {
        // Swings the falling pitch by 7% either way, 13 times a second. The second voice follows
        // at 1.5 times this frequency, so the interval of a fifth holds through the whole slide.
        const float f = pitch.Next() * (1.0f + 0.07f * wobble.Next(13.0f));
        b.Add(i, level * (0.7f * a.Next(f) + 0.25f * fifth.Next(f * 1.5f)));
    }
    return Finish(b, "flinch", 0.8f);
}

AudioClip Slide() {
    auto b = SampleBuffer::OfSeconds(1, seconds::slide);
    Noise noise(61), grit(62);
    Biquad band(FilterType::BandPass, 700.0f, 0.8f);
    OnePole lp(2200.0f), roughness(40.0f);
    const int n = b.Frames();
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = t < 0.03f ? t / 0.03f : t < 0.4f ? 1.0f : std::exp(-(t - 0.4f) / 0.09f);
        // Heavily smoothed noise acts as a slow random gain that never drops below 0.6, giving the
        // scrape its uneven grain. It has its own seed so the grain is independent of the hiss it
        // shapes.
        const float rough = 0.6f + 2.5f * std::fabs(roughness.LowPass(grit.White()));
        b.Add(i, env * rough * lp.LowPass(band.Process(noise.White())));
    }
    return Finish(b, "slide", 0.75f);
}

AudioClip Whistle() {
    auto b = SampleBuffer::OfSeconds(1, seconds::whistle);
    Blast(b, 0, 0.45f, 71);
    return Finish(b, "whistle", 0.6f);
}

AudioClip WhistleKickOff() {
    auto b = SampleBuffer::OfSeconds(1, seconds::whistleKickOff);
    Blast(b, 0, 0.95f, 72);
    return Finish(b, "whistleKickOff", 0.6f);
}

// Two short blasts and a long one, at 0 to 0.3, 0.45 to 0.75 and 0.9 to 1.95 s, so the clip needs
// at least 1.95 s. Separate seeds give each its own breath.
AudioClip WhistleEnd() {
    auto b = SampleBuffer::OfSeconds(1, seconds::whistleEnd);
    Blast(b, 0, 0.3f, 73);
    Blast(b, FramesOf(0.45f), 0.3f, 74);
    Blast(b, FramesOf(0.9f), 1.05f, 75);
    return Finish(b, "whistleEnd", 0.6f);
}

// Mixes two stereo layers: voices, which pass through the vowel filters, and a roar with claps,
// which bypasses them. Seeds are fixed, and all the voices draw from one generator in turn, so
// adding or removing a draw changes every voice after it.
AudioClip Cheers() {
    const int n = FramesOf(seconds::cheers);
    SampleBuffer voices(2, n), roar(2, n);
    Noise rnd(81);
    // many throats shouting "ah" at their own pitch, start and length; the formants are applied once to the
    // sum
    for (int v = 0; v < 18; ++v) {
        Oscillator saw(Wave::Saw, rnd.Range(0, 1));
        const float f = rnd.Range(150.0f, 330.0f);
        const float vibRate = rnd.Range(4.0f, 7.0f), pan = rnd.Range(-0.8f, 0.8f);
        const int start = FramesOf(rnd.Range(0.0f, 0.7f));
        Envelope env({rnd.Range(0.15f, 0.4f), 0.8f, 0.7f, rnd.Range(0.4f, 0.9f)}, rnd.Range(1.2f, 2.8f));
        // Late starters are cut at the end of the buffer.
        const int length = std::min(n - start, static_cast<int>(env.LengthFrames()));
        Oscillator vib(Wave::Sine, rnd.Range(0, 1));
        float bend = 1.0f;
        for (int i = 0; i < length; ++i) {
            // The vibrato advances only once in 32 frames, so its rate is multiplied by 32 to keep
            // the true speed. Between steps bend holds its value.
            if ((i & 31) == 0) bend = 1.0f + 0.015f * vib.Next(vibRate * 32.0f);
            voices.AddPanned(start + i, saw.Next(f * bend) * env.Next(), pan);
        }
    }
    // Separate noise for left and right makes the roar sound wide instead of sitting in the
    // middle.
    Noise left(82), right(83), claps(84);
    Biquad roarL(FilterType::BandPass, 900.0f, 0.5f), roarR(FilterType::BandPass, 950.0f, 0.5f);
    for (int i = 0; i < n; ++i) {
        roar.At(i, 0) = roarL.Process(left.Pink());
        roar.At(i, 1) = roarR.Process(right.Pink());
    }
    for (int c = 0; c < 50; ++c) {  // scattered hand claps
        const int at = FramesOf(claps.Range(0.1f, 3.2f));
        Biquad bp(FilterType::BandPass, claps.Range(1200.0f, 2200.0f), 1.5f);
        const float pan = claps.Range(-1.0f, 1.0f);
        float level = claps.Range(0.15f, 0.35f);
        for (int i = 0; i < FramesOf(0.03f); ++i, level *= 0.996f)
            roar.AddPanned(at + i, bp.Process(claps.White()) * level, pan);
    }
    SampleBuffer out(2, n);
    constexpr float formantHz[] = {730.0f, 1100.0f, 2450.0f};
    constexpr float formantQ[] = {2.5f, 3.0f, 4.0f};
    constexpr float formantGain[] = {1.0f, 0.55f, 0.25f};
    for (int ch = 0; ch < 2; ++ch) {
        // Filters remember past samples, so each channel gets a fresh set and the left cannot leak
        // into the right.
        Biquad f0(FilterType::BandPass, formantHz[0], formantQ[0]),
            f1(FilterType::BandPass, formantHz[1], formantQ[1]),
            f2(FilterType::BandPass, formantHz[2], formantQ[2]);
        for (int i = 0; i < n; ++i) {
            const float x = voices.At(i, ch);
            const float ah = formantGain[0] * f0.Process(x) + formantGain[1] * f1.Process(x) +
                             formantGain[2] * f2.Process(x);
            // The swell reaches 1 after one second and is down to about 0.37 at 2.2 s.
            const float t = static_cast<float>(i) / kRate;
            // the crowd swells to a peak and dies away
            const float swell = t < 1.0f ? t : std::exp(-(t - 1.0f) / 1.2f);
            out.At(i, ch) = swell * (0.35f * ah + 0.9f * roar.At(i, ch));
        }
    }
    // Does its own ending instead of calling Finish, because a crowd needs a far longer fade than
    // 10 ms.
    out.FadeIn(0.05f);
    out.FadeOut(0.3f);
    out.Normalize(0.85f);
    return out.ToClip("cheers");
}

}  // namespace game::recipes
