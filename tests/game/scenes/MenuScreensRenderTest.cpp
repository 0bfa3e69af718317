// The menu's screens drawn under a display (Xvfb + Mesa in CI): the main menu at 16:9, at a 19.5:9
// phone's aspect and at 4:3 with its corners' pieces inside the picture, the settings, the credits
// and a screen of a mode still to come. Skips without a display. With MM_SHOTS_DIR the pictures are
// written there at full phone and tablet sizes (run under an Xvfb screen that large).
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
#include "game/services/AdManager.h"
#include "game/services/HouseAdvertService.h"

using namespace engine;

namespace {

const char* ShotsDir() { return std::getenv("MM_SHOTS_DIR"); }

/// The Main scene drawn at width × height after open ran and the screen settled.
bool Draw(int width, int height, const std::function<void(game::UIManager&)>& open, Bitmap& img,
          const char* shot) {
    auto window = demo::OpenHiddenWindow(width, height);
    if (!window) return false;
    GlRenderer renderer(*window);
    PlayerPrefs::Open("");
    Mixer mixer;
    AudioService::Install(&mixer);
    // The house adverts, as the desktop game runs: by the time the menu settles one is loaded, so the
    // "+100" button shows as a player sees it.
    game::UseHouseAdverts(game::HouseAdvertMode::on);
    {
        World world;
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
        if (open) open(*world.FindWithTag("Manager")->GetComponent<game::UIManager>());
        for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);  // the camera has glided, the fader gone
        RenderScene::For(world).Render(renderer);
        EXPECT_TRUE(renderer.ReadPixels(img));
        if (const char* dir = ShotsDir(); dir && shot) img.WritePng(std::string(dir) + "/" + shot);
    }
    game::AdManager::SetServiceFactory({});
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

const auto isGreen = [](Color32 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; };
const auto isWhite = [](Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
const auto isGrey = [](Color32 c) {
    return std::abs(int(c.r) - int(c.g)) < 20 && std::abs(int(c.g) - int(c.b)) < 30 && c.r > 110 && c.r < 235;
};
const auto isYellow = [](Color32 c) { return c.r > 200 && c.g > 160 && c.b < 110; };

/// The main menu at a size: the play button's face in the lower right corner and the settings gear in
/// the upper right one, where the canvas (1920 × 1080, expanded) puts them.
void ExpectMainMenuInside(int width, int height, const char* shot) {
    Bitmap img;
    if (!Draw(width, height, nullptr, img, shot)) GTEST_SKIP() << "no display";
    const float s = std::min(float(width) / 1920.f, float(height) / 1080.f);
    const float right = float(width) - 70.f * s, left = right - 560.f * s;
    const float bottom = float(height) - 60.f * s, top = bottom - 180.f * s;
    EXPECT_GT(Share(img, left + 30.f * s, top + 50.f * s, left + 110.f * s, bottom - 50.f * s, isGreen), 0.8f)
        << width << "x" << height;
    EXPECT_GT(Share(img, right - 110.f * s, top + 50.f * s, right - 30.f * s, bottom - 50.f * s, isGreen),
              0.8f)
        << width << "x" << height;
    const float gearX = float(width) - 110.f * s, gearY = 75.f * s;
    EXPECT_GT(Share(img, gearX - 25.f * s, gearY - 25.f * s, gearX + 25.f * s, gearY + 25.f * s, isGrey),
              0.4f)
        << width << "x" << height;
    // The title's letters at the left.
    EXPECT_GT(Share(img, 60.f * s, float(height) * 0.28f - 70.f * s, 760.f * s,
                    float(height) * 0.28f + 10.f * s, isWhite),
              0.1f)
        << width << "x" << height;
}

TEST(MenuScreensRender, TheMainMenuFitsA16To9Screen) { ExpectMainMenuInside(1280, 720, "menu_main.png"); }

TEST(MenuScreensRender, TheMainMenuFitsAPhoneScreen) {
    ShotsDir() ? ExpectMainMenuInside(2340, 1080, "menu_main_phone.png")
               : ExpectMainMenuInside(1170, 540, nullptr);
}

TEST(MenuScreensRender, TheMainMenuFitsA4To3Screen) {
    ShotsDir() ? ExpectMainMenuInside(1024, 768, "menu_main_4x3.png")
               : ExpectMainMenuInside(960, 720, nullptr);
}

TEST(MenuScreensRender, TheSettingsShowTheirTitleAndSwitches) {
    Bitmap img;
    if (!Draw(
            1280, 720, [](game::UIManager& ui) { ui.GoToSettings(); }, img, "settings.png"))
        GTEST_SKIP() << "no display";
    // "AJUSTES" across the top, the switches' white speaker icons on the panel's left.
    EXPECT_GT(Share(img, 500, 20, 780, 90, isWhite), 0.1f);
    EXPECT_GT(Share(img, 390, 235, 440, 278, isWhite), 0.2f);
}

TEST(MenuScreensRender, TheCreditsShowTheirLines) {
    Bitmap img;
    if (!Draw(
            1280, 720, [](game::UIManager& ui) { ui.GoToCredits(); }, img, "credits.png"))
        GTEST_SKIP() << "no display";
    EXPECT_GT(Share(img, 300, 200, 980, 600, isWhite), 0.03f);
}

TEST(MenuScreensRender, AModeStillToComeSaysSo) {
    Bitmap img;
    if (!Draw(
            1280, 720, [](game::UIManager& ui) { ui.GoToEvent(); }, img, "coming_soon.png"))
        GTEST_SKIP() << "no display";
    // "Próximamente" in yellow in the middle of the panel.
    EXPECT_GT(Share(img, 440, 360, 840, 410, isYellow), 0.1f);
}

}  // namespace
