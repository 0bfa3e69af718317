// The World Cup panel drawn under a display (Xvfb + Mesa in CI): the team choice with a team picked,
// the group and the knock-out bracket. Skips without a display; with MM_SHOTS_DIR the pictures are
// written there.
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
#include "game/events/WorldCupManager.h"
#include "game/menus/UIManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"

using namespace engine;

namespace {

constexpr int kWcWidth = 1280, kWcHeight = 720;

// One stop on the walk: step changes the panel, the world then runs for a while, and check judges
// the picture drawn after that.
struct WcShot {
    const char* file;
    std::function<void(game::WorldCupManager&)> step;
    std::function<void(const Bitmap&)> check;
};

/// "Main" with the World Cup panel open, drawn after each shot's step once the screen settled (one
/// window and one scene for all: the steps follow the road the player takes).
bool DrawWorldCup(const std::vector<WcShot>& shots) {
    auto window = demo::OpenHiddenWindow(kWcWidth, kWcHeight);
    // Leaves before preferences or audio are touched, so a run without a display has nothing to
    // undo.
    if (!window) return false;
    GlRenderer renderer(*window);
    PlayerPrefs::Open("");
    // Must follow the opening of the preferences, which hold it, and come before GoToWorldCup, so
    // that the panel finds it already set when it opens.
    game::savedKeys::worldCupPlayedInitialAnimation.Set(1);
    Mixer mixer;
    AudioService::Install(&mixer);
    {
        // The inner block destroys the world while the mixer is still installed; the service is
        // cleared only afterwards, and before the mixer itself goes.
        World world;
        (void)TweenSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
        GameObject* manager = world.FindWithTag("Manager");
        manager->GetComponent<game::UIManager>()->GoToWorldCup();
        for (const WcShot& shot : shots) {
            shot.step(*manager->GetComponent<game::WorldCupManager>());
            // 90 steps of 1/60 s give the panel 1.5 seconds to settle before the picture is taken.
            for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
            RenderScene::For(world).Render(renderer);
            Bitmap img;
            EXPECT_TRUE(renderer.ReadPixels(img)) << shot.file;
            shot.check(img);
            if (const char* dir = std::getenv("MM_SHOTS_DIR"); dir)
                img.WritePng(std::string(dir) + "/" + shot.file);
        }
    }
    AudioService::Install(nullptr);
    return true;
}

/// Share of the left part's pixels (where the panel is) close to the colour.
float WcLeftShare(const Bitmap& img, Color32 c) {
    int n = 0, all = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width * 6 / 10; ++x, ++all) {
            const Color32 p = img.At(x, y);
            // The three channel differences are summed and alpha is ignored: 20 + 20 + 19 = 59
            // still counts as close, 20 in each channel does not.
            n += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60 ? 1 : 0;
        }
    return all ? float(n) / float(all) : 0.f;
}

constexpr Color32 kWcSelectedGreen{0, 159, 13, 255};

TEST(WorldCupScreensRender, TheTeamChoiceTheGroupAndTheBracketShowWhatTheyPresent) {
    // The order matters, as every step builds on the state the earlier ones left in the same
    // manager and saved keys.
    const std::vector<WcShot> shots{
        {"worldcup_team_choice.png",
         [](game::WorldCupManager& wc) { wc.PreSelectTeam("ARG", wc.selectTeamBtns[8].get()); },
         [](const Bitmap& img) {
             EXPECT_GT(WcLeftShare(img, kWcSelectedGreen), 0.002f) << "the picked team's button";
             EXPECT_GT(WcLeftShare(img, {0x00, 0x23, 0x95, 255}), 0.0005f) << "France's blue, untinted";
         }},
        {"worldcup_group.png",
         [](game::WorldCupManager& wc) {
             // Confirms the team that the first shot picked, so this step cannot run alone.
             wc.ConfirmTeamSelection();
             // One match played and won is written straight to the saved keys, sparing a real
             // match; UpdateUI then redraws the panel from that state.
             game::savedKeys::worldCupPlayedMatchesGroups.Set(1);
             game::savedKeys::worldCupWonMatchesGroups.Set(1);
             wc.SelectStage(1);
             wc.UpdateUI();
         },
         [](const Bitmap& img) {
             EXPECT_GT(WcLeftShare(img, {0x00, 0x6C, 0x35, 255}), 0.001f)
                 << "the greens of Saudi Arabia and Mexico";
             EXPECT_GT(WcLeftShare(img, {0xDC, 0x14, 0x3C, 255}), 0.0005f) << "Poland's red";
         }},
        {"worldcup_bracket.png",
         [](game::WorldCupManager& wc) {
             wc.SelectStage(3);
             wc.UpdateUI();
             // Fatal only for this lambda: it guards the dereference below, while the drawing and
             // the check of the picture still follow.
             ASSERT_TRUE(wc.displayPlayer2);
             EXPECT_TRUE(wc.displayPlayer2->activeSelf()) << "the rival stands beside the footballer";
         },
         [](const Bitmap& img) {
             EXPECT_GT(WcLeftShare(img, kWcSelectedGreen), 0.01f) << "the round being played";
         }},
        {"worldcup_won.png",
         [](game::WorldCupManager& wc) {
             wc.SelectStage(5);
             // Reports the win directly, after moving to stage 5, so the closing picture needs no
             // match to be played.
             wc.OnMatchEnded(game::MatchResult::playerWon, "");
         },
         [](const Bitmap& img) {
             EXPECT_GT(WcLeftShare(img, {0xFF, 0xC9, 0x28, 255}), 0.005f) << "the winner's line and trophy";
         }},
    };
    if (!DrawWorldCup(shots)) GTEST_SKIP() << "no display";
}

}  // namespace
