// The story's screens in "Main" drawn under a display (Xvfb + Mesa in CI): the reward screen with a
// power-up's badge and with the footballer wearing an object, the sample cinematic's first panel, and
// a dialog over its staged set. Skips without a display; with MM_SHOTS_DIR the pictures are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/story/CinematicManager.h"
#include "game/story/DialogManager.h"
#include "game/story/RewardManager.h"

using namespace engine;

namespace storyScreensRender {
namespace {

const char* ShotsDir() { return std::getenv("MM_SHOTS_DIR"); }

/// One step of the walk through the screens: what to open, how long to let it settle, the picture's name
/// and what the picture must show.
struct Shot {
    const char* name;
    std::function<void(GameObject& manager)> open;
    double seconds;
    std::function<void(const Bitmap&)> check;
};

/// Draws "Main" once per shot in one window and one world (each shot closes what the last opened).
bool DrawAll(const std::vector<Shot>& shots) {
    auto window = demo::OpenHiddenWindow(1280, 720);
    if (!window) return false;
    GlRenderer renderer(*window);
    PlayerPrefs::Open("");
    Mixer mixer;
    AudioService::Install(&mixer);
    {
        World world;
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
        for (const Shot& shot : shots) {
            SCOPED_TRACE(shot.name);
            shot.open(*world.FindWithTag("Manager"));
            for (int i = 0; i < int(shot.seconds * 60.0); ++i) world.Step(1.0 / 60.0);
            RenderScene::For(world).Render(renderer);
            Bitmap img;
            EXPECT_TRUE(renderer.ReadPixels(img));
            if (const char* dir = ShotsDir()) img.WritePng(std::string(dir) + "/" + shot.name);
            shot.check(img);
        }
    }
    AudioService::Install(nullptr);
    return true;
}

template <class Pred>
float Share(const Bitmap& img, float x0, float y0, float x1, float y1, Pred pred) {
    int n = 0, all = 0;
    for (int y = std::max(0, int(y0)); y < std::min(img.height, int(y1)); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(img.width, int(x1)); ++x, ++all)
            n += pred(img.At(x, y)) ? 1 : 0;
    return all ? float(n) / float(all) : 0.f;
}

const auto isYellow = [](Color32 c) { return c.r > 200 && c.g > 160 && c.b < 110; };
const auto isGreen = [](Color32 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; };
const auto isWhite = [](Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
const auto isWarmSky = [](Color32 c) { return c.r > 200 && c.g > 100 && c.b < 140; };

TEST(StoryScreensRender, TheRewardScreenTheSampleCinematicAndADialogShowWhatTheyPresent) {
    using game::Reward;
    const auto give = [](Reward r) {
        return [r](GameObject& m) {
            auto* rewards = m.GetComponent<game::RewardManager>();
            if (rewards->IsPresenting()) rewards->NextReward();  // closes the previous one
            rewards->GiveRewards(std::span(&r, 1));
        };
    };
    const std::vector<Shot> shots{
        {"reward_powerup.png", give(Reward::PowerUpReward(game::PowerUp::hyperSpeed)), 0.5,
         [](const Bitmap& img) {
             // The yellow lightning badge in the middle, the green continue button under the name.
             EXPECT_GT(Share(img, 560, 230, 720, 390, isYellow), 0.2f);
             EXPECT_GT(Share(img, 560, 600, 720, 640, isGreen), 0.5f);
         }},
        {"reward_object.png", give(Reward::Object("crown")), 0.5,
         [](const Bitmap& img) {
             // The footballer in the middle, the crown's gold on its head.
             EXPECT_GT(Share(img, 590, 160, 690, 210, isYellow), 0.1f);
             EXPECT_GT(Share(img, 600, 280, 680, 340, isWhite), 0.4f);
         }},
        {"cinematic.png",
         [](GameObject& m) {
             m.GetComponent<game::RewardManager>()->NextReward();
             m.GetComponent<game::CinematicManager>()->PlayCinematic("suenoDeBarrio");
         },
         2.0,
         [](const Bitmap& img) {
             // The evening sky of the neighbourhood over the top, the message written in the box.
             EXPECT_GT(Share(img, 0, 20, 1100, 80, isWarmSky), 0.8f);
             EXPECT_GT(Share(img, 150, 570, 900, 640, isWhite), 0.05f);
         }},
        {"dialog.png",
         [](GameObject& m) {
             m.GetComponent<game::CinematicManager>()->cinematicUI->SetActive(false);
             m.GetComponent<game::DialogManager>()->PlayDialog("consejoDelMister");
         },
         1.5,
         [](const Bitmap& img) {
             const auto isPanel = [](Color32 c) { return c.b > c.r + 40 && c.b > 90; };
             EXPECT_GT(Share(img, 500, 200, 780, 260, isPanel), 0.3f);
             EXPECT_GT(Share(img, 380, 270, 900, 340, isWhite), 0.05f);  // its first message
         }},
    };
    if (!DrawAll(shots)) GTEST_SKIP() << "no display";
}

}  // namespace
}  // namespace storyScreensRender
