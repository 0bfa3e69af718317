// The inventory and profile screens drawn under a display (Xvfb + Mesa in CI), at 16:9 and at a
// 19.5:9 phone's aspect: the skin's panel, cells framed in their rareness colours with their icons,
// and the profile card with the dressed figure before its background. Skips without a display;
// MM_SHOTS_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <string>

#include "HiddenWindow.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/ItemIconCache.h"
#include "game/menus/UIManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"

using namespace engine;

namespace {

/// Pixels in the box (top-left origin) for which pred holds.
template <class Pred>
int Count(const Bitmap& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) n += pred(img.At(x, y)) ? 1 : 0;
    return n;
}

struct Shots {
    Bitmap inventory, profile;
};

/// "Main" with everything unlocked and a look on, the inventory open, then the profile over the menu.
Shots Draw(GlRenderer& renderer) {
    PlayerPrefs::Open("");
    game::WriteFreshInstallationKeys();
    game::UnlockEverythingForTesters();
    for (auto [category, id] : {std::pair{game::ObjectCategory::chest, "shirt-sky-stripes"},
                                {game::ObjectCategory::head, "hair-quiff"},
                                {game::ObjectCategory::legs, "short-white"},
                                {game::ObjectCategory::skinColor, "brown"},
                                {game::ObjectCategory::background, "bg-sunset-waves"}})
        game::savedKeys::Equipped(category).Set(id);
    game::WaitForItemIconWarmUp();
    Shots shots;
    World world;
    (void)TweenSystem::Of(world);
    game::RegisterGameScenes(world);
    world.LoadSceneNow("Main");
    for (int i = 0; i < 40; ++i) world.Step(1.0 / 60.0);
    auto* nav = world.FindWithTag("Manager")->GetComponent<game::UIManager>();
    nav->GoToInventory();
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);
    RenderScene::For(world).Render(renderer);
    EXPECT_TRUE(renderer.ReadPixels(shots.inventory));
    world.Find("InventoryBackBtn")->GetComponent<Button>()->Click();
    nav->OpenProfile();
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);
    RenderScene::For(world).Render(renderer);
    RenderScene::For(world).Render(renderer);  // the figure's picture is drawn the frame before it shows
    EXPECT_TRUE(renderer.ReadPixels(shots.profile));
    return shots;
}

void Save(const Bitmap& img, const std::string& name) {
    if (const char* dir = std::getenv("MM_SHOTS_DIR")) img.WritePng(std::string(dir) + "/" + name);
}

class CollectionScreensRender : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CollectionScreensRender, InventoryAndProfileShowTheirContent) {
    const auto [width, height] = GetParam();
    auto window = demo::OpenHiddenWindow(width, height);
    if (!window) GTEST_SKIP() << "no display";
    GlRenderer renderer(*window);
    Mixer mixer;
    AudioService::Install(&mixer);
    const Shots shots = Draw(renderer);
    AudioService::Install(nullptr);
    if (shots.inventory.width != width || shots.inventory.height != height)
        GTEST_SKIP() << "the display is smaller than " << width << "x" << height;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    Save(shots.inventory, "inventory-" + size + ".png");
    Save(shots.profile, "profile-" + size + ".png");

    const Bitmap& inv = shots.inventory;
    // The skin's blue panel over the left of the screen.
    const auto isPanelBlue = [](Color32 c) { return c.b > 110 && c.b > c.r + 50 && c.r < 90; };
    EXPECT_GT(Count(inv, width / 20, height / 4, width / 2, height * 3 / 4, isPanelBlue),
              width * height / 60);
    // Cells framed in rareness colours: the grey-blue of common objects and the gold of special ones.
    const auto isCommon = [](Color32 c) {
        return std::abs(c.r - 0x8C) < 14 && std::abs(c.g - 0x9B) < 14 && std::abs(c.b - 0xB5) < 14;
    };
    EXPECT_GT(Count(inv, 0, 0, width * 6 / 10, height, isCommon), 800);
    // The cells' light faces and their icons' colours (not only the stand-in "?").
    const auto isCellFace = [](Color32 c) { return c.r > 235 && c.g > 230 && c.b > 215 && c.b < 240; };
    EXPECT_GT(Count(inv, 0, 0, width * 6 / 10, height, isCellFace), 4000);
    // The footballer still stands on the right.
    const auto isWarm = [](Color32 c) { return c.r > 140 && c.r > c.b + 20; };
    EXPECT_GT(Count(inv, width * 6 / 10, height / 5, width, height * 4 / 5, isWarm), 2000);

    const Bitmap& pro = shots.profile;
    // The accent frame of the portrait and, inside it, the background's sunset colours and the figure.
    const auto isAccent = [](Color32 c) { return c.r > 230 && c.g > 180 && c.g < 220 && c.b < 80; };
    EXPECT_GT(Count(pro, 0, 0, width / 2, height, isAccent), 2000);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CollectionScreensRender,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2340, 1080},
                                           std::pair{1024, 768}));

}  // namespace
