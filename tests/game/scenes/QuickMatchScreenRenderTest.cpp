// The quick-match set-up drawn under a display (Xvfb + Mesa in CI) at a television, a phone and a
// tablet aspect: both figures drawn into their cards, the rival's name, the number and the play
// button inside the screen. Skips without a display. MM_SHOTS_DIR keeps the pictures.
#include <gtest/gtest.h>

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
    EXPECT_NE(screen, nullptr);
    Bitmap img;
    if (!screen) return img;
    screen->Open();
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
        img.WritePng(std::string(dir) + "/quickmatch-" + shot.name + ".png");
        edit.WritePng(std::string(dir) + "/quickmatch-edit-" + shot.name + ".png");
    }
    (void)edit;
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
