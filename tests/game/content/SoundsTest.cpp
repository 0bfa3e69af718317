/*
 * Checks the sound library through its own lists of names: clips must be loud enough, within
 * range, made once and shared, and of the same shape when the library runs silent. AllNames joins
 * effects and music for the tests that treat them alike. Music is also held to a smooth join from
 * its last sample to its first, judged against the steps inside the clip by Steps. Silence is a
 * switch on the library as a whole, so the test that sets it puts it back at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "game/content/Sounds.h"

using game::Sounds;

namespace {
std::vector<std::string> AllNames() {
    auto names = Sounds::EffectNames();
    for (auto& m : Sounds::MusicNames()) names.push_back(m);
    return names;
}

/// Sample steps of one channel around the loop, the seam (last to first) excluded.
std::vector<float> Steps(const engine::AudioClip& clip, int channel) {
    std::vector<float> steps;
    // Starts at the second frame, so a clip of n frames gives n - 1 steps and the one across the
    // loop is left for the caller to measure.
    for (int i = 1; i < clip.Frames(); ++i)
        steps.push_back(std::fabs(clip.At(i, channel) - clip.At(i - 1, channel)));
    return steps;
}
}  // namespace

TEST(Sounds, EveryClipIsAudibleAndClean) {
    for (const std::string& name : AllNames()) {
        const auto clip = Sounds::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Rms(), 0.02f) << name;
        // The peak must lie above 0.5 and not over 1.0: loud enough to use the range, without
        // samples beyond full scale.
        EXPECT_LE(clip->Peak(), 1.0f) << name;
        EXPECT_GT(clip->Peak(), 0.5f) << name;
        EXPECT_TRUE(std::none_of(clip->Data().begin(), clip->Data().end(), [](float s) {
            return std::isnan(s);
        })) << name;
        EXPECT_GT(clip->Length(), 0.03f) << name;
        // Music gets a wider limit because its loops may run to 16 seconds; effects stay under 5.
        EXPECT_LT(clip->Length(), Sounds::IsMusic(name) ? 16.5f : 5.0f) << name;
    }
}

TEST(Sounds, ClipsTheGameLooksUpExist) {
    for (const char* name : {"kick",        "missile",   "goalPreDrop",    "goalDrop",       "flinch",
                             "slide",       "whistle",   "whistleKickOff", "whistleEnd",     "cheers",
                             "celebShort",  "ballTouch", "caChing",        "success1",       "ballOnWall",
                             "buttonClick", "menuMusic", "matchMusic",     "cinematicMusic", "trainingMusic"})
        EXPECT_NE(Sounds::Get(name), nullptr) << name;
}

TEST(Sounds, UnknownNameIsNullWithALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(Sounds::Get("noSuchClip"), nullptr);
    EXPECT_TRUE(log.Contains("noSuchClip"));
}

// The pointers are compared, so a second request must return the same clip and not a new one with
// equal samples.
TEST(Sounds, ClipsAreMadeOnceAndShared) { EXPECT_EQ(Sounds::Get("kick"), Sounds::Get("kick")); }

// Headless runs never make a clip: the library must know each one's length and channels as made.
TEST(Sounds, SilentClipsHaveTheShapeOfTheMadeOnes) {
    for (const std::string& name : AllNames()) {
        // Taken before silence is switched on, since this is the clip with real samples that the
        // other two answers are measured against.
        const auto made = Sounds::Get(name);
        ASSERT_NE(made, nullptr) << name;
        const Sounds::Shape shape = Sounds::ShapeOf(name);
        EXPECT_EQ(shape.frames, made->Frames()) << name;
        EXPECT_EQ(shape.channels, made->Channels()) << name;
        Sounds::SetSilent(true);
        const auto silent = Sounds::Get(name);
        // Switched back before the assertion below, which could leave the test and would otherwise
        // keep the library silent for the tests that follow.
        Sounds::SetSilent(false);
        ASSERT_NE(silent, nullptr) << name;
        EXPECT_FALSE(silent->HasSamples()) << name;
        EXPECT_EQ(silent->Name(), name);
        EXPECT_EQ(silent->Frames(), made->Frames()) << name;
        EXPECT_FLOAT_EQ(silent->Length(), made->Length()) << name;
    }
    // An unknown name has a shape of no frames.
    EXPECT_EQ(Sounds::ShapeOf("noSuchClip").frames, 0);
}

TEST(Sounds, MusicLoopsAreLongEnoughAndJoinWithoutAJump) {
    for (const std::string& name : Sounds::MusicNames()) {
        const auto clip = Sounds::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 2) << name;
        EXPECT_GE(clip->Length(), 8.0f) << name;
        EXPECT_LE(clip->Length(), 16.0f) << name;
        for (int ch = 0; ch < 2; ++ch) {
            auto steps = Steps(*clip, ch);
            std::sort(steps.begin(), steps.end());
            // The step that 99.9 percent of the others do not exceed: of 399,999 sorted steps it
            // is number 399,599. Taking the largest instead would let one sharp attack in the
            // music excuse an audible click at the seam.
            const float typical = steps[steps.size() * 999 / 1000];
            const float seam = std::fabs(clip->At(0, ch) - clip->At(clip->Frames() - 1, ch));
            EXPECT_LE(seam, typical) << name << " channel " << ch;
        }
    }
}

// Set MM_AUDIO_DUMP_DIR to a folder to get a WAV of every clip (for listening; not run in CI).
TEST(Sounds, DumpWavFilesWhenAsked) {
    const char* dir = std::getenv("MM_AUDIO_DUMP_DIR");
    // An empty value counts as not set; it would otherwise put the files at the root of the file
    // system.
    if (!dir || !*dir) GTEST_SKIP() << "MM_AUDIO_DUMP_DIR not set";
    std::filesystem::create_directories(dir);
    for (const std::string& name : AllNames())
        EXPECT_TRUE(engine::WriteWav(std::string(dir) + "/" + name + ".wav", *Sounds::Get(name))) << name;
}

TEST(Sounds, EachPowerUpHasASoundOfItsOwn) {
    const char* names[] = {"powerUp_hyperSpeed", "powerUp_freezeRival", "powerUp_ballTeleport",
                           "powerUp_wallBlock",  "powerUp_giantGoal",   "powerUp_slipperyMoveRival"};
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (const char* name : names) {
        clips.push_back(Sounds::Get(name));
        // Must stop the test on null, because the pairs below dereference every clip.
        ASSERT_NE(clips.back(), nullptr) << name;
    }
    // Different lengths or loudness: no two are the same sound.
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_TRUE(clips[i]->Frames() != clips[j]->Frames() ||
                        std::fabs(clips[i]->Rms() - clips[j]->Rms()) > 0.01f)
                << names[i] << " and " << names[j];
}
