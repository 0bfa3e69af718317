/*
 * Synthesizes single notes and drum hits into a caller's buffer. RenderNote checks the start frame
 * and routes to Drum or Tonal, which build fresh oscillators and filters for the note and pass
 * each sample to AddPanned. Random values come from a Noise built on the caller's seed.
 * NoteTailSeconds repeats the lengths used by the renderers, so a changed decay or drum length
 * must be changed there too.
 */
#include "engine/audio/synth/Instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"

namespace engine::synth {

namespace {
constexpr int kRate = AudioClip::kSampleRate;

// Values are attack, decay, sustain and release. Pluck has a sustain of 0, so it dies away even
// while the note is held.
Adsr ShapeOf(Instrument i) {
    switch (i) {
        case Instrument::Bass:
            return {0.004f, 0.12f, 0.6f, 0.05f};
        case Instrument::Lead:
            return {0.01f, 0.15f, 0.55f, 0.09f};
        case Instrument::Pad:
            return {0.09f, 0.6f, 0.75f, 0.25f};
        case Instrument::Pluck:
            return {0.002f, 0.18f, 0.0f, 0.08f};
        case Instrument::Bell:
            return {0.001f, 0.5f, 0.0f, 0.4f};
        default:
            return {0.001f, 0.1f, 0.0f, 0.05f};
    }
}

int Frames(float seconds) { return static_cast<int>(seconds * kRate); }

void Tonal(Instrument instrument, SampleBuffer& out, int start, const NoteSpec& n, uint32_t seed) {
    Noise rnd(seed);
    Envelope env(ShapeOf(instrument), n.seconds);
    // Stops at the end of the envelope or of the buffer, whichever comes first. RenderNote has
    // already checked that start lies inside the buffer, so the room left is at least one frame.
    const int length = std::min(static_cast<int>(env.LengthFrames()), out.Frames() - start);
    const float f = n.frequency;
    switch (instrument) {
        case Instrument::Bass: {
            Oscillator saw(Wave::Saw), sub(Wave::Sine);
            Biquad lp;
            float cutoff = 2200.0f;
            const float fall = DecayCoef(0.08f);
            for (int i = 0; i < length; ++i) {
                // Set needs a sine and a cosine, so the sweep updates only every 16 samples; the
                // filter keeps its memory between updates. The cutoff starts at 2380 Hz, is near
                // 989 Hz after 0.08 s and settles towards 180 Hz.
                if ((i & 15) == 0) lp.Set(FilterType::LowPass, 180.0f + cutoff, 0.9f);
                cutoff *= fall;
                const float s = lp.Process(0.55f * saw.Next(f) + 0.6f * sub.Next(f));
                out.AddPanned(start + i, s * env.Next() * n.velocity, n.pan);
            }
            break;
        }
        case Instrument::Lead: {
            Oscillator a(Wave::Square), b(Wave::Saw, rnd.Range(0, 1)), vib(Wave::Sine);
            a.SetPulseWidth(0.35f);
            OnePole lp(3800.0f);
            for (int i = 0; i < length; ++i) {
                // Vibrato enters after 0.15 s, so short notes stay steady. Its depth is 0.6
                // percent, about 2.6 Hz either way at 440 Hz.
                const float delayed = i > Frames(0.15f) ? 1.0f : 0.0f;
                const float freq = f * (1.0f + 0.006f * delayed * vib.Next(5.5f));
                // The 0.4 percent detune makes the two oscillators beat slowly: 440 Hz against
                // 441.76 Hz.
                const float s = lp.LowPass(0.5f * a.Next(freq) + 0.3f * b.Next(freq * 1.004f));
                out.AddPanned(start + i, s * env.Next() * n.velocity, n.pan);
            }
            break;
        }
        case Instrument::Pad: {
            Oscillator a(Wave::Saw, rnd.Range(0, 1)), b(Wave::Saw, rnd.Range(0, 1)), c(Wave::Triangle);
            // The cutoff follows the pitch at four times its frequency, 800 Hz for a 200 Hz note,
            // until it meets the 2400 Hz ceiling at 600 Hz.
            Biquad lp(FilterType::LowPass, std::min(2400.0f, f * 4.0f), 0.7f);
            for (int i = 0; i < length; ++i) {
                const float s =
                    lp.Process(0.3f * a.Next(f * 0.996f) + 0.3f * b.Next(f * 1.004f) + 0.4f * c.Next(f));
                out.AddPanned(start + i, s * env.Next() * n.velocity, n.pan);
            }
            break;
        }
        case Instrument::Pluck: {
            Oscillator a(Wave::Triangle), b(Wave::Square);
            b.SetPulseWidth(0.25f);
            OnePole lp(5000.0f);
            const float fall = DecayCoef(0.12f);
            float bright = 1.0f;
            for (int i = 0; i < length; ++i) {
                // Only the square part fades with this, so the tone mellows towards the plain
                // triangle, apart from the envelope's own decay.
                bright *= fall;
                const float s = lp.LowPass(0.7f * a.Next(f) + 0.3f * bright * b.Next(f));
                out.AddPanned(start + i, s * env.Next() * n.velocity, n.pan);
            }
            break;
        }
        case Instrument::Bell: {
            // inharmonic partials ring out at different rates
            constexpr float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
            constexpr float gains[] = {0.6f, 0.3f, 0.22f, 0.1f};
            constexpr float decays[] = {0.6f, 0.35f, 0.25f, 0.12f};
            for (int p = 0; p < 4; ++p) {
                Oscillator o(Wave::Sine);
                float level = gains[p] * n.velocity;
                // Longer notes ring longer: 0.5 s gives a factor of 1, while notes under 0.15 s
                // share the floor of 0.3.
                const float ring = decays[p] * std::max(0.3f, n.seconds * 2.0f);
                const float fall = DecayCoef(ring);
                // Nine time constants bring a partial down to about 0.0001 of its level, so the
                // cut is inaudible. The ring may run well past the note's gate.
                const int frames = std::min(out.Frames() - start, Frames(ring * 9.0f));
                for (int i = 0; i < frames; ++i) {
                    // A 40-sample ramp from zero softens the onset.
                    const float attack = std::min(1.0f, static_cast<float>(i) / 40.0f);
                    out.AddPanned(start + i, o.Next(f * ratios[p]) * level * attack, n.pan);
                    level *= fall;
                }
            }
            break;
        }
        default:
            break;
    }
}

void Drum(Instrument instrument, SampleBuffer& out, int start, const NoteSpec& n, uint32_t seed) {
    Noise noise(seed);
    const float v = n.velocity;
    switch (instrument) {
        case Instrument::Kick: {
            Oscillator body(Wave::Sine);
            // The glide is exponential, so halfway through, at 0.06 s, the pitch is about 88 Hz
            // rather than the midpoint of 104; after 0.12 s it holds 48 Hz.
            Sweep pitch(160.0f, 48.0f, 0.12f);
            float level = 1.0f;
            const float fall = DecayCoef(0.16f);
            const int length = Frames(0.45f);
            for (int i = 0; i < length; ++i) {
                // A noise burst over the first 90 samples, fading linearly to nothing, gives the
                // beater's attack.
                const float click =
                    i < 90 ? noise.White() * 0.3f * (1.0f - static_cast<float>(i) / 90.0f) : 0.0f;
                out.AddPanned(start + i, (body.Next(pitch.Next()) * level + click) * v, n.pan);
                level *= fall;
            }
            break;
        }
        case Instrument::Snare: {
            Oscillator tone(Wave::Triangle);
            Biquad hp(FilterType::HighPass, 1200.0f, 0.7f);
            // The tone dies faster than the noise: after 0.1 s they stand near 0.07 and 0.23,
            // which leaves mostly rattle.
            float toneLevel = 0.5f, noiseLevel = 0.7f;
            const float toneFall = DecayCoef(0.05f), noiseFall = DecayCoef(0.09f);
            const int length = Frames(0.35f);
            for (int i = 0; i < length; ++i) {
                const float s = tone.Next(185.0f) * toneLevel + hp.Process(noise.White()) * noiseLevel;
                out.AddPanned(start + i, s * v, n.pan);
                toneLevel *= toneFall;
                noiseLevel *= noiseFall;
            }
            break;
        }
        case Instrument::Clap: {
            Biquad bp(FilterType::BandPass, 1400.0f, 1.2f);
            const int length = Frames(0.25f);
            for (int i = 0; i < length; ++i) {
                const float t = static_cast<float>(i) / kRate;
                // three quick claps, then a short tail
                const float burst = std::fmod(t, 0.011f) < 0.004f && t < 0.033f ? 1.0f : 0.0f;
                // Bursts open for 4 ms at 0, 11 and 22 ms. The tail starts with the third one, and
                // taking the larger of the two lets it carry on without a gap when that burst
                // closes.
                const float tail = t >= 0.022f ? std::exp(-(t - 0.022f) / 0.06f) : 0.0f;
                out.AddPanned(start + i, bp.Process(noise.White()) * std::max(burst, tail) * 1.6f * v, n.pan);
            }
            break;
        }
        case Instrument::Hat:
        case Instrument::OpenHat: {
            Biquad hp(FilterType::HighPass, 7000.0f, 0.8f);
            float level = 0.5f;
            const bool isOpen = instrument == Instrument::OpenHat;
            // Open and closed hats differ only in decay and length.
            const float fall = DecayCoef(isOpen ? 0.12f : 0.025f);
            const int length = Frames(isOpen ? 0.6f : 0.15f);
            for (int i = 0; i < length; ++i) {
                out.AddPanned(start + i, hp.Process(noise.White()) * level * v, n.pan);
                level *= fall;
            }
            break;
        }
        default:
            break;
    }
}

// Must list exactly the instruments Drum handles: one sent to the wrong renderer falls into its
// default case and stays silent.
bool IsDrum(Instrument i) {
    return i == Instrument::Kick || i == Instrument::Snare || i == Instrument::Hat ||
           i == Instrument::OpenHat || i == Instrument::Clap;
}
}  // namespace

void RenderNote(Instrument instrument, SampleBuffer& out, int startFrame, const NoteSpec& note,
                uint32_t seed) {
    // A note starting outside the buffer is dropped whole, even if a negative start would reach
    // into it later.
    if (startFrame >= out.Frames() || startFrame < 0) return;
    if (IsDrum(instrument))
        Drum(instrument, out, startFrame, note, seed);
    else
        Tonal(instrument, out, startFrame, note, seed);
}

float NoteTailSeconds(Instrument instrument, float gateSeconds) {
    // Uses the slowest partial, 0.6, with the same floor and nine time constants as the renderer:
    // a 0.5 s gate gives 5.4 s.
    if (instrument == Instrument::Bell) return 0.6f * 9.0f * std::max(0.3f, gateSeconds * 2.0f);
    // The open hat's length, the longest of the drums.
    if (IsDrum(instrument)) return 0.6f;
    // After 6.9 time constants the release is down to about a thousandth, matching the envelope's
    // own length. A Lead held for 0.5 s needs about 1.12 s.
    return gateSeconds + ShapeOf(instrument).release * 6.9f;
}

}  // namespace engine::synth
