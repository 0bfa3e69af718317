// The main menu drawn under a display (Xvfb + Mesa in CI): the play button, the title and the
// footballer where they belong. Skips without a display.
#include <gtest/gtest.h>

#include <memory>

#include "HiddenWindow.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "game/scenes/GameScenes.h"

using namespace engine;

namespace {
constexpr int kWidth = 1280, kHeight = 720;

/// Pixels in the box (top-left origin) for which pred holds.
template <class Pred>
int Count(const Bitmap& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pred(img.At(x, y)) ? 1 : 0;
    return n;
}
}  // namespace

TEST(TitleScreenRender, ButtonTitleAndFootballerShow) {
    auto window = demo::OpenHiddenWindow(kWidth, kHeight);
    if (!window) GTEST_SKIP() << "no display";
    GlRenderer renderer(*window);
    PlayerPrefs::Open("");
    Mixer mixer;
    AudioService::Install(&mixer);
    Bitmap img;
    {
        World world;
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        for (int i = 0; i < 150; ++i) world.Step(1.0 / 60.0);  // the title has faded in, the button popped in
        RenderScene::For(world).Render(renderer);
        ASSERT_TRUE(renderer.ReadPixels(img));
        if (const char* dir = std::getenv("MM_SHOTS_DIR")) img.WritePng(std::string(dir) + "/title.png");
    }
    AudioService::Install(nullptr);
    ASSERT_EQ(img.width, kWidth);

    // The play button's green face, left of its label (lower right: its centre 1047, 620 here).
    const int buttonX = 1047, buttonY = 620;
    const auto isGreen = [](Color32 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; };
    EXPECT_GT(Count(img, buttonX - 160, buttonY - 30, buttonX - 110, buttonY + 30, isGreen), 2500);
    // Its label: white letters with a dark outline in the middle of the button.
    const auto isWhite = [](Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    EXPECT_GT(Count(img, buttonX - 110, buttonY - 30, buttonX + 110, buttonY + 30, isWhite), 400);
    // The title's letters across the upper left.
    EXPECT_GT(Count(img, 40, 160, 560, 230, isWhite), 5000);
    // The footballer right of the interface: skin, hair and kit, not the blue of the room.
    const auto isWarmOrLight = [](Color32 c) { return c.r > 140 && c.r + 20 > c.b; };
    EXPECT_GT(Count(img, 790, 180, 930, 400, isWarmOrLight), 3000);
    // No message panel dims the screen: the room's light rays between the balances and the settings.
    const Color32 sky = img.At(kWidth / 2 + 200, 60);
    EXPECT_GT(int(sky.r) + sky.g + sky.b, 300);
}

TEST(TitleScreenRender, AKeyLightsAFocusRingAroundThePlayButton) {
    auto window = demo::OpenHiddenWindow(kWidth, kHeight);
    if (!window) GTEST_SKIP() << "no display";
    GlRenderer renderer(*window);
    PlayerPrefs::Open("");
    Mixer mixer;
    AudioService::Install(&mixer);
    Bitmap before, after;
    {
        World world;
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        for (int i = 0; i < 150; ++i) world.Step(1.0 / 60.0);
        RenderScene::For(world).Render(renderer);
        ASSERT_TRUE(renderer.ReadPixels(before));
        InputSystem::Of(world).TapKey(Key::Down);
        for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);  // the pop has settled into the pulse
        RenderScene::For(world).Render(renderer);
        ASSERT_TRUE(renderer.ReadPixels(after));
        if (const char* dir = std::getenv("MM_SHOTS_DIR"))
            after.WritePng(std::string(dir) + "/title_focus.png");
    }
    AudioService::Install(nullptr);
    // Under the play button (its face ends near y = 680, its own dark outline 3 px further out): a
    // white ring, and a golden glow beyond it, where the stage's blue showed before.
    const int x0 = 950, x1 = 1150;
    const auto isWhite = [](Color32 c) { return c.r > 215 && c.g > 215 && c.b > 200; };
    const auto isGolden = [](Color32 c) { return c.r > 170 && c.g > 140 && c.b < 150 && c.r > c.b + 60; };
    EXPECT_EQ(Count(before, x0, 686, x1, 691, isWhite), 0);
    EXPECT_GT(Count(after, x0, 686, x1, 691, isWhite), 300);
    EXPECT_EQ(Count(before, x0, 695, x1, 705, isGolden), 0);
    EXPECT_GT(Count(after, x0, 695, x1, 705, isGolden), 120);
}
