// The match's broadcast moments drawn under a display (Xvfb + Mesa in CI), from a quick match the
// scripted player plays: the rival's close-up, play from the main camera with the controls, the goal
// pause on the scorer camera, the pause screen and the result panel. MM_SHOTS_DIR=docs/screenshots
// writes them for the README. Skips without a display.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "HiddenWindow.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "game/match/CamerasManager.h"
#include "game/match/GameManager.h"
#include "game/match/InGameUIManager.h"
#include "game/match/MatchSettings.h"
#include "game/match/PauseMenu.h"
#include "game/match/ScriptedPlayer.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"

using namespace engine;

namespace {
constexpr int kScreenWidth = 1280, kScreenHeight = 720;

struct Stats {
    double meanLuma = 0;
    double greenShare = 0;  // grass
    double darkShare = 0;   // dimmed by a panel
};

Stats Measure(const Bitmap& img) {
    Stats s;
    long n = 0;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            Color32 c = img.At(x, y);
            double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            s.meanLuma += l;
            if (c.g > c.r + 30 && c.g > c.b + 30) s.greenShare += 1;
            if (l < 60) s.darkShare += 1;
            ++n;
        }
    s.meanLuma /= double(n);
    s.greenShare /= double(n);
    s.darkShare /= double(n);
    return s;
}

class MatchScreens : public ::testing::Test {
protected:
    void SetUp() override {
        window = demo::OpenHiddenWindow(kScreenWidth, kScreenHeight);
        if (!window) GTEST_SKIP() << "no display";
        renderer = std::make_unique<GlRenderer>(*window);
        PlayerPrefs::Open("");
        AudioService::Install(&mixer);
        Random::Seed(21);
    }
    void TearDown() override {
        world.reset();
        AudioService::Install(nullptr);
        Time::SetTimeScale(1.f);
    }
    void Start() {
        world = std::make_unique<World>();
        (void)Physics::WorldPhysics();
        (void)TweenSystem::Of(*world);
        (void)AnimationSystem::Of(*world);
        game::RegisterGameScenes(*world);
        game::MatchSettings s;
        s.matchType = game::MatchType::quickMatch;
        s.goalsToWin = 2;
        s.rivalDifficulty = game::RivalDifficulty::regular;
        game::savedKeys::matchSettings.Set(s.ToJson());
        world->LoadSceneNow("Playfield");
        manager = world->Find("Manager");
        gm = manager->GetComponent<game::GameManager>();
        ui = manager->GetComponent<game::InGameUIManager>();
        world->FindWithTag("Player")->AddComponent<game::ScriptedPlayer>();
    }
    void Step(double seconds) {
        const double end = Time::unscaledTime() + seconds - 1e-6;
        while (Time::unscaledTime() < end) world->Step(1.0 / 60.0);
    }
    /// Steps until the condition holds (at most limit real seconds); false when it never did.
    bool StepUntil(const std::function<bool()>& cond, double limit) {
        const double end = Time::unscaledTime() + limit;
        while (!cond() && Time::unscaledTime() < end) world->Step(1.0 / 60.0);
        return cond();
    }
    Bitmap Shot(const std::string& name) {
        RenderScene::For(*world).Render(*renderer);
        Bitmap img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        if (const char* dir = std::getenv("MM_SHOTS_DIR"))
            img.WritePng(std::string(dir) + "/" + name + ".png");
        return img;
    }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    Mixer mixer;
    std::unique_ptr<World> world;
    GameObject* manager = nullptr;
    game::GameManager* gm = nullptr;
    game::InGameUIManager* ui = nullptr;
};

TEST_F(MatchScreens, IntroductionPlayGoalPauseAndResult) {
    Start();
    Step(1.0);
    // The rival's close-up: the game is frozen and the screen is mostly the figure and the stands.
    EXPECT_EQ(Time::timeScale(), 0.f);
    Stats closeUp = Measure(Shot("rival_closeup"));
    EXPECT_GT(closeUp.meanLuma, 40);

    ASSERT_TRUE(StepUntil([&] { return Time::timeScale() > 0.f; }, 8.0))
        << "play starts after the introduction";
    Step(2.0);
    Stats play = Measure(Shot("match_play"));
    EXPECT_GT(play.greenShare, 0.25) << "the pitch fills the main camera";

    // The pause screen dims the frozen match.
    auto* pause = manager->GetComponent<game::PauseMenu>();
    ASSERT_NE(pause, nullptr);
    pause->PauseGame();
    Step(0.5);
    Stats paused = Measure(Shot("pause"));
    EXPECT_LT(paused.meanLuma, play.meanLuma) << "the pause panel dims the pitch";
    pause->ResumeGame();

    const int before = gm->PlayerGoals() + gm->RivalGoals();
    ASSERT_TRUE(StepUntil([&] { return gm->PlayerGoals() + gm->RivalGoals() > before; }, 120.0))
        << "someone scores";
    Step(0.8);
    Stats goal = Measure(Shot("goal_pause"));
    EXPECT_GT(goal.meanLuma, 40);

    ASSERT_TRUE(StepUntil([&] { return ui->isPostMatchShown; }, 240.0)) << "the match ends";
    Step(1.0);
    Stats result = Measure(Shot("post_match"));
    EXPECT_GT(result.meanLuma, 30);
}

}  // namespace
