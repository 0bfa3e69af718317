// The house advert drawn over the menu under a display (Xvfb + Mesa in CI), at a television's, a
// phone's and a tablet's aspect: the advert's badge, the close button, the promotion's art and its
// countdown where they belong. Skips without a display; MM_SHOTS_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "HiddenWindow.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdManager.h"
#include "game/services/HouseAdvertService.h"

using namespace engine;

namespace {

template <class Pred>
int Count(const Bitmap& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) n += pred(img.At(x, y)) ? 1 : 0;
    return n;
}

struct Shot {
    const char* name;
    int width, height;
    platform::AdFormat format;
};

class AdvertScreenRender : public ::testing::TestWithParam<Shot> {};

TEST_P(AdvertScreenRender, BadgeCloseButtonArtAndCountdownShow) {
    const Shot shot = GetParam();
    auto window = demo::OpenHiddenWindow(shot.width, shot.height);
    if (!window) GTEST_SKIP() << "no display";
    GlRenderer renderer(*window);
    PlayerPrefs::Open("");
    Mixer mixer;
    AudioService::Install(&mixer);
    game::HouseAdvertService::Timing quick;
    quick.initSeconds = 0.0;
    quick.loadSeconds = 0.05;
    game::AdManager::SetServiceFactory(
        [quick] { return std::make_shared<game::HouseAdvertService>(game::HouseAdvertMode::on, quick); });
    Bitmap img;
    {
        World world;
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);
        game::AdManager& ads = *game::AdManager::sharedInstance;
        if (shot.format == platform::AdFormat::rewarded)
            ads.ShowAdAndThen([] {});
        else
            ads.ShowInterstitial();
        for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
        RenderScene::For(world).Render(renderer);
        ASSERT_TRUE(renderer.ReadPixels(img));
        if (const char* dir = std::getenv("MM_SHOTS_DIR"))
            img.WritePng(std::string(dir) + "/advert-" + shot.name + ".png");
    }
    game::AdManager::SetServiceFactory({});
    AudioService::Install(nullptr);
    ASSERT_EQ(img.width, shot.width);

    // Canvas units to pixels: the reference 1920 × 1080 canvas expands to the screen's aspect.
    const float s = std::min(shot.width / 1920.f, shot.height / 1080.f);
    const int w = shot.width, h = shot.height;
    auto px = [s](float units) { return int(units * s); };
    // "ANUNCIO": a yellow badge at the top left.
    const auto isYellow = [](Color32 c) { return c.r > 200 && c.g > 150 && c.b < 100; };
    EXPECT_GT(Count(img, px(60), px(48), px(260), px(96), isYellow), px(200) * px(48) / 3);
    // The close button at the top right, left of the countdown dial: red once it may be pressed (a
    // rewarded advert at once), dimmed while an interstitial still runs its first seconds.
    const auto isRed = [](Color32 c) { return c.r > 170 && c.g < 110 && c.b < 110; };
    const auto isDimRed = [](Color32 c) { return c.r > 70 && c.r > c.g + 30 && c.r > c.b + 30; };
    const int closeArea = px(260) * px(90);
    if (shot.format == platform::AdFormat::rewarded)
        EXPECT_GT(Count(img, w - px(510), px(60), w - px(250), px(150), isRed), closeArea / 3);
    else
        EXPECT_GT(Count(img, w - px(510), px(60), w - px(250), px(150), isDimRed), closeArea / 3);
    // The promotion's cards on the right half: light cards with the pictures on them.
    const auto isCard = [](Color32 c) { return c.r > 215 && c.g > 210 && c.b > 190; };
    EXPECT_GT(Count(img, int(w * 0.56f), int(h * 0.2f), int(w * 0.97f), int(h * 0.8f), isCard), w * h / 40);
    // The countdown bar along the bottom edge, still mostly full.
    EXPECT_GT(Count(img, 0, h - px(20), w, h, isYellow), w * px(18) / 2);
}

INSTANTIATE_TEST_SUITE_P(Aspects, AdvertScreenRender,
                         ::testing::Values(Shot{"16x9", 1280, 720, platform::AdFormat::rewarded},
                                           Shot{"phone", 1560, 720, platform::AdFormat::interstitial},
                                           Shot{"4x3", 960, 720, platform::AdFormat::rewarded}),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             std::string n = param.param.name;
                             std::replace(n.begin(), n.end(), 'x', '_');
                             return n;
                         });

}  // namespace
