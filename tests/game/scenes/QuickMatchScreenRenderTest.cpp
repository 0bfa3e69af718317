// The quick-match set-up drawn under a display (Xvfb + Mesa in CI) at a television, a phone and a
// tablet aspect: both figures drawn into their cards, the rival's name, the number and the play
// button inside the screen. Skips without a display. MM_SHOTS_DIR keeps the pictures. One window per
// process (the look's GPU copies belong to the first context): CTest runs each aspect on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HiddenWindow.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiDriver.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/menus/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/QuickMatchScreen.h"

using namespace engine;

namespace {
namespace qmshot {

template <class Pred>
int Count(const Bitmap& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pred(img.At(x, y)) ? 1 : 0;
    return n;
}

struct Shot {
    const char* name;
    int width, height;
};

/// Opens the set-up in "Main" (editing too when asked) and draws one frame.
Bitmap Draw(GlRenderer& renderer, bool editing) {
    World world;
    (void)TweenSystem::Of(world);
    game::RegisterGameScenes(world);
    world.LoadSceneNow("Main");
    world.Step(1.0 / 60.0);
    auto* screen = world.FindObjectOfType<game::QuickMatchScreen>(true);
    auto* nav = world.FindObjectOfType<game::UIManager>();
    EXPECT_NE(screen, nullptr);
    EXPECT_NE(nav, nullptr);
    Bitmap img;
    if (!screen || !nav) return img;
    nav->GoToQuickMatch();
    if (editing) screen->customizer->OpenMatchSettings();
    for (int i = 0; i < 40; ++i) world.Step(1.0 / 60.0);
    RenderScene::For(world).Render(renderer);
    EXPECT_TRUE(renderer.ReadPixels(img));
    return img;
}

}  // namespace qmshot
using qmshot::Shot;

class QuickMatchScreenRender : public ::testing::TestWithParam<Shot> {};

TEST_P(QuickMatchScreenRender, BothFiguresTheRivalsNameAndThePlayButtonShow) {
    const Shot shot = GetParam();
    auto window = demo::OpenHiddenWindow(shot.width, shot.height);
    if (!window) GTEST_SKIP() << "no display";
    GlRenderer renderer(*window);
    PlayerPrefs::Open("");
    Mixer mixer;
    AudioService::Install(&mixer);
    const Bitmap img = qmshot::Draw(renderer, false);
    const Bitmap edit = qmshot::Draw(renderer, true);
    AudioService::Install(nullptr);
    ASSERT_EQ(img.width, shot.width);
    if (const char* dir = std::getenv("MM_SHOTS_DIR")) {
        img.WritePng(std::string(dir) + "/quick_match_" + shot.name + ".png");
        edit.WritePng(std::string(dir) + "/quick_match_edit_" + shot.name + ".png");
    }
    // The canvas fits 1920 × 1080 units into the screen, centred: a unit is s pixels.
    const float s = std::min(float(shot.width) / 1920.f, float(shot.height) / 1080.f);
    const float bottom = -float(shot.height) / (2.f * s);
    // Count pixels in a box of canvas units (centre x, y up) of half-size hw × hh.
    const auto count = [&](const Bitmap& b, float x, float y, float hw, float hh, auto pred) {
        const int x0 = int(float(shot.width) / 2.f + (x - hw) * s),
                  x1 = int(float(shot.width) / 2.f + (x + hw) * s);
        const int y0 = int(float(shot.height) / 2.f - (y + hh) * s),
                  y1 = int(float(shot.height) / 2.f - (y - hh) * s);
        return qmshot::Count(b, x0, y0, x1, y1, pred);
    };
    const auto isPanelBlue = [](Color32 c) { return c.b > 110 && c.b > c.r + 50 && c.b > c.g + 40; };
    const auto isFigure = [&](Color32 c) { return !isPanelBlue(c); };
    const float area = 100.f * 2.f * 150.f * 2.f * s * s;
    // Both figures stand in their cards: most of the box around each is the figure, not the card.
    for (const float x : {-580.f, 580.f})
        EXPECT_GT(count(img, x, 180.f, 100.f, 150.f, isFigure), int(area * 0.2f)) << "figure at " << x;
    const auto isGreen = [](Color32 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; };
    EXPECT_GT(count(img, -200.f, bottom + 120.f, 60.f, 40.f, isGreen), int(120 * 80 * s * s * 0.8f))
        << "the play button, pinned above the bottom edge";
    const auto isWhite = [](Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    EXPECT_GT(count(img, 580.f, -200.f, 180.f, 30.f, isWhite), 100) << "the rival's name";
    // The editing panel adds the yellow arrows beside the rival; the play panel has none there.
    const auto isYellow = [](Color32 c) { return c.r > 200 && c.g > 160 && c.b < 90; };
    EXPECT_GT(count(edit, 580.f - 262.f, 230.f, 30.f, 30.f, isYellow), int(60 * 60 * s * s * 0.4f));
    EXPECT_LT(count(img, 580.f - 262.f, 230.f, 30.f, 30.f, isYellow), int(60 * 60 * s * s * 0.1f));
}

INSTANTIATE_TEST_SUITE_P(Aspects, QuickMatchScreenRender,
                         ::testing::Values(Shot{"16x9", 1280, 720}, Shot{"19.5x9", 1560, 720},
                                           Shot{"4x3", 960, 720}),
                         [](const ::testing::TestParamInfo<Shot>& p) {
                             std::string n = p.param.name;
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return "Aspect" + n;
                         });

}  // namespace
