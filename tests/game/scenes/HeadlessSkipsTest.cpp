// What a headless run leaves out — the draw list, trail strips and bone poses, the mix (voices are
// advanced instead), the clips' samples — must not change a match: the same seeded match, played with
// and without those skips, scores the same goals at the same moments and leaves the same record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/Sounds.h"
#include "game/match/MatchSettings.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/MatchDriver.h"
#include "game/services/SoundManager.h"

namespace {

struct Played {
    std::vector<std::string> goals;  // "goal (player) at 8.15 s: 1-0" lines, in order
    std::string outcome;             // the MatchSummary record
    int audibleFrames = 0;           // mixed frames that were not silent
    long long drawCalls = 0;
    bool clipsHaveSamples = false;
};

Played Play(game::RivalDifficulty rival, bool withSkips) {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    engine::PlayerPrefs::DeleteAll();
    engine::Layers::Reset();
    engine::Random::Seed(21);
    engine::Presentation::SetObserved(!withSkips);
    game::Sounds::SetSilent(withSkips);
    engine::Mixer mixer;
    engine::AudioService::Install(&mixer);
    engine::NullAudioDevice device(mixer);
    std::vector<float> mixed(2 * 735);
    Played out;
    {
        engine::World world;
        engine::RenderScene& scene = engine::RenderScene::For(world);
        (void)engine::InstallInterface(world);
        engine::NullRenderer renderer({1280, 720});
        world.CreateGameObject("SoundManager").AddComponent<game::SoundManager>().LoadDefaultClips();
        game::MatchSettings settings;
        settings.isTimed = true;
        settings.durationInSeconds = 45;
        settings.rivalDifficulty = rival;
        game::savedKeys::matchSettings.Set(settings.ToJson());
        engine::LogCapture log;
        game::MatchRunOptions options;
        options.afterFrame = [&] {
            if (withSkips) {
                device.Pump(1.0 / 60.0);
                return;
            }
            mixer.Mix(mixed.data(), 735);  // what a sound card would pull in a 60th of a second
            for (float s : mixed)
                if (s != 0.f) {
                    ++out.audibleFrames;
                    break;
                }
            scene.Render(renderer);
            out.drawCalls += renderer.stats().drawCalls;
        };
        out.outcome = game::RunMatch(world, options);
        out.clipsHaveSamples = game::Sounds::Get("whistle")->HasSamples();
        for (const std::string& line : log.lines)
            if (line.starts_with("goal (")) out.goals.push_back(line);
    }
    engine::AudioService::Install(nullptr);
    engine::Presentation::SetObserved(true);
    game::Sounds::SetSilent(false);
    return out;
}

TEST(HeadlessSkips, TheSameSeededMatchScoresTheSameWithAndWithoutThem) {
    for (game::RivalDifficulty rival : {game::RivalDifficulty::regular, game::RivalDifficulty::goat}) {
        SCOPED_TRACE(static_cast<int>(rival));
        const Played full = Play(rival, false), skipping = Play(rival, true);
        // The full run really drew and mixed: otherwise both runs would skip alike and prove nothing.
        EXPECT_GT(full.drawCalls, 0);
        EXPECT_GT(full.audibleFrames, 0);
        EXPECT_TRUE(full.clipsHaveSamples);
        EXPECT_FALSE(skipping.clipsHaveSamples);
        EXPECT_EQ(skipping.drawCalls, 0);
        ASSERT_FALSE(full.outcome.empty());
        EXPECT_FALSE(full.goals.empty());
        EXPECT_EQ(skipping.goals, full.goals);
        EXPECT_EQ(skipping.outcome, full.outcome);
    }
}

}  // namespace
