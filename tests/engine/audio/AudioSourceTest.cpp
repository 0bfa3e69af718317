/*
 * Drives AudioSource components in a world and listens to the result by pulling samples from a
 * real mixer. The fixture installs its mixer in AudioService, the sources reach it from there, and
 * PullLeft moves audio time forward and returns what would be heard. World steps and pulled
 * samples are separate clocks: a test has to advance the one it depends on. The last test runs
 * without the fixture, and so without a mixer.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestUtil.h"
#include "engine/core/World.h"

using namespace engine;
using namespace audiotest;

namespace {
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { AudioService::Install(&mixer); }
    // Runs before the members are destroyed, so the service holds no pointer to the mixer once
    // that is gone.
    void TearDown() override { AudioService::Install(nullptr); }
    // Declared before the world and therefore destroyed after it, so sources that go down with the
    // world still have a living mixer behind them.
    Mixer mixer;
    World world;
};

TEST_F(AudioSourceTest, PlayStopVolumeAndLoopReachTheMixer) {
    auto& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Constant(0.5f, 0.1f));
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The clip has 0.1 * 44100 = 4410 frames, so a voice that didn't loop would have ended well
    // before frame 8000.
    auto out = PullLeft(mixer, 8000);  // longer than the clip: it loops
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(out.back(), 0.5f, 1e-4f);
    source.SetVolume(0.0f);  // playing on at volume 0
    // 2000 frames are about 45 ms, which leaves a smoothed volume change time to reach its target
    // before the last sample is read.
    out = PullLeft(mixer, 2000);
    EXPECT_NEAR(out.back(), 0.0f, 1e-4f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    auto& source = world.CreateGameObject("Ball").AddComponent<AudioSource>();
    source.SetVolume(0.5f);
    source.PlayOneShot(Constant(0.4f, 0.1f));
    source.PlayOneShot(Constant(0.4f, 0.1f), 0.5f);
    EXPECT_FALSE(source.isPlaying());
    const auto out = PullLeft(mixer, 1000);
    // The source's volume scales both shots and the second has its own factor on top: 0.4 * 0.5 +
    // 0.4 * 0.5 * 0.5 = 0.3. Both are 4410 frames long, so they still overlap at frame 1000.
    EXPECT_NEAR(out.back(), 0.4f * 0.5f + 0.4f * 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
    auto& go = world.CreateGameObject("Footballer");
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(Constant(0.5f, 2.0f));
    source.Play();
    source.PlayOneShot(Constant(0.5f, 2.0f));
    // No samples are pulled in this test, so the two voices can't run out by themselves. The count
    // can reach 0 only through the destruction of the object.
    EXPECT_EQ(mixer.ActiveVoiceCount(), 2);
    world.Destroy(go);
    world.Step(0.02);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndCopiesKeepSettingsNotVoices) {
    // A source that belongs to no object. It is a template for the copy, and its own playOnAwake
    // starts nothing.
    AudioSource original;
    original.SetClip(Constant(0.5f, 1.0f));
    original.SetVolume(0.3f);
    original.SetLoop(true);
    original.playOnAwake = true;
    auto& go = world.CreateGameObject("Copy");
    auto& copy = static_cast<AudioSource&>(go.AddComponentCopy(original));
    EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
    EXPECT_TRUE(copy.loop());
    EXPECT_TRUE(copy.isPlaying());  // played on awake
    EXPECT_FALSE(original.isPlaying());
}

TEST_F(AudioSourceTest, ListenerSetsMasterVolumeAndPause) {
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    auto& source = world.CreateGameObject("S").AddComponent<AudioSource>();
    source.SetClip(Constant(0.5f, 1.0f));
    source.Play();
    auto out = PullLeft(mixer, 2000);
    // The sample value 0.5 times the master volume 0.5.
    EXPECT_NEAR(out.back(), 0.25f, 1e-3f);
    AudioListener::SetPause(true);
    out = PullLeft(mixer, 2000);
    // Pausing silences the output completely, yet the source still counts as playing because it
    // keeps its voice.
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(source.isPlaying());
}

// A plain TEST, so no SetUp installs a mixer. It also relies on the fixture's TearDown having put
// the service back to null when other tests ran first.
TEST(AudioSourceSilent, WithoutAMixerNothingHappens) {
    World world;
    auto& source = world.CreateGameObject("S").AddComponent<AudioSource>();
    source.SetClip(Constant(0.5f, 1.0f));
    source.Play();
    source.PlayOneShot(Constant(0.5f, 1.0f));
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
