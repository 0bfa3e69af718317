// The overlay drawn over a match under a display (Xvfb + Mesa in CI), with the physics outlines and
// the rival's thoughts on: the panel darkens the top-left corner and the triggers' amber outlines lie
// on the pitch. MM_SHOTS_DIR=docs/screenshots writes diagnostics.png for the README. Skips without a
// display.
#include <gtest/gtest.h>

#include <memory>

#include "HiddenWindow.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "game/diagnostics/DiagnosticsOverlay.h"
#include "game/match/MatchSettings.h"
#include "game/match/ScriptedPlayer.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"

using namespace engine;

namespace {

double MeanLuma(const Bitmap& img, int x0, int y0, int x1, int y1) {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Color32 c = img.At(x, y);
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            ++n;
        }
    return n ? sum / double(n) : 0.0;
}

TEST(DiagnosticsRender, TheOverlayOverAMatch) {
    constexpr int kWidth = 1280, kHeight = 720;
    auto window = demo::OpenHiddenWindow(kWidth, kHeight);
    if (!window) GTEST_SKIP() << "no display";
    auto renderer = std::make_unique<GlRenderer>(*window);
    PlayerPrefs::Open("");
    Mixer mixer;
    AudioService::Install(&mixer);
    Random::Seed(21);
    {
        World world;
        (void)Physics::WorldPhysics();
        (void)TweenSystem::Of(world);
        (void)AnimationSystem::Of(world);
        game::RegisterGameScenes(world);
        auto& overlay = game::DiagnosticsOverlay::Install(world);
        game::MatchSettings s;
        s.matchType = game::MatchType::quickMatch;
        s.goalsToWin = 3;
        s.rivalDifficulty = game::RivalDifficulty::regular;
        game::savedKeys::matchSettings.Set(s.ToJson());
        world.LoadSceneNow("Playfield");
        world.FindWithTag("Player")->AddComponent<game::ScriptedPlayer>();
        auto step = [&](double seconds) {
            const double end = Time::unscaledTime() + seconds - 1e-6;
            while (Time::unscaledTime() < end) {
                world.Step(1.0 / 60.0);
                RenderScene::For(world).Render(*renderer);  // real frames, so the figures are real
            }
        };
        step(1.0);  // the introduction freezes the game on the close-ups
        for (int i = 0; i < 60 * 8 && Time::timeScale() == 0.f; ++i) step(1.0 / 60.0);
        ASSERT_GT(Time::timeScale(), 0.f) << "play starts after the introduction";
        overlay.switches().Set(game::DiagSwitch::physicsOutlines, true);
        overlay.switches().Set(game::DiagSwitch::rivalInfo, true);
        overlay.SetShown(true);
        step(2.0);

        Bitmap img;  // the frame just drawn: outlines are drawn by the frame that added them
        ASSERT_TRUE(renderer->ReadPixels(img));
        if (const char* dir = std::getenv("MM_SHOTS_DIR"))
            img.WritePng(std::string(dir) + "/diagnostics.png");

        // The panel (top-left, about 530 × 450 pixels at this size) is darker than the open pitch.
        EXPECT_LT(MeanLuma(img, 20, 20, 500, 420), MeanLuma(img, 700, 200, 1260, 700) - 40.0);
        // Trigger outlines in amber on the pitch, right of the panel and below the score.
        long amber = 0;
        for (int y = 150; y < kHeight; ++y)
            for (int x = 560; x < kWidth; ++x) {
                const Color32 c = img.At(x, y);
                if (c.r > 220 && c.g > 140 && c.g < 210 && c.b < 80) ++amber;
            }
        EXPECT_GT(amber, 80);
        EXPECT_NE(overlay.figuresText().find("escena Playfield"), std::string::npos);
        EXPECT_NE(overlay.rivalText().find("RIVAL"), std::string::npos);
    }
    AudioService::Install(nullptr);
    Time::SetTimeScale(1.f);
}

}  // namespace
