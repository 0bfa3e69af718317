/*
 * Runs the sound manager against a real mixer and a device that makes no sound, checking switches,
 * volumes, clips and the sources it creates on other objects. World and device advance together by
 * sixtieths of a second, so a clip's end can be reached by counting frames. The mixer has to be
 * installed before the manager is made, and the switches are stored as preferences. One manager is
 * shared across scenes, and a second scene builds a rival to test that.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/SoundManager.h"

using namespace engine;
using game::SoundEffect;
using game::SoundManager;

namespace {
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        PlayerPrefs::Open("");
        AudioService::Install(&mixer);
        world.RegisterScene("A", [](World&) {});
        // Loading B creates a second manager while the first is still alive, which is the
        // duplicate case.
        world.RegisterScene("B", [this](World& w) { second = &MakeService(w); });
        world.LoadSceneNow("A");
        sm = &MakeService(world);
        Step();
    }
    // Runs before the fixture's members are destroyed, so the audio service is not left pointing
    // at a dead mixer. The quiet flag is global too and is put back.
    void TearDown() override {
        AudioService::Install(nullptr);
        Log::SetQuiet(false);
    }
    SoundManager& MakeService(World& w) {
        auto& go = w.CreateGameObject("SoundManager");
        auto& s = go.AddComponent<SoundManager>();
        s.LoadDefaultClips();
        return s;
    }
    // The device pulls audio from the mixer, so without the pump clips would not advance however
    // many frames the world runs.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0 / 60);
            device.Pump(1.0 / 60);
        }
    }
    // Declared ahead of the device, which holds a reference to it; destruction in reverse order
    // keeps that reference valid.
    Mixer mixer;
    NullAudioDevice device{mixer};
    World world;
    SoundManager* sm = nullptr;
    SoundManager* second = nullptr;
};

TEST_F(SoundManagerTest, FirstLaunchHasBothSwitchesOnAtHalfVolume) {
    EXPECT_TRUE(sm->GetMusicStatus());
    EXPECT_TRUE(sm->GetSoundStatus());
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sm->soundSource->volume(), 0.5f);
    EXPECT_TRUE(sm->musicSource->isPlaying());
    EXPECT_EQ(sm->musicSource->clip(), sm->menuMusicClip);
}

TEST_F(SoundManagerTest, SoundOffSilencesEffectsAndOnRestoresTheVolume) {
    sm->SetSoundStatus(0);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("gameSettings_soundStatus", -1), 0);
    sm->PlaySoundEffect(SoundEffect::caChing);
    EXPECT_FALSE(sm->soundSource->isPlaying());
    EXPECT_FLOAT_EQ(sm->soundSource->volume(), 0.f);
    auto& footballer = world.CreateGameObject("Player");
    sm->PlaySoundEffect(SoundEffect::flinch, &footballer);
    // With sound off the object does not even receive a source, so there is nothing to remove
    // later.
    EXPECT_EQ(footballer.GetComponent<AudioSource>(), nullptr);
    sm->ToggleSound();
    EXPECT_FLOAT_EQ(sm->soundSource->volume(), 0.5f);
    sm->PlaySoundEffect(SoundEffect::caChing);
    EXPECT_TRUE(sm->soundSource->isPlaying());
}

TEST_F(SoundManagerTest, MusicOffKeepsTheClipPlayingAtZero) {
    sm->SetMusicStatus(0);
    Step(10);
    // Music is muted through its volume and not stopped, so switching it on again continues the
    // loop where it is.
    EXPECT_TRUE(sm->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.f);
    sm->ToggleMusic();
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.5f);
}

TEST_F(SoundManagerTest, EffectOnAnObjectLeavesAfterTheClipEvenWhilePaused) {
    auto& ball = world.CreateGameObject("Ball");
    sm->PlaySoundEffect(SoundEffect::missile, &ball);
    ASSERT_NE(ball.GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(sm->createdSources.size(), 1u);
    // Game time stands still from here, so the source can only be removed by a timer that ignores
    // the time scale.
    Time::SetTimeScale(0.f);
    // Clip length in frames, rounded down, plus three spare: a clip of 0.51 seconds gives 30 + 3 =
    // 33.
    const int frames = int(sm->missileClip->Length() * 60) + 3;
    Step(frames);
    EXPECT_EQ(ball.GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(sm->createdSources.empty());
    // the object may go first: nothing breaks
    auto& ball2 = world.CreateGameObject("Ball2");
    sm->PlaySoundEffect(SoundEffect::missile, &ball2, 0.2f);
    // The source dies with its object while the manager still has its removal pending; the frames
    // below run past that moment.
    world.Destroy(ball2);
    Step(frames);
    // The time scale is global and would freeze later tests if left at zero.
    Time::SetTimeScale(1.f);
}

TEST_F(SoundManagerTest, SecondServiceDestroysItselfAndTheFirstSurvivesLoads) {
    world.LoadScene("B");
    // These frames carry out the requested load and let the newcomer remove itself. `second` may
    // then refer to a destroyed component, so the checks use the shared instance.
    Step(2);
    ASSERT_TRUE(SoundManager::sharedInstance);
    EXPECT_EQ(SoundManager::sharedInstance.get(), sm);
    EXPECT_EQ(world.FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(sm->musicSource->isPlaying());
}

// The match, story and training loops are made when first wanted, and then kept.
TEST_F(SoundManagerTest, MusicLoopsBeyondTheMenuArriveWhenFirstPlayed) {
    EXPECT_EQ(sm->matchMusicClip, nullptr);
    sm->PlayMatchMusic();
    ASSERT_NE(sm->musicSource->clip(), nullptr);
    EXPECT_EQ(sm->musicSource->clip()->Name(), "matchMusic");
    EXPECT_EQ(sm->musicSource->clip(), sm->matchMusicClip);
    Step();
    EXPECT_TRUE(sm->musicSource->isPlaying());
    sm->PlayCinematicMusic();
    EXPECT_EQ(sm->musicSource->clip()->Name(), "cinematicMusic");
    const SoundManager::Clip training = sm->GetGenericTrainingMusicClip();
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->Name(), "trainingMusic");
    // Asking twice gives the same clip, so it is built once and kept.
    EXPECT_EQ(sm->GetGenericTrainingMusicClip(), training);
    sm->PlayMenuMusic();
    EXPECT_EQ(sm->musicSource->clip(), sm->menuMusicClip);
}

TEST_F(SoundManagerTest, ClipTableAndExternalSounds) {
    EXPECT_EQ(sm->GetAudioClipBy(SoundEffect::whistle), sm->whistle);
    // A value outside the enum yields null, not some other clip.
    EXPECT_EQ(sm->GetAudioClipBy(static_cast<SoundEffect>(42)), nullptr);
    auto& ball = world.CreateGameObject("Ball");
    // The caller owns this source. The manager plays the kick on it at the current effect volume
    // of one half, while cheers go through the manager's own source.
    auto& src = ball.AddComponent<AudioSource>();
    sm->PlayKick(src);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.volume(), 0.5f);
    sm->PlayCheers();
    EXPECT_EQ(sm->soundSource->clip(), sm->cheers);
}

}  // namespace
