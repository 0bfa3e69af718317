// The engine demo scene: what it holds (the figures the benchmarks rely on) and what it shows on
// screen under Xvfb (skipped without a display).
#include "LookShot.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/TrailRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/EngineDemo.h"
#include "game/content/Footballer.h"

using namespace engine;

namespace {

// The scene loader captures this object's address, so a DemoWorld must stay where it was built and
// not be copied or moved. The demo member points into the world, so it is of use only while that
// world lives.
struct DemoWorld {
    World world;
    game::EngineDemo demo;
    DemoWorld() {
        PlayerPrefs::Open("");
        (void)TweenSystem::Of(world);
        (void)AnimationSystem::Of(world);
        (void)InstallInterface(world);
        world.RegisterScene("EngineDemo", [this](World& w) { demo = game::BuildEngineDemo(w); });
        world.LoadSceneNow("EngineDemo");
    }
    void Run(int frames) {
        // A fixed step ties frames to time: 60 frames are one second, whatever the speed of the
        // machine.
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
};

// The weights add up to 1, so the result stays on the 0 to 255 scale of the channels, with green
// counting most.
float Luma(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Counts the matching pixels in a rectangle whose right and bottom edges are excluded. It is
// clipped to the image, so a box partly outside is allowed and one wholly outside gives 0.
template <class Pred>
int Count(const Bitmap& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) n += pred(img.At(x, y)) ? 1 : 0;
    return n;
}

}  // namespace

TEST(EngineDemo, HoldsTheBenchmarkedFigures) {
    DemoWorld d;
    EXPECT_EQ(d.demo.litMeshes, 200);
    EXPECT_EQ(d.demo.interfaceElements, 150);
    // Counted again from the world itself, so the figure the builder reports cannot drift from
    // what it really created.
    EXPECT_EQ(int(d.world.FindObjectsOfType<Image>().size() + d.world.FindObjectsOfType<Text>().size()), 150);
    ASSERT_EQ(d.demo.footballers.size(), 2u);
    for (GameObject* f : d.demo.footballers) {
        auto* figure = f->GetComponent<game::FootballerFigure>();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->animator->GetBool("running"));
    }
    EXPECT_EQ(d.world.FindObjectsOfType<TrailRenderer>().size(), 1u);
    ASSERT_EQ(d.world.FindObjectsOfType<ParticleSystem>().size(), 1u);
    const Vec3 start = d.demo.ball->transform().position();
    d.Run(60);
    // Measures the distance between start and end, not the path travelled. A lap lasting exactly
    // this one second would read as no movement, so mind the ball's speed when changing it.
    EXPECT_GT(glm::distance(d.demo.ball->transform().position(), start), 1.f)
        << "the ball circles the footballers";
    // Trail points and particles build up as frames pass, so both are checked only after the run.
    EXPECT_GT(d.world.FindObjectsOfType<TrailRenderer>().front()->positionCount(), 10);
    EXPECT_GT(d.world.FindObjectsOfType<ParticleSystem>().front()->particleCount(), 20);
}

TEST(EngineDemo, ShowsALitShadowedFigureAndItsPanels) {
    lookshot::Gl gl;
    if (!gl.Open(1280, 720)) GTEST_SKIP() << "no display";
    Bitmap img;
    {
        // The world ends with this block while the display opened above is still there; the
        // picture lives on in img for the panel checks.
        DemoWorld d;
        d.Run(78);
        img = gl.Shot(d.world, "engine_demo.png");
        auto* cam = d.demo.camera->GetComponent<Camera>();
        const Vec3 chest =
            cam->WorldToScreenPoint(d.demo.footballers[0]->transform().position() + Vec3(0, 1.0f, 0));
        // The first footballer's red and white shirt.
        const int red = Count(img, int(chest.x) - 30, int(chest.y) - 30, int(chest.x) + 30, int(chest.y) + 30,
                              [](Color32 c) { return c.r > 170 && c.g < 90 && c.b < 90; });
        EXPECT_GT(red, 150);
        // Its body's shadow along the light on the grass is darker than open grass.
        const Vec3 d1 = d.world.Find("Sun")->transform().forward();
        const Vec3 body = d.demo.footballers[0]->transform().position() + Vec3(0, 0.9f, 0);
        // Follows the light from the body down to the ground at height 0. From a height of 0.9
        // with a direction of -0.6 in y, the factor is 0.9 / 0.6 = 1.5. The light must point
        // downwards, or the division fails or the point lands on the wrong side.
        const Vec3 onGround = body + d1 * (body.y / -d1.y);
        const Vec3 shadow = cam->WorldToScreenPoint(onGround);
        const Vec3 open = cam->WorldToScreenPoint(onGround + Vec3(-1.2f, 0.f, 0.f));
        const Color32 shaded = img.At(int(shadow.x), int(shadow.y)), lit = img.At(int(open.x), int(open.y));
        EXPECT_GT(lit.g, lit.r + 40) << "open grass is green";
        // The shaded grass must be at least 15 percent darker: open grass at 100 asks for less
        // than 85.
        EXPECT_LT(Luma(shaded), Luma(lit) * 0.85f);
    }
    // The title's yellow letters on its panel, the standings panel's blue on the right.
    EXPECT_GT(Count(img, 20, 20, 390, 82, [](Color32 c) { return c.r > 200 && c.g > 160 && c.b < 110; }),
              600);
    // The box is 260 by 440 pixels, 114400 in all, so about a third must be blue. These boxes are
    // fixed pixels and fit the 1280 by 720 window only.
    EXPECT_GT(Count(img, 990, 150, 1250, 590, [](Color32 c) { return c.b > c.r + 60 && c.b > c.g + 30; }),
              40000);
}
