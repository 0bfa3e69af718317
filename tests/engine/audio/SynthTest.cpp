/*
 * Tests the clip format and the building blocks that synthesise sounds: oscillators, filters,
 * envelopes, noise, the sample buffer and the sequencer. These objects keep state and give one
 * value per call, so the tests loop over frames at 44100 a second and measure what has built up.
 * Most expectations are physical quantities, such as a frequency, an RMS level or a length. The
 * sequencer test comes last and checks a whole rendered loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SampleBuffer.h"
#include "engine/audio/synth/Sequencer.h"

using namespace engine;
using namespace engine::synth;

namespace {
// Counts sign changes, two in each period. A sample of exactly 0 counts as positive, so touching
// zero isn't counted twice.
int ZeroCrossings(Wave wave, float hz, int frames) {
    Oscillator o(wave, 0.1);
    int count = 0;
    float prev = o.Next(hz);
    for (int i = 1; i < frames; ++i) {
        const float s = o.Next(hz);
        count += (prev < 0.0f) != (s < 0.0f) ? 1 : 0;
        prev = s;
    }
    return count;
}

// Measures how much of a full-scale tone passes the filter: about 0.707 if it is untouched, near 0
// if it is blocked.
float RmsAfterFilter(FilterType type, float cutoff, float toneHz) {
    Biquad f(type, cutoff, 0.707f);
    Oscillator o(Wave::Sine);
    double sum = 0;
    for (int i = 0; i < 44100; ++i) {
        const float y = f.Process(o.Next(toneHz));
        // Skips the first 4411 samples, in which the filter is still settling. The divisor below
        // leaves out the same number.
        if (i > 4410) sum += static_cast<double>(y) * y;
    }
    return static_cast<float>(std::sqrt(sum / (44100 - 4411)));
}
}  // namespace

TEST(AudioClip, LengthChannelsAndInt16RoundTrip) {
    const std::vector<int16_t> pcm = {0, 16384, -16384, 32767, -32768, 100};
    const AudioClip clip = AudioClip::FromInt16("stereo", pcm, 2);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.Frames(), 3);
    // Frame 0, channel 1 is the second value: 16384 / 32768 = 0.5.
    EXPECT_FLOAT_EQ(clip.At(0, 1), 0.5f);
    EXPECT_NEAR(clip.Length(), 3.0f / 44100.0f, 1e-9f);
    const AudioClip second("mono", std::vector<float>(44100 * 2), 1);
    EXPECT_FLOAT_EQ(second.Length(), 2.0f);
    const auto back = clip.ToInt16();
    EXPECT_EQ(back[1], 16384);
    EXPECT_EQ(back[4], -32767);  // clamped symmetric

    // 16 bits a sample, and a stereo clip whose channels agree is kept once
    std::vector<float> same(2000), apart(2000);
    for (size_t i = 0; i < same.size(); ++i) {
        same[i] = 0.25f;
        apart[i] = i % 2 ? -0.25f : 0.25f;
    }
    const AudioClip folded("same", same, 2), kept("apart", apart, 2);
    EXPECT_EQ(folded.Channels(), 1);
    EXPECT_EQ(folded.Frames(), 1000);
    EXPECT_EQ(folded.SampleBytes(), 1000u * 2u);
    // Channel 1 can still be asked for after folding and gives the shared value, so readers
    // needn't check the channel count first.
    EXPECT_FLOAT_EQ(folded.At(10, 1), 0.25f);
    EXPECT_EQ(kept.Channels(), 2);
    EXPECT_EQ(kept.SampleBytes(), 2000u * 2u);
    EXPECT_FLOAT_EQ(kept.At(10, 1), -0.25f);
}

TEST(Oscillator, EveryWaveHasItsFrequencyAndRange) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        const int crossings = ZeroCrossings(w, 441.0f, 44100);
        // 441 periods in one second make 882 crossings. The margin covers the two ends of the
        // range.
        EXPECT_NEAR(crossings, 882, 3) << static_cast<int>(w);
        Oscillator o(w);
        float peak = 0;
        for (int i = 0; i < 44100; ++i) peak = std::max(peak, std::fabs(o.Next(441.0f)));
        EXPECT_GT(peak, 0.9f);
        EXPECT_LT(peak, 1.3f);  // the band-limiting correction may overshoot slightly
    }
}

TEST(Oscillator, FastSineMatchesSine) {
    for (int i = 0; i < 1000; ++i) {
        // The phase is counted in turns, so 0 to 1 covers a full period.
        const double p = i / 1000.0;
        EXPECT_NEAR(FastSine(p), std::sin(2.0 * 3.141592653589793 * p), 0.0012);
    }
}

TEST(Filters, PassAndStopBands) {
    // 0.68 is about 96 % of the level of an untouched sine, and 0.02 about 3 %.
    EXPECT_GT(RmsAfterFilter(FilterType::LowPass, 1000, 100), 0.68f);
    EXPECT_LT(RmsAfterFilter(FilterType::LowPass, 1000, 8000), 0.02f);
    EXPECT_GT(RmsAfterFilter(FilterType::HighPass, 1000, 8000), 0.68f);
    EXPECT_LT(RmsAfterFilter(FilterType::HighPass, 1000, 100), 0.02f);
    EXPECT_GT(RmsAfterFilter(FilterType::BandPass, 1000, 1000), 0.68f);
    EXPECT_LT(RmsAfterFilter(FilterType::BandPass, 1000, 100), 0.1f);
    OnePole lp(200.0f);
    float y = 0;
    // A constant input has to come through a low-pass unchanged once it has settled, and one
    // second is ample at 200 Hz.
    for (int i = 0; i < 44100; ++i) y = lp.LowPass(1.0f);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
}

TEST(Envelope, AdsrStages) {
    Envelope env({0.01f, 0.02f, 0.5f, 0.05f}, 0.2f);
    float level = 0;
    // Next moves the envelope on, so the loops add up: 0.01 s reaches the peak, 0.16 s lies in the
    // sustain, and 0.76 s is past the release.
    for (int i = 0; i < 441; ++i) level = env.Next();
    EXPECT_NEAR(level, 1.0f, 0.01f);
    for (int i = 0; i < 441 * 15; ++i) level = env.Next();
    EXPECT_NEAR(level, 0.5f, 0.01f);  // sustain
    for (int i = 0; i < 441 * 60; ++i) level = env.Next();
    EXPECT_TRUE(env.IsDone());
    EXPECT_LT(env.LengthFrames(), 441 * 20 + 441 * 50);
    Sweep s(100.0f, 200.0f, 0.1f);
    float f = 0;
    for (int i = 0; i < 2205; ++i) f = s.Next();
    // sqrt(100 * 200) = 141.4. A sweep linear in hertz would be at 150 here.
    EXPECT_NEAR(f, 141.4f, 0.5f);  // halfway in time is the geometric middle
}

TEST(Noise, SeededAndCentred) {
    Noise a(7), b(7), c(8);
    double sum = 0;
    bool isSame = true, differs = false;
    for (int i = 0; i < 100000; ++i) {
        const float x = a.White();
        // The && and || stop drawing from b or c once the answer is known. While the values agree,
        // b is drawn once a round and stays in step with a.
        isSame = isSame && x == b.White();
        differs = differs || x != c.White();
        sum += x;
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
    }
    EXPECT_TRUE(isSame);
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 100000, 0.0, 0.01);
}

TEST(SampleBuffer, FoldTailWrapsRingingNotes) {
    SampleBuffer b(1, 250);
    for (int i = 0; i < 250; ++i) b.At(i, 0) = 1.0f;
    // Frames past the loop length are added onto its start instead of being cut. With 250 frames,
    // positions 0 to 49 receive three values and 50 to 99 two.
    b.FoldTail(100);
    EXPECT_EQ(b.Frames(), 100);
    EXPECT_FLOAT_EQ(b.At(10, 0), 3.0f);  // frames 10, 110, 210
    EXPECT_FLOAT_EQ(b.At(60, 0), 2.0f);  // frames 60, 160
}

TEST(Sequencer, LoopIsWholeBarsAndRenderIsDeterministic) {
    auto make = [](uint32_t seed) {
        // Two bars of 16 steps, matching the 32 characters of each pattern. At 120 beats a minute,
        // a quarter of a beat is 0.125 s, or 5512.5 frames.
        Sequencer seq(120.0f, 4, 4, 2);
        seq.SetEcho(3, 0.3f, 0.3f);
        seq.AddTrack(Instrument::Kick).Pattern("X...x...X...x...X...x...X...x...");
        seq.AddTrack(Instrument::Hat).Pattern("..x...x...x...x...x...x...x...x.");
        // Starts at step 16 and lasts 16, up to the very end of the loop, so its release has
        // nowhere to go but the beginning.
        seq.AddTrack(Instrument::Pad, 0.3f, 0.0f, true).Chord(16, {60, 64, 67}, 16);
        seq.AddTrack(Instrument::Lead, 0.5f, 0.0f, true).Note(28, 72, 4);
        return seq.Render("loop", seed);
    };
    const AudioClip a = make(5), b = make(5), c = make(6);
    // Each step is rounded, not the total: 32 * 5513 = 176416 frames, where 32 * 5512.5 would be
    // 176400.
    EXPECT_EQ(a.Frames(), 2 * 4 * 4 * 5513);  // 5512.5 rounded
    EXPECT_EQ(a.Channels(), 1);  // every track sits in the middle: both channels equal, kept once
    // Only the end of a's data bounds these comparisons, so they need equally long clips. The seed
    // changes the samples, not the length.
    EXPECT_TRUE(std::equal(a.Data().begin(), a.Data().end(), b.Data().begin()));
    EXPECT_FALSE(std::equal(a.Data().begin(), a.Data().end(), c.Data().begin()));
    EXPECT_NEAR(a.Peak(), 0.85f, 1e-5f);
    // the pad of the second bar rings past the end and must sound at the start
    double early = 0;
    for (int i = 100; i < 2000; ++i) early += std::fabs(a.At(i, 0));
    EXPECT_GT(early / 1900, 0.01);
}
