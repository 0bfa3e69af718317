// What the generated look must show on screen (rendered under Xvfb; skipped without a display).
#include "LookShot.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/Footballer.h"
#include "game/content/LookPalette.h"

using namespace engine;
using namespace game;

namespace {

class LookRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.Open(960, 540)) GTEST_SKIP() << "no display";
    }
    lookshot::Gl gl;
};

}  // namespace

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
    GameObject& g = BuildFootballer(world, Outfit{});
    g.transform().SetPosition({-0.9f, 0, -0.6f});
    world.Step(1.0 / 60.0);
    gl.Shot(world, "footballer_closeup.png");
}

#include "game/content/BallLook.h"
#include "game/content/PitchVisuals.h"

TEST_F(LookRenderTest, MatchViewShowsPitchFootballersAndBall) {
    World world;
    PitchParams dbg;
    if (std::getenv("DBG_NOGOALS")) dbg.includeGoals = false;
    if (std::getenv("DBG_NOSTANDS")) dbg.includeStands = false;
    BuildPitchVisuals(world, nullptr, dbg);
    ApplyPitchEnvironment(RenderScene::For(world).environment);
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.f, 15.9f, -10.f});
    cam.transform().SetEulerAngles({55.f, 0.f, 0.f});
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 50.f;
    c.backgroundColor = PitchSkyColor();
    Outfit home;
    home.Wear(PieceLook::Shirt(ShirtCut::shortSleeves, ShirtPattern::stripes, palette::red, palette::white, 9));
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
    if (const char* h = std::getenv("DBG_H")) pp.height = std::stof(h);
    pp.ringColor = palette::sky;
    GameObject& player = BuildFootballer(world, home, pp);
    player.transform().SetPosition({-3.f, 0, 0.5f});
    player.transform().SetEulerAngles({0, 90, 0});
    pp.tag = "AI";
    pp.skinMaterial = "aiSkinMat";
    pp.ringColor = palette::red;
    GameObject& rival = BuildFootballer(world, away, pp);
    rival.transform().SetPosition({1.6f, 0, 1.2f});
    rival.transform().SetEulerAngles({0, 250, 0});
    rival.GetComponent<FootballerFigure>()->animator->SetBool("running", true);
    GameObject& ball = world.CreateGameObject("Ball");
    ball.transform().SetPosition({-2.2f, 0.35f, 0.6f});
    BuildBallVisual(world, &ball.transform(), {});
    for (int i = 0; i < 20; ++i) world.Step(1.0 / 60.0);
    const Image img = gl.Shot(world, "match_view.png");
    ASSERT_GT(img.width, 0);
}
