// The power-ups drawn under a display (Xvfb + Mesa in CI): the chooser in "Main" with two cards
// picked, and each effect in play on "Playfield", every picture checked for what it must show (the
// picked cards' green rings; the effect's own colour on the pitch; the caption in the colour of the
// side that used it). MM_SHOTS_DIR=docs/screenshots writes them for the README. Skips without a
// display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "HiddenWindow.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiDriver.h"
#include "game/match/AIController.h"
#include "game/match/AIPowerUpController.h"
#include "game/match/BallController.h"
#include "game/match/CamerasManager.h"
#include "game/match/GameManager.h"
#include "game/match/MatchSettings.h"
#include "game/match/PowerUpInGameManager.h"
#include "game/match/PowerUpKeys.h"
#include "game/match/ScriptedPlayer.h"
#include "game/powerups/PUMenuManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"

using namespace engine;

namespace {
namespace pushot {

constexpr int kWidth = 1280, kHeight = 720;

/// Pixels within tolerance of a colour, sampled every other pixel, in a box of the picture.
int Near(const Bitmap& img, Color32 c, int tolerance, int x0 = 0, int y0 = 0, int x1 = kWidth,
         int y1 = kHeight) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Color32 p = img.At(x, y);
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                std::abs(p.b - c.b) <= tolerance)
                ++n;
        }
    return n;
}

/// Pixels (every other one) where two pictures of the same moment differ clearly.
int Changed(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            const Color32 p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ++n;
        }
    return n;
}

class PowerUpShots : public ::testing::Test {
protected:
    void SetUp() override {
        window = demo::OpenHiddenWindow(kWidth, kHeight);
        if (!window) GTEST_SKIP() << "no display";
        renderer = std::make_unique<GlRenderer>(*window);
        PlayerPrefs::Open("");
        PlayerPrefs::DeleteAll();
        AudioService::Install(&mixer);
        Random::Seed(11);
    }
    void TearDown() override {
        world.reset();
        AudioService::Install(nullptr);
        Time::SetTimeScale(1.f);
    }
    void NewWorld() {
        world.reset();
        world = std::make_unique<World>();
        (void)Physics::WorldPhysics();
        (void)TweenSystem::Of(*world);
        (void)AnimationSystem::Of(*world);
        game::RegisterGameScenes(*world);
    }
    void Step(double seconds) {
        const double end = Time::unscaledTime() + seconds - 1e-6;
        while (Time::unscaledTime() < end) world->Step(1.0 / 60.0);
    }
    Bitmap Shot(const std::string& name) {
        RenderScene::For(*world).Render(*renderer);
        Bitmap img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        if (const char* dir = std::getenv("MM_SHOTS_DIR"))
            img.WritePng(std::string(dir) + "/" + name + ".png");
        return img;
    }
    /// A story-mode match with a rival whose controller does special, played until kick-off.
    void StartMatch(game::SpecialPowerUp special = game::SpecialPowerUp::none) {
        NewWorld();
        game::MatchSettings s;
        s.matchType = game::MatchType::storyModeMatch;
        s.goalsToWin = 20;
        s.rivalDifficulty = game::RivalDifficulty::regular;
        if (special != game::SpecialPowerUp::none)
            s.aiPowerUpController =
                &game::RivalPowerUpTemplate(*world, game::PowerUp::none, special, false, false);
        game::savedKeys::matchSettings.Set(s.ToJson());
        world->LoadSceneNow("Playfield");
        world->FindWithTag("Player")->AddComponent<game::ScriptedPlayer>();
        pu = world->Find("Manager")->GetComponent<game::PowerUpInGameManager>();
        // Through the introduction, as the player sees it, to the main camera.
        world->Step(1.0 / 60.0);  // the cameras freeze the game at their start
        const double end = Time::unscaledTime() + 10.0;
        while (Time::timeScale() == 0.f && Time::unscaledTime() < end) world->Step(1.0 / 60.0);
        ASSERT_GT(Time::timeScale(), 0.f) << "play starts";
        Step(1.5);
    }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    Mixer mixer;
    std::unique_ptr<World> world;
    game::PowerUpInGameManager* pu = nullptr;
};

TEST_F(PowerUpShots, TheChooserShowsFiveCardsWithTwoRingedGreen) {
    for (game::PowerUp p : game::allPowerUps)
        if (p != game::PowerUp::none) game::savedKeys::PowerUpUnlocked(p).Set(1);
    NewWorld();
    world->LoadSceneNow("Main");
    world->Step(1.0 / 60.0);
    auto* chooser = world->FindObjectOfType<game::PUMenuManager>();
    ASSERT_NE(chooser, nullptr);
    chooser->ChooseAndPlay([] {});
    Step(0.2);
    UiDriver driver(*world);
    ASSERT_TRUE(driver.Click("Option_giantGoal"));
    ASSERT_TRUE(driver.Click("Option_freezeRival"));
    Step(0.3);
    const Bitmap img = Shot("powerup_chooser");
    const Color32 green{0x3D, 0xCB, 0x5C, 255};
    EXPECT_GT(Near(img, green, 30), 600) << "two picked cards ringed in green";
    EXPECT_GT(Near(img, {255, 201, 40, 255}, 40), 800) << "the yellow title and names";
}

struct EffectShot {
    const char* name;
    game::PlayerType by;
    std::function<void(game::PowerUpInGameManager&)> use;
    Vec3 ballAt;                                 // where the ball waits, so the camera frames the effect
    std::function<void(World&, bool)> showProp;  // shows or hides what the effect added to the pitch
    Color32 colour;                              // the effect's own
    int tolerance;                               // 0: no colour of its own to look for
    int least;                                   // pixels the prop changes in the same frame
    double after;                                // seconds between the use and the picture
};

void ShowChild(World& w, std::string_view tag, std::string_view child, bool on) {
    if (Transform* t = w.FindWithTag(tag)->transform().Find(child)) t->gameObject().SetActive(on);
}

TEST_F(PowerUpShots, EachEffectShowsItsColourAndItsCaption) {
    using game::PlayerType;
    using game::PowerUp;
    const EffectShot shots[] = {
        {"powerup_hyperSpeed",
         PlayerType::local,
         [](auto& p) { p.UsePowerUp(PowerUp::hyperSpeed); },
         Vec3(0.f, 0.35f, 4.f),
         [](World& w, bool on) { ShowChild(w, "Player", "SpeedAura", on); },
         {255, 140, 30, 255},
         70,
         40,
         0.5},
        {"powerup_freezeRival",
         PlayerType::local,
         [](auto& p) { p.UsePowerUp(PowerUp::freezeRival); },
         Vec3(0.f, 0.35f, 4.f),
         [](World& w, bool on) { ShowChild(w, "AI", "IceCube", on); },
         {205, 235, 230, 255},
         40,
         60,
         0.6},  // pale ice over the grass
        {"powerup_ballTeleport",
         PlayerType::rival,
         [](auto& p) { p.GetFunctionByType(PowerUp::ballTeleport, PlayerType::rival)(); },
         Vec3(-8.f, 0.35f, 6.f),
         [flash = std::make_shared<Ref<GameObject>>()](World& w, bool on) {
             if (!on) *flash = w.Find("TeleportFlash");  // found while shown
             if (GameObject* f = flash->get()) f->SetActive(on);
         },
         {185, 110, 255, 255},
         60,
         25,
         0.15},
        {"powerup_wallBlock",
         PlayerType::local,
         [](auto& p) { p.GetFunctionByType(PowerUp::wallBlock, PlayerType::local)(); },
         Vec3(-14.f, 0.35f, 0.f),
         [](World& w, bool on) {
             auto* m = w.FindObjectOfType<game::PowerUpInGameManager>();
             if (GameObject* wall = m->Wall(PlayerType::local))
                 wall->transform().SetPosition(Vec3(-18.8f, on ? 0.f : -40.f, 0.f));  // under the pitch
         },
         {},
         0,
         100,
         0.4},  // its red bricks and black stripes hide the stands' own: shape only
        {"powerup_giantGoal",
         PlayerType::local,
         [](auto& p) { p.UsePowerUp(PowerUp::giantGoal); },
         Vec3(14.f, 0.35f, 0.f),
         [](World& w, bool on) { w.Find("RightGoal")->transform().SetLocalScale(Vec3(on ? 2.f : 1.f)); },
         {255, 255, 255, 255},
         25,
         200,
         0.7},  // the posts, twice as tall and wide
    };
    for (const EffectShot& s : shots) {
        // The player picked three: their buttons show, and a used one's panel counts down.
        for (PowerUp p : {PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::giantGoal})
            game::savedKeys::PowerUpUsable(p).Set(1);
        StartMatch();
        world->FindWithTag("Player")->GetComponent<game::ScriptedPlayer>()->SetEnabled(false);
        world->FindWithTag("AI")->GetComponent<game::AIController>()->SetStayStill(true);
        GameObject& ball = *world->FindWithTag("Ball");
        ball.GetComponent<game::BallController>()->ResetAll();
        ball.GetComponent<Rigidbody>()->SetPosition(s.ballAt);
        ball.transform().SetPosition(s.ballAt);
        Step(1.5);  // the camera settles on the ball
        s.use(*pu);
        Step(s.after);
        // The same moment with and without the prop (a frame passes for the scene to take the change).
        Time::SetTimeScale(0.f);
        s.showProp(*world, false);
        world->Step(1.0 / 60.0);
        const Bitmap without = Shot(std::string(s.name) + "_without");
        s.showProp(*world, true);
        world->Step(1.0 / 60.0);
        const Bitmap img = Shot(s.name);
        Time::SetTimeScale(1.f);
        EXPECT_GT(Changed(img, without), s.least) << s.name << ": its prop is drawn";
        if (s.tolerance > 0) {
            EXPECT_GE(Near(img, s.colour, s.tolerance), Near(without, s.colour, s.tolerance) + s.least / 4)
                << s.name << ": in its colour";
        }
        // The caption, in the colour of the side that used it, in the upper middle.
        const Color32 side =
            s.by == PlayerType::rival ? Color32{255, 80, 70, 255} : Color32{70, 190, 255, 255};
        EXPECT_GT(Near(img, side, 35, kWidth / 5, 0, kWidth * 4 / 5, kHeight / 2), 150)
            << s.name << ": caption";
        if (const char* dir = std::getenv("MM_SHOTS_DIR"))
            std::remove((std::string(dir) + "/" + s.name + "_without.png").c_str());
    }
}

TEST_F(PowerUpShots, TheSlipperyPitchShinesWithIce) {
    StartMatch(game::SpecialPowerUp::slipperyMoveRival);
    const Bitmap img = Shot("powerup_slippery");
    StartMatch();
    const Bitmap plain = Shot("powerup_slippery_before");
    if (const char* dir = std::getenv("MM_SHOTS_DIR"))
        std::remove((std::string(dir) + "/powerup_slippery_before.png").c_str());
    const Color32 ice{175, 215, 225, 255};
    EXPECT_GT(Near(img, ice, 45), Near(plain, ice, 45) + 3000) << "pale ice over the grass";
}

}  // namespace pushot
}  // namespace
