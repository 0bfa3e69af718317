/*
 * Plays clips of known shape through a Mixer and compares the pulled samples, the voice handles
 * and the voice count with values worked out by hand. Time passes in a mixer only through Mix or
 * Advance, so the frame counts pulled decide which fades are over and which clips have ended.
 * Handles change state at once on a command, while the sound itself follows with a ramp. The later
 * tests drive the mixer through a null device, from two threads, and with Advance beside Mix.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTestUtil.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {
// Has to match the rate the clip helpers use, since it turns seconds into frames of their clips.
constexpr int kRate = 44100;
}

TEST(Mixer, VolumesMultiply) {
    struct Case {
        float voice, bus, master;
    };
    // A sine of amplitude 0.8 has an RMS of 0.8 / sqrt(2) = 0.566, so the case 0.5, 0.5, 1 must
    // give 0.141. The zero case shows that one factor can silence the voice.
    for (const Case c :
         {Case{1, 1, 1}, Case{0.5f, 1, 1}, Case{0.5f, 0.5f, 1}, Case{1, 1, 0.25f}, Case{0, 1, 1}}) {
        Mixer mixer;
        mixer.SetBusVolume(AudioBus::Effects, c.bus);
        mixer.SetMasterVolume(c.master);
        mixer.Play(Sine(441, 0.8f, 1.0f), {.volume = c.voice});
        const auto out = PullLeft(mixer, kRate / 2);
        const float expected = 0.8f / std::sqrt(2.0f) * c.voice * c.bus * c.master;
        // The first 4410 frames are left out so that the fade at the start doesn't lower the
        // result.
        EXPECT_NEAR(Rms(out, kRate / 10), expected, 0.01f) << c.voice << " " << c.bus << " " << c.master;
    }
}

TEST(Mixer, OneShotEndsAndLoopWrapsExactly) {
    Mixer mixer;
    const auto clip = Ramp(4410);
    // Without a fade-in the output equals the clip from its first frame, which the sample
    // comparisons need.
    const VoiceHandle once = mixer.Play(clip, {.fadeInSeconds = 0});
    auto out = PullLeft(mixer, 6000);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_FLOAT_EQ(out[100], clip->At(100, 0));
    // The clip ends after 4410 frames, and the rest of the pull has to be exact silence.
    EXPECT_EQ(Rms(out, 4410), 0.0f);

    const VoiceHandle looped = mixer.Play(clip, {.isLooping = true, .fadeInSeconds = 0});
    out = PullLeft(mixer, 4410 * 3 + 50);
    EXPECT_TRUE(mixer.IsPlaying(looped));
    // Positions 0 and 4409 sit on either side of the seam. One frame lost or repeated at the wrap
    // would shift the second pass, and the third by two.
    for (int k : {0, 1, 1000, 4409}) {
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(4410 + k)], clip->At(k, 0));
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * 4410 + k)], clip->At(k, 0));
    }
}

TEST(Mixer, StopRampsDownWithoutClickAndReadsStoppedAtOnce) {
    Mixer mixer;
    const VoiceHandle v = mixer.Play(Constant(0.8f, 1.0f), {.isLooping = true});
    // Lets the start fade finish, so the stop below begins from the full 0.8.
    auto out = PullLeft(mixer, 2000);
    EXPECT_NEAR(out.back(), 0.8f, 1e-4f);
    mixer.Stop(v, 0.01f);
    EXPECT_FALSE(mixer.IsPlaying(v));
    out = PullLeft(mixer, 1000);
    // 10 ms are 441 frames, so each step is about 0.8 / 441 = 0.0018. The factor 1.5 leaves room
    // for rounding and still catches a jump.
    EXPECT_LT(MaxStep(out), 0.8f / 441.0f * 1.5f);  // a linear 10 ms ramp, no jump
    EXPECT_EQ(out[500], 0.0f);
    // The handle reads as stopped immediately, but the voice goes on sounding until its fade is
    // done. By now it is, and the slot is free.
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST(Mixer, StartFadesInAndVolumeChangesAreSmoothed) {
    Mixer mixer;
    // 5 ms are about 220 frames, a slope of 0.0036 a frame, well below the limit of 0.01.
    const VoiceHandle v = mixer.Play(Constant(0.8f, 1.0f), {.fadeInSeconds = 0.005f});
    auto out = PullLeft(mixer, 1000);
    EXPECT_LT(out[0], 0.01f);
    EXPECT_LT(MaxStep(out), 0.01f);
    mixer.SetVolume(v, 0.25f);
    out = PullLeft(mixer, 2000);
    EXPECT_LT(MaxStep(out), 0.01f);
    // 0.8 * 0.25. An unsmoothed change would be a jump of 0.6.
    EXPECT_NEAR(out.back(), 0.2f, 1e-3f);
}

TEST(Mixer, PausedVoiceHoldsItsPlace) {
    Mixer mixer;
    // A frame's value is its index / 44100, so the tolerance of 2e-3 below allows a position error
    // of about 88 frames.
    const auto clip = Ramp(44100);
    const VoiceHandle v = mixer.Play(clip, {.fadeInSeconds = 0});
    PullLeft(mixer, 10000);
    mixer.SetPaused(v, true);
    auto out = PullLeft(mixer, 5000);
    EXPECT_EQ(out.back(), 0.0f);
    // A paused voice gives silence but still counts as playing, unlike a stopped one.
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.SetPaused(v, false);
    out = PullLeft(mixer, 2000);
    // about 10 ms of fade-out passed while pausing, so playback resumes near frame 10441
    EXPECT_NEAR(out.back(), clip->At(10441 + 1999, 0), 2e-3f);
}

TEST(Mixer, PitchChangesSpeed) {
    Mixer mixer;
    // At double speed 4410 clip frames last 2205 output frames: still playing after 2200, finished
    // after 2220.
    const VoiceHandle v = mixer.Play(Ramp(4410), {.pitch = 2.0f});
    PullLeft(mixer, 2200);
    EXPECT_TRUE(mixer.IsPlaying(v));
    PullLeft(mixer, 20);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(Mixer, ManyVoicesSumAndOverflowIsRefused) {
    Mixer mixer;
    mixer.SetMasterVolume(1.0f);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        voices.push_back(mixer.Play(Constant(0.01f, 0.05f), {.fadeInSeconds = 0}));
    for (const VoiceHandle& v : voices) EXPECT_TRUE(v.IsValid());
    // Created after the pool is full, so the message it finds comes from the refused call.
    LogCapture log;
    EXPECT_FALSE(mixer.Play(Constant(0.01f, 0.05f)).IsValid());
    EXPECT_TRUE(log.Contains("voices busy"));
    const auto out = PullLeft(mixer, 100);
    // each voice's 16-bit sample is within half a step of 0.01
    EXPECT_NEAR(out[50], 0.01f * Mixer::kMaxVoices, Mixer::kMaxVoices * 0.5f * AudioClip::kSampleScale);
    // With the 100 frames before, 3100 have passed, more than the 2205 of each clip, so the slots
    // are free again.
    PullLeft(mixer, 3000);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    const VoiceHandle reused = mixer.Play(Constant(0.01f, 0.05f));
    EXPECT_TRUE(reused.IsValid());
    // Uses the slot number as an index into `voices`, which assumes that the first plays took the
    // slots in order. A handle must carry more than its slot, or the old one would now appear to
    // be playing the new sound.
    EXPECT_FALSE(mixer.IsPlaying(voices[reused.slot]));  // the old handle of that slot stays dead
    EXPECT_TRUE(mixer.IsPlaying(reused));
}

TEST(Mixer, MusicIsReplacedAndKeepsPlayingAtBusVolumeZero) {
    Mixer mixer;
    const auto first = Constant(0.5f, 1.0f), second = Constant(0.25f, 1.0f);
    const VoiceHandle a = mixer.PlayMusic(first);
    PullLeft(mixer, 1000);
    const VoiceHandle b = mixer.PlayMusic(second, 1.0f, true, 0.01f);
    // The old music reads as stopped as soon as it is replaced, although it may still be fading
    // out. The 2000 frames pulled next outlast the 0.01 s, or 441 frames, of that change.
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_EQ(mixer.MusicClip(), second);
    auto out = PullLeft(mixer, 2000);
    EXPECT_NEAR(out.back(), 0.25f, 1e-4f);
    mixer.SetBusVolume(AudioBus::Music, 0.0f);
    out = PullLeft(mixer, 2000);
    EXPECT_NEAR(out.back(), 0.0f, 1e-4f);
    // Volume 0 doesn't end the voice, so music can be turned up again and go on from where it has
    // got to.
    EXPECT_TRUE(mixer.IsPlaying(b));
    mixer.StopMusic();
    EXPECT_FALSE(mixer.MusicVoice().IsValid());
}

TEST(Mixer, StereoPanAndStereoClips) {
    Mixer mixer;
    mixer.Play(Constant(0.5f, 1.0f), {.pan = -1.0f, .fadeInSeconds = 0});
    std::vector<float> stereo(200);
    mixer.Mix(stereo.data(), 100);
    // Indices 100 and 101 are the left and right sample of frame 50. Panned fully left, the clip
    // keeps its level there and isn't boosted.
    EXPECT_NEAR(stereo[100], 0.5f, 1e-5f);
    EXPECT_NEAR(stereo[101], 0.0f, 1e-5f);

    Mixer other;
    std::vector<float> lr(2000);
    for (size_t i = 0; i < lr.size(); i += 2) lr[i] = 0.3f, lr[i + 1] = -0.6f;
    other.Play(std::make_shared<const AudioClip>("lr", lr, 2), {.fadeInSeconds = 0});
    // The buffer still holds the first mixer's output, so this also needs Mix to overwrite rather
    // than add.
    other.Mix(stereo.data(), 100);
    EXPECT_NEAR(stereo[20], 0.3f, AudioClip::kSampleScale);  // 16-bit samples
    EXPECT_NEAR(stereo[21], -0.6f, AudioClip::kSampleScale);
}

TEST(Mixer, SameCommandsGiveSameSamples) {
    auto run = [] {
        Mixer mixer;
        mixer.Play(Sine(300, 0.4f, 0.3f), {.pitch = 1.3f, .pan = 0.4f});
        mixer.Play(Sine(500, 0.4f, 0.3f), {.volume = 0.7f, .isLooping = true});
        std::vector<float> out(8000 * 2);
        mixer.Mix(out.data(), 8000);
        return out;
    };
    // The floats are compared exactly. The mix may therefore depend on the commands alone, not on
    // a clock or on state shared between mixers.
    EXPECT_EQ(run(), run());
}

TEST(Mixer, AllPausedFadesOutAndResumes) {
    Mixer mixer;
    mixer.Play(Constant(0.5f, 2.0f), {.fadeInSeconds = 0});
    PullLeft(mixer, 100);
    mixer.SetAllPaused(true);
    auto out = PullLeft(mixer, 2000);
    // Pausing everything ramps down as well: a hard cut would be a step of 0.5.
    EXPECT_LT(MaxStep(out), 0.01f);
    EXPECT_EQ(out.back(), 0.0f);
    mixer.SetAllPaused(false);
    out = PullLeft(mixer, 2000);
    EXPECT_NEAR(out.back(), 0.5f, 1e-4f);
}

TEST(NullAudioDevice, PumpAdvancesRealTime) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    EXPECT_FALSE(device.IsAudible());
    const VoiceHandle v = mixer.Play(Constant(0.5f, 0.5f));
    // One pump of 1/60 s is 735 frames, so 29 pumps make 21315 of the clip's 22050 frames.
    for (int frame = 0; frame < 29; ++frame) device.Pump(1.0 / 60.0);
    EXPECT_TRUE(mixer.IsPlaying(v));  // 0.483 s pulled
    device.Pump(1.0 / 60.0);
    // The 30th pump lands exactly on the clip's end. One more millisecond takes it clearly past,
    // whatever the rounding.
    device.Pump(0.001);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(AudioDevice, HeadlessOpensTheNullDevice) {
    Mixer mixer;
    const auto device = OpenAudioDevice(mixer, true);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsAudible());
}

TEST(Mixer, ControlFromAnotherThreadWhileMixing) {
    Mixer mixer;
    std::atomic<bool> isRunning{true};
    // Stands in for the audio callback and mixes without pause while the main thread sends
    // commands.
    std::thread audio([&] {
        std::vector<float> out(512 * 2);
        while (isRunning.load()) mixer.Mix(out.data(), 512);
    });
    const auto clip = Sine(440, 0.2f, 0.02f);
    for (int i = 0; i < 2000; ++i) {
        // Loops with an odd index aren't stopped one by one, so they pile up until the voices run
        // out. From then on Play can return an invalid handle, and the calls below have to cope
        // with it.
        const VoiceHandle v = mixer.Play(clip, {.isLooping = (i % 3) == 0});
        if (i % 2 == 0) mixer.Stop(v);
        if (i % 5 == 0) mixer.SetVolume(v, 0.5f);
        (void)mixer.IsPlaying(v);
    }
    // Ends the remaining loops, which would never finish by themselves. The last Mix below gives
    // their fades 2000 frames to run out, and it comes after the join so that one thread is
    // mixing.
    mixer.StopAll();
    isRunning = false;
    audio.join();
    std::vector<float> out(4000);
    mixer.Mix(out.data(), 2000);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

// Advance (the null device) must leave every voice where Mix leaves it: same endings, same place, same
// fades, so a silent run plays its sounds exactly as an audible one.
TEST(Mixer, AdvanceMovesVoicesAsMixDoes) {
    // The lambdas capture nothing, so they convert to plain function pointers. What a script has
    // to remember between chunks goes into `voices`.
    struct Case {
        const char* name;
        void (*script)(Mixer& mixer, int chunk, std::vector<VoiceHandle>& voices);
    };
    const Case cases[] = {
        {"looping ramp at a pitch, volume changed",
         [](Mixer& m, int chunk, std::vector<VoiceHandle>& v) {
             // 3000 frames at pitch 1.3 last about 2308 output frames, so the wrap falls inside a
             // chunk rather than on its edge.
             if (chunk == 0)
                 v.push_back(m.Play(Ramp(3000), {.volume = 0.8f, .pitch = 1.3f, .isLooping = true}));
             if (chunk == 7) m.SetVolume(v[0], 0.3f);
             if (chunk == 9) m.SetPitch(v[0], 0.7f);
         }},
        {"one-shots ending, one stopped with a fade",
         [](Mixer& m, int chunk, std::vector<VoiceHandle>& v) {
             if (chunk == 0) {
                 // 2205 frames end within chunk 4, and 9000 frames at double speed last 4500 and
                 // end within chunk 8.
                 v.push_back(m.Play(Constant(0.5f, 0.05f)));
                 v.push_back(m.Play(Ramp(9000), {.pitch = 2.0f}));
                 v.push_back(m.Play(Ramp(40000), {.isLooping = true}));
             }
             // 0.02 s are 882 frames, so the fade has to carry on correctly from one chunk into
             // the next.
             if (chunk == 3) m.Stop(v[2], 0.02f);
         }},
        {"a voice paused and resumed, then everything paused",
         [](Mixer& m, int chunk, std::vector<VoiceHandle>& v) {
             if (chunk == 0) v.push_back(m.Play(Ramp(3000), {.isLooping = true}));
             if (chunk == 2) m.SetPaused(v[0], true);
             if (chunk == 5) m.SetPaused(v[0], false);
             if (chunk == 8) m.SetAllPaused(true);
             if (chunk == 11) m.SetAllPaused(false);
         }},
        {"music replaced with a cross-fade under a bus volume",
         [](Mixer& m, int chunk, std::vector<VoiceHandle>& v) {
             if (chunk == 0) v.push_back(m.PlayMusic(Ramp(20000)));
             if (chunk == 4) {
                 m.SetBusVolume(AudioBus::Music, 0.4f);
                 v.push_back(m.PlayMusic(Ramp(25000), 0.9f, true, 0.03f));
             }
         }},
    };
    constexpr int kChunk = 512;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixed, advanced;
        std::vector<VoiceHandle> mixedVoices, advancedVoices;
        std::vector<float> scratch(kChunk * 2);
        for (int chunk = 0; chunk < 14; ++chunk) {
            // Both mixers get the same commands before the same chunk, each with its own handles.
            // From there on they differ only in Mix against Advance.
            c.script(mixed, chunk, mixedVoices);
            c.script(advanced, chunk, advancedVoices);
            mixed.Mix(scratch.data(), kChunk);
            advanced.Advance(kChunk);
            ASSERT_EQ(mixedVoices.size(), advancedVoices.size());
            for (size_t i = 0; i < mixedVoices.size(); ++i)
                EXPECT_EQ(mixed.IsPlaying(mixedVoices[i]), advanced.IsPlaying(advancedVoices[i]))
                    << "voice " << i << " after chunk " << chunk;
        }
        // Where each voice stands shows in what both mixers play next (a ramp's frames differ by 3e-4).
        const auto a = PullLeft(mixed, 300), b = PullLeft(advanced, 300);
        for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-4f) << "frame " << i;
    }
}

TEST(Mixer, ClipWithoutSamplesPlaysSilentlyForItsLength) {
    Mixer mixer;
    // Has a length and channels but no sample data, so the mixer must keep time for it without
    // reading samples.
    const auto silent = std::make_shared<const AudioClip>(AudioClip::Silent("shape", 4410, 2));
    EXPECT_FALSE(silent->HasSamples());
    EXPECT_NEAR(silent->Length(), 0.1f, 1e-6f);
    const VoiceHandle v = mixer.Play(silent, {.fadeInSeconds = 0});
    ASSERT_TRUE(v.IsValid());
    // 4400 frames stop 10 short of the end, and the 20 after that cross it.
    const auto out = PullLeft(mixer, 4400);
    EXPECT_EQ(Rms(out), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    PullLeft(mixer, 20);
    EXPECT_FALSE(mixer.IsPlaying(v));
}
