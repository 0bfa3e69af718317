// What the generated look must show on screen (rendered under Xvfb; skipped without a display).
#include <set>

#include "LookShot.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"
#include "game/content/Gallery.h"
#include "game/content/LookPalette.h"
#include "game/content/PitchVisuals.h"

using namespace engine;
using namespace game;

namespace {

// One window for the whole suite, as in the game: the generated assets are cached for the process and
// keep their GPU copies, which belong to one context.
class LookRenderTest : public ::testing::Test {
protected:
    // A window that fails to open leaves the pointer null, which is how SetUp learns that there is
    // no display.
    static void SetUpTestSuite() {
        shared = new lookshot::Gl();
        if (!shared->Open(960, 540)) {
            delete shared;
            shared = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    void SetUp() override {
        // Skipping here keeps the test body from running, so the tests can use the shared window
        // without a null check of their own.
        if (shared == nullptr) GTEST_SKIP() << "no display";
    }
    static inline lookshot::Gl* shared = nullptr;
    struct Ref {
        lookshot::Gl& operator*() const { return *shared; }
    };
};

// Has no expectations on the picture: it saves a close-up to be looked at, and checks only that
// building and rendering it go through.
TEST_F(LookRenderTest, FootballerCloseUp) {
    World world;
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.6f, 1.6f, 3.2f});
    cam.transform().LookAt({0, 1.0f, 0});
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 40.f;
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, 150, 0});
    sun.AddComponent<Light>();
    GameObject& ground = world.CreateGameObject("Ground");
    auto& gr = ground.AddComponent<MeshRenderer>();
    gr.mesh = shapes::Plane({10, 10});
    gr.sharedMaterial = std::make_shared<Material>("g");
    gr.sharedMaterial->SetColor(palette::grassLight);
    Outfit o;
    o.Wear(PieceLook::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, palette::red, palette::white, 10));
    o.Wear(PieceLook::Shorts(ShortsStyle::regular, palette::navy, palette::white));
    o.Wear(PieceLook::Boots(BootStyle::classic, palette::black, palette::yellow, palette::red));
    GameObject& f = BuildFootballer(world, o);
    f.transform().SetEulerAngles({0, 200, 0});
    // An empty outfit next to the dressed figure shows what the footballer looks like when nothing
    // is worn.
    GameObject& g = BuildFootballer(world, Outfit{});
    g.transform().SetPosition({-0.9f, 0, -0.6f});
    // One step lets the new objects update before they are drawn.
    world.Step(1.0 / 60.0);
    shared->Shot(world, "footballer_closeup.png");
}

TEST_F(LookRenderTest, MatchViewShowsPitchFootballersAndBall) {
    World world;
    BuildPitchVisuals(world, nullptr);
    ApplyPitchEnvironment(RenderScene::For(world).environment);
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    // As the match camera frames an attack on the right goal: height 15.9, 10 behind its target.
    cam.transform().SetPosition({11.f, 15.9f, -10.f});
    // Looking down at 55 degrees from 15.9, the centre of the view meets the ground about 15.9 /
    // tan 55 = 11.1 ahead, at z of roughly 1.1. Both figures and the ball stand close to that
    // line, so moving the camera or the figures can push them out of the picture.
    cam.transform().SetEulerAngles({55.f, 0.f, 0.f});
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 50.f;
    c.backgroundColor = PitchSkyColor();
    Outfit home;
    home.Wear(
        PieceLook::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, palette::red, palette::white, 9));
    home.Wear(PieceLook::Shorts(ShortsStyle::regular, palette::navy, palette::white));
    home.Wear(PieceLook::Boots(BootStyle::classic, palette::black, palette::yellow, palette::red));
    home.Wear(PieceLook::Head(HeadStyle::spikyHair, palette::hairBlack));
    Outfit away;
    away.Wear(PieceLook::Shirt(ShirtCut::shortSleeves, ShirtPattern::halves, palette::sky, palette::navy, 7));
    away.Wear(PieceLook::Shorts(ShortsStyle::regular, palette::white, palette::sky));
    away.Wear(PieceLook::Boots(BootStyle::flash, palette::white, palette::sky, palette::navy));
    away.Wear(PieceLook::Head(HeadStyle::cap, palette::yellow, palette::navy));
    away.skinColor = SkinColors::darkSkin;
    FootballerParams pp;
    pp.ringColor = palette::sky;
    GameObject& player = BuildFootballer(world, home, pp);
    player.transform().SetPosition({11.f, 0, 1.5f});
    player.transform().SetEulerAngles({0, 75, 0});
    player.GetComponent<FootballerFigure>()->animator->SetBool("running", true);
    // The same parameters serve both figures. Only what differs for the rival is changed, and only
    // after the player has been built with the first values.
    pp.tag = "AI";
    pp.skinMaterial = "aiSkinMat";
    pp.ringColor = palette::red;
    GameObject& rival = BuildFootballer(world, away, pp);
    rival.transform().SetPosition({15.5f, 0, 0.5f});
    rival.transform().SetEulerAngles({0, 260, 0});
    rival.GetComponent<FootballerFigure>()->animator->SetBool("running", true);
    GameObject& ball = world.CreateGameObject("Ball");
    ball.transform().SetPosition({11.9f, 0.35f, 1.75f});
    BuildBallVisual(world, &ball.transform(), {});
    // A third of a second of steps, so the running animation is under way when the picture is
    // taken.
    for (int i = 0; i < 20; ++i) world.Step(1.0 / 60.0);
    const Bitmap img = shared->Shot(world, "match_view.png");
    ASSERT_GT(img.width, 0);
    // Gives the picture's colour at a point of the world. The pixel position is not clipped, so
    // the point must be in view.
    auto at = [&](const Vec3& p) {
        const Vec3 s = c.WorldToScreenPoint(p);
        return img.At(int(s.x), int(s.y));
    };
    const Color32 grass = at({6.f, 0.f, 6.f});
    EXPECT_GT(grass.g, grass.r + 40) << "grass is green";
    EXPECT_GT(grass.g, grass.b + 40);
    // The figures stand out from the grass: red shirt and yellow cap where they stand.
    auto notGrass = [&](const Vec3& p, float radiusPx) {
        const Vec3 s = c.WorldToScreenPoint(p);
        // Looks at a square of 2r + 1 pixels a side: 169 pixels for a radius of 6 and 49 for a
        // radius of 3. The thresholds below are shares of these totals.
        int n = 0;
        for (int dy = -int(radiusPx); dy <= int(radiusPx); ++dy)
            for (int dx = -int(radiusPx); dx <= int(radiusPx); ++dx) {
                const Color32 k = img.At(int(s.x) + dx, int(s.y) + dy);
                // Grass is where green leads both other channels by more than 25. That is looser
                // than the 40 asked of the open sample, so somewhat duller grass still counts as
                // grass.
                n += !(k.g > k.r + 25 && k.g > k.b + 25);
            }
        return n;
    };
    // Aimed 1.1 above the feet, so the square falls on the upper body and not on the ground around
    // the boots.
    EXPECT_GT(notGrass(player.transform().position() + Vec3(0, 1.1f, 0), 6.f), 60);
    EXPECT_GT(notGrass(rival.transform().position() + Vec3(0, 1.1f, 0), 6.f), 60);
    EXPECT_GT(notGrass(ball.transform().position(), 3.f), 20) << "the ball";
    // The counter-check: were plain grass taken for something else, the three counts above would
    // prove nothing.
    EXPECT_LT(notGrass({6.f, 0.f, 6.f}, 6.f), 10) << "open grass has nothing on it";
}

TEST_F(LookRenderTest, GalleryLinesUpDressedFootballers) {
    World world;
    RegisterGalleryScene(world);
    world.LoadSceneNow("Gallery");
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);
    const Bitmap img = shared->Shot(world, "gallery.png");
    ASSERT_GT(img.width, 0);
    // Footballers across the middle: many distinct bright kit colours there.
    std::set<std::uint32_t> colours;
    // Samples every third pixel in a band across the middle, leaving out an eighth of the width on
    // each side.
    for (int y = img.height * 35 / 100; y < img.height * 60 / 100; y += 3)
        for (int x = img.width / 8; x < img.width * 7 / 8; x += 3) {
            const Color32 k = img.At(x, y);
            // Cuts each channel to 8 levels and packs them into 9 bits, so slight shading does not
            // count as a new colour. For example 200, 40, 90 becomes 6, 1, 2 and the key 6 * 64 +
            // 1 * 8 + 2 = 394. Out of 512 possible keys, more than 60 must appear.
            colours.insert(std::uint32_t(k.r / 32) << 6 | std::uint32_t(k.g / 32) << 3 |
                           std::uint32_t(k.b / 32));
        }
    EXPECT_GT(colours.size(), 60u);
}

TEST_F(LookRenderTest, MenuBackgroundWithFootballer) {
    World world;
    BuildMenuPreview(world);
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);
    const Bitmap img = shared->Shot(world, "menu.png");
    ASSERT_GT(img.width, 0);
    // The footballer in the middle of the stage, in front of the blue background.
    int figure = 0;
    // In a 960 by 540 picture this box is 96 by 162 pixels, 15552 in all, so the 2000 asked for is
    // about an eighth of it.
    for (int y = img.height * 30 / 100; y < img.height * 60 / 100; ++y)
        for (int x = img.width * 45 / 100; x < img.width * 55 / 100; ++x) {
            const Color32 k = img.At(x, y);
            // Counts whatever is not clearly blue, so the check does not depend on what the
            // footballer wears, as long as it is not blue like the background.
            figure += !(k.b > k.r + 40 && k.b > k.g + 20);
        }
    EXPECT_GT(figure, 2000);
    // Taken at half the width and a twelfth of the way down, above the box searched for the
    // figure.
    const Color32 corner = img.At(img.width / 2, img.height / 12);
    EXPECT_GT(corner.b, corner.r + 40) << "the blue background behind";
}

}  // namespace
