// The energy screen in the menu room drawn under a display (Xvfb + Mesa in CI): rested it shows no
// countdown; after a season match's end the big white countdown stands on its panel. Skips without a
// display. With MM_SHOTS_DIR the pictures are written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "HiddenWindow.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "game/menus/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "game/story/EnergyManager.h"

using namespace engine;

namespace {

constexpr int kEnergyShotWidth = 1280, kEnergyShotHeight = 720;

bool DrawEnergy(bool asleep, Bitmap& img, const char* shot) {
    auto window = demo::OpenHiddenWindow(kEnergyShotWidth, kEnergyShotHeight);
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
        for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
        GameObject* manager = world.FindWithTag("Manager");
        EXPECT_TRUE(manager && manager->GetComponent<game::EnergyManager>());
        if (asleep && manager) manager->GetComponent<game::EnergyManager>()->ConsumeAllEnergy();
        if (manager) manager->GetComponent<game::UIManager>()->GoToEnergyUI();
        for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
        RenderScene::For(world).Render(renderer);
        EXPECT_TRUE(renderer.ReadPixels(img));
        if (const char* dir = std::getenv("MM_SHOTS_DIR")) img.WritePng(std::string(dir) + "/" + shot);
    }
    AudioService::Install(nullptr);
    return true;
}

/// The share of white pixels where the countdown stands on the panel (canvas 1920 × 1080 units).
float CountdownWhite(const Bitmap& img) {
    const float s = float(kEnergyShotWidth) / 1920.f;
    int n = 0, all = 0;
    for (int y = int(410 * s); y < int(520 * s); ++y)
        for (int x = int(200 * s); x < int(780 * s); ++x, ++all) {
            const Color32 c = img.At(x, y);
            n += c.r > 225 && c.g > 225 && c.b > 225 ? 1 : 0;
        }
    return all ? float(n) / float(all) : 0.f;
}

// One picture per test: each draws in a fresh process, with its own context.
TEST(EnergyScreenRender, RestedThereIsNoCountdown) {
    Bitmap img;
    if (!DrawEnergy(false, img, "energy_rested.png")) GTEST_SKIP() << "no display";
    EXPECT_LT(CountdownWhite(img), 0.02f);
}

TEST(EnergyScreenRender, AsleepTheCountdownStandsOnThePanel) {
    Bitmap img;
    if (!DrawEnergy(true, img, "energy_asleep.png")) GTEST_SKIP() << "no display";
    EXPECT_GT(CountdownWhite(img), 0.08f);
}

}  // namespace
