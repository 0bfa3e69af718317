/*
 * Fills a world with a fixed, repeatable load for the engine: 200 counted meshes, two running
 * footballers, an orbiting ball with a trail, a particle fountain and 150 interface elements.
 * BuildEngineDemo makes it all and returns pointers to the main objects along with the two counts.
 * Props tallies meshes as they are added, and BuildProps reads that tally to decide how many tyres
 * to add, so the ground must go in before it and the ball after. WarmUpEngineDemoLook prepares the
 * same outfits and ball ahead of the build.
 */
#include "game/content/EngineDemo.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/render/scene/TrailRenderer.h"
#include "engine/ui/UiFactory.h"
#include "game/content/BallLook.h"
#include "game/content/Footballer.h"
#include "game/content/LookCatalogue.h"
#include "game/content/LookPalette.h"
#include "game/content/PitchVisuals.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace p = palette;

// Moves the object along a horizontal ellipse, starting at centre plus radii.y on z for angle 0.
// Scaling by deltaTime keeps the speed independent of the frame rate; at 1.6 radians per second a
// lap takes about 3.9 seconds.
void DemoOrbit::Update() {
    angle += radiansPerSecond * engine::Time::deltaTime();
    transform().SetPosition(centre + Vec3(std::sin(angle) * radii.x, height, std::cos(angle) * radii.y));
}

namespace {

// The total that props.made must reach, ball included; the footballers' own meshes are not in it.
constexpr int kLitMeshes = 200;
constexpr float kBallRadius = 0.22f;

// Read by both the build and the warm-up, so a changed outfit is warmed up without a second edit.
const std::array<std::vector<std::string>, 2>& Outfits() {
    static const std::array<std::vector<std::string>, 2> outfits = {{
        {"shirt-red-stripes", "short-white", "boots-black", "hair-spiky-blond"},
        {"shirt-blue-hoops", "short-navy", "boots-white-flash", "hair-afro", "brown"},
    }};
    return outfits;
}

// Creates static meshes and counts them. A mesh made by other means has to be added to made by
// hand.
struct Props {
    engine::World& world;
    int made = 0;

    GameObject& Add(const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                    const std::shared_ptr<engine::Material>& mat, const Vec3& position, float yaw = 0.f) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles({0.f, yaw, 0.f});
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = mesh;
        r.sharedMaterial = mat;
        ++made;
        return o;
    }
};

// Makes a new material at each call, with no cache behind it, so callers keep the result and share
// it among their props.
std::shared_ptr<engine::Material> Lit(const char* name, const Vec4& colour, float rim = 0.2f) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(colour);
    m->rimStrength = rim;
    return m;
}

/// Mown stripes across the ground, a darker and a lighter green (vertex colours on a white material).
std::shared_ptr<engine::Mesh> GroundMesh(Vec2 size, int stripes) {
    engine::MeshBuilder b;
    // Each stripe is an equal share of the depth, laid out around the mesh's own centre. For a
    // depth of 22 and 11 stripes, w is 2 and the stripe centres run from -10 to 10.
    const float w = size.y / float(stripes);
    for (int i = 0; i < stripes; ++i) {
        b.SetColor(i % 2 == 0 ? p::grassLight : p::grassDark);
        b.SetTransform(
            glm::translate(glm::mat4(1.f), Vec3(0.f, 0.f, -size.y * 0.5f + w * (float(i) + 0.5f))));
        engine::AddPlane(b, {size.x, w});
    }
    b.SetColor(p::pitchLine);
    // Raised by 0.005 so the line doesn't flicker against the grass in the same plane. Its z is
    // local: with the ground placed at z 3, it lies at world z 6.
    b.SetTransform(glm::translate(glm::mat4(1.f), Vec3(0.f, 0.005f, 3.f)));
    engine::AddPlane(b, {size.x - 2.f, 0.12f});
    return b.Build("DemoGround");
}

// Adds 20 cones, 50 boards, 60 fans, 24 balls, 16 poles, 3 goal parts and 8 flag parts, 181 in
// all. With the ground that is 182, so 17 tyres bring the count to 199 and leave one for the
// moving ball. Props added here reduce the tyres, and once the count passes 199 the total grows
// instead.
void BuildProps(Props& props) {
    // Few triangles per prop: the scene measures the engine's cost per object, not the rasteriser's.
    const auto cone = engine::shapes::Cone(0.22f, 0.5f, 16);
    const auto board = engine::shapes::Box({1.9f, 0.7f, 0.16f});
    engine::MeshBuilder fanShape;
    engine::AddRoundedBox(fanShape, {0.55f, 0.8f, 0.4f}, 0.12f, 1);
    const auto fan = fanShape.Build("Fan");
    const auto ball = engine::shapes::Sphere(0.16f, 12, 8);
    const auto pole = engine::shapes::Cylinder(0.05f, 1.5f, 10);
    const auto post = engine::shapes::Cylinder(0.07f, 2.2f, 12);
    // As wide as the distance between the posts, which stand at x -2.6 and 2.6.
    const auto bar = engine::shapes::Box({5.2f, 0.14f, 0.14f});
    const auto flag = engine::shapes::Box({0.35f, 0.24f, 0.02f});
    engine::MeshBuilder tyreShape;
    engine::AddTorus(tyreShape, 0.32f, 0.11f, 16, 8);
    const auto tyre = tyreShape.Build("Tyre");

    const auto orange = Lit("DemoOrange", p::orange), yellow = Lit("DemoYellow", p::yellow);
    const auto white = Lit("DemoWhite", p::offWhite, 0.3f), tyreMat = Lit("DemoTyre", p::charcoal, 0.1f);
    const std::array<std::shared_ptr<engine::Material>, 4> boards = {
        Lit("DemoBoardBlue", p::blue), Lit("DemoBoardRed", p::red), Lit("DemoBoardYellow", p::gold),
        Lit("DemoBoardTeal", p::teal)};
    const std::array<std::shared_ptr<engine::Material>, 5> shirts = {
        Lit("DemoFanRed", p::red), Lit("DemoFanSky", p::sky), Lit("DemoFanWhite", p::white),
        Lit("DemoFanPurple", p::purple), Lit("DemoFanLime", p::lime)};

    // Two slalom lines of cones running away from the camera.
    for (int i = 0; i < 10; ++i)
        for (float x : {-3.2f, 3.2f})
            props.Add("Cone", cone, orange,
                      {x + (i % 2 == 0 ? 0.35f : -0.35f), 0.25f, 2.5f + float(i) * 0.9f});
    // Boards along the back and both sides, and the crowd behind them on two tiers.
    for (int i = 0; i < 12; ++i)
        props.Add("Board", board, boards[std::size_t(i % 4)], {-11.f + float(i) * 2.f, 0.35f, 12.f});
    // Each side runs from z -6 to 11.1, and the yaw of 90 turns the boards' long edge along z.
    for (int i = 0; i < 19; ++i)
        for (float side : {-1.f, 1.f})
            props.Add("Board", board, boards[std::size_t((i + 1) % 4)],
                      {side * 12.f, 0.35f, -6.f + float(i) * 0.95f}, 90.f);
    // The second tier is 0.6 higher, 0.8 further back and shifted by 0.38, half the spacing, so
    // its fans show between those in front. Stepping the colour by 3 modulo 5 visits all five
    // shirts before repeating: 0, 3, 1, 4, 2.
    for (int i = 0; i < 30; ++i)
        for (int tier = 0; tier < 2; ++tier)
            props.Add("Fan", fan, shirts[std::size_t((i * 3 + tier * 2) % 5)],
                      {-11.f + float(i) * 0.76f + float(tier) * 0.38f, 0.4f + float(tier) * 0.6f,
                       13.f + float(tier) * 0.8f},
                      180.f);
    // Training balls, a zigzag of poles, the goal and the corner flags.
    for (int i = 0; i < 24; ++i)
        props.Add("TrainingBall", ball, i % 3 == 0 ? yellow : white,
                  {-9.f + float(i % 8) * 0.42f, 0.16f, 6.f + float(i / 8) * 0.45f});
    // Alternates between x 5.5 and 6.4 while z advances, which makes the zigzag.
    for (int i = 0; i < 16; ++i)
        props.Add("Pole", pole, yellow, {5.5f + (i % 2 == 0 ? 0.f : 0.9f), 0.75f, 1.5f + float(i) * 0.6f});
    for (float x : {-2.6f, 2.6f}) props.Add("Post", post, white, {x, 1.1f, 11.f});
    props.Add("Crossbar", bar, white, {0.f, 2.2f, 11.f});
    for (float x : {-10.5f, 10.5f})
        for (float z : {-5.f, 11.f}) {
            props.Add("FlagPole", pole, white, {x, 0.75f, z});
            props.Add("Flag", flag, orange, {x + 0.2f, 1.35f, z});
        }
    // Tyres for the agility run fill the count.
    for (int i = 0; props.made < kLitMeshes - 1; ++i)
        props.Add("Tyre", tyre, tyreMat, {-8.5f + float(i % 6) * 0.75f, 0.11f, 2.4f + float(i / 6) * 0.75f});
}

// One point serves as both anchors and pivot, so position is the offset of the panel's corner from
// the same corner of its parent. At the top left, {28, -28} means 28 in from the left and 28 down.
// Coinciding anchors also keep the size fixed when the parent resizes.
engine::Image& Panel(engine::World& world, const char* name, engine::Transform& parent, Vec2 size,
                     Vec2 anchor, Vec2 position, engine::Color colour, float radius) {
    engine::Image& img = engine::CreateUiImage(world, name, parent, size, colour);
    auto* rect = engine::AsRect(img.transform());
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    img.type = engine::ImageType::Sliced;
    img.cornerRadius = radius;
    return img;
}

engine::Text& Label(engine::World& world, const char* name, engine::Transform& parent, std::string text,
                    float size, Vec2 box, engine::TextAnchor alignment, engine::Color colour) {
    engine::Text& t = engine::CreateUiText(world, name, parent, std::move(text), size, box);
    t.alignment = alignment;
    t.color = colour;
    return t;
}

/// A panel's heading along its top edge.
engine::Text& Heading(engine::World& world, const char* name, engine::Transform& parent, std::string text,
                      float size, Vec2 box, engine::TextAnchor alignment, engine::Color colour) {
    engine::Text& t = Label(world, name, parent, std::move(text), size, box, alignment, colour);
    auto* rect = engine::AsRect(t.transform());
    // Pins the heading to the middle of the parent's top edge, six units below it.
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->SetPivot({0.5f, 1.f});
    rect->SetAnchoredPosition({0.f, -6.f});
    return t;
}

/// 75 images and 75 texts: the title, the standings down the right, the match days along the bottom.
int BuildInterface(engine::World& world) {
    const engine::Color ink = engine::Color::Rgba8(0x1E, 0x22, 0x33),
                        panel = engine::Color::Rgba8(0x2B, 0x3A, 0x8C, 230);
    const engine::Color accent = engine::Color::Rgba8(0xFF, 0xC9, 0x28), white = engine::Color::White();
    engine::Canvas& canvas = engine::CreateUiCanvas(world, "Canvas");
    engine::Transform& root = canvas.transform();
    // Counted by hand beside each group: 4 + 2 + 40 + 2 + 102 = 150. A new image or text needs its
    // own increment, or the reported total is wrong.
    int elements = 0;

    engine::Image& title =
        Panel(world, "TitlePanel", root, {560.f, 96.f}, {0.f, 1.f}, {28.f, -28.f}, panel, 26.f);
    Label(world, "TitleTxt", title.transform(), "Demo del motor", 52.f, {520.f, 96.f},
          engine::TextAnchor::MiddleCenter, accent);
    engine::Image& live = Panel(world, "LiveBadge", root, {170.f, 60.f}, {0.f, 1.f}, {604.f, -46.f},
                                engine::Color::Rgba8(0xF0, 0x46, 0x4B), 30.f);
    Label(world, "LiveTxt", live.transform(), "EN VIVO", 30.f, {170.f, 60.f},
          engine::TextAnchor::MiddleCenter, white);
    elements += 4;

    static const std::array<const char*, 20> kTeams = {
        "Rayos",    "Cometas", "Tiburones", "Leones",   "Águilas",  "Toros",    "Lobos",
        "Halcones", "Pumas",   "Osos",      "Delfines", "Cóndores", "Jaguares", "Búhos",
        "Zorros",   "Linces",  "Panteras",  "Gallos",   "Truenos",  "Piratas"};
    engine::Image& table =
        Panel(world, "StandingsPanel", root, {420.f, 900.f}, {1.f, 1.f}, {-28.f, -28.f}, panel, 26.f);
    Heading(world, "StandingsTxt", table.transform(), "Clasificación", 40.f, {380.f, 64.f},
            engine::TextAnchor::MiddleCenter, accent);
    elements += 2;
    for (int i = 0; i < 20; ++i) {
        const engine::Color row = i % 2 == 0 ? engine::Color::Rgba8(0x40, 0x59, 0xC9, 200)
                                             : engine::Color::Rgba8(0x35, 0x48, 0xA8, 200);
        // Rows of 38 step by 40, leaving a gap of 2. The last one starts at -838 and ends at -876,
        // inside the panel's 900.
        engine::Image& r = Panel(world, "Row", table.transform(), {388.f, 38.f}, {0.5f, 1.f},
                                 {0.f, -78.f - float(i) * 40.f}, row, 10.f);
        // Falls with each row so the table stays in order, in uneven steps: 60, 58, 56, 51, 49,
        // down to 4 for the last team.
        const int points = 60 - i * 3 + (i % 3);
        Label(world, "RowTxt", r.transform(),
              std::to_string(i + 1) + ". " + kTeams[std::size_t(i)] + "  " + std::to_string(points), 26.f,
              {360.f, 38.f}, engine::TextAnchor::MiddleLeft, white);
        elements += 2;
    }

    engine::Image& tray =
        Panel(world, "MatchDaysPanel", root, {1420.f, 186.f}, {0.f, 0.f}, {28.f, 28.f}, panel, 26.f);
    Heading(world, "MatchDaysTxt", tray.transform(), "Jornadas", 30.f, {1388.f, 40.f},
            engine::TextAnchor::MiddleLeft, accent);
    elements += 2;
    const std::array<engine::Color, 3> results = {engine::Color::Rgba8(0x3D, 0xCB, 0x5C),
                                                  engine::Color::Rgba8(0xFF, 0xC9, 0x28),
                                                  engine::Color::Rgba8(0xF0, 0x46, 0x4B)};
    for (int i = 0; i < 51; ++i) {
        // Three lines of 17 chips hold the 51 days. The last column ends at 16 + 16 * 82 + 76 =
        // 1404, within the tray's 1420; another line would not fit its height of 186.
        const int col = i % 17, line = i / 17;
        // The i / 3 term shifts the colour order after every three days: 0, 1, 2, then 1, 2, 0,
        // then 2, 0, 1.
        engine::Image& chip = Panel(world, "Day", tray.transform(), {76.f, 40.f}, {0.f, 1.f},
                                    {16.f + float(col) * 82.f, -44.f - float(line) * 46.f},
                                    results[std::size_t((i * 7 + i / 3) % 3)], 12.f);
        Label(world, "DayTxt", chip.transform(), "J" + std::to_string(i + 1), 24.f, {76.f, 40.f},
              engine::TextAnchor::MiddleCenter, ink);
        elements += 2;
    }
    return elements;
}

}  // namespace

// Adds to the world without clearing it. The returned pointers don't own their objects, so they
// are usable only while the world keeps those objects.
EngineDemo BuildEngineDemo(engine::World& world) {
    EngineDemo demo;
    engine::RenderScene& scene = engine::RenderScene::For(world);
    scene.environment.skyColor = {0.72f, 0.82f, 1.f, 1.f};
    scene.environment.groundColor = {0.45f, 0.5f, 0.42f, 1.f};
    scene.environment.ambientIntensity = 0.62f;

    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({-0.6f, 3.1f, -6.2f});
    // Aims from the current position, so it must come after SetPosition.
    cam.transform().LookAt({-0.6f, 0.9f, 1.2f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 50.f;
    camera.backgroundColor = PitchSkyColor();
    demo.camera = &cam;

    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({48.f, 28.f, 0.f});
    auto& light = sun.AddComponent<engine::Light>();
    light.shadowDistance = 9.f;
    light.shadowStrength = 0.7f;

    Props props{world};
    // Counted as the first mesh. The material is white because the greens come from the vertex
    // colours, which a tinted one would alter.
    props.Add("Ground", GroundMesh({26.f, 22.f}, 11), Lit("DemoGrass", p::white, 0.f), {0.f, 0.f, 3.f});
    BuildProps(props);

    const auto& outfits = Outfits();
    const std::array<Vec3, 2> places = {Vec3(-1.5f, 0.f, 0.6f), Vec3(0.4f, 0.f, 1.4f)};
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        FootballerParams params;
        params.name = "Footballer" + std::to_string(i);
        params.tag = i == 0 ? "Player" : "AI";
        GameObject& f = BuildFootballer(world, OutfitFromIds(outfits[i]), params);
        f.transform().SetPosition(places[i]);
        f.transform().SetEulerAngles({0.f, i == 0 ? 160.f : 215.f, 0.f});
        // A figure without an animator is still kept in the scene, just not set running.
        if (auto* fig = f.GetComponent<FootballerFigure>())
            if (auto* a = fig->animator.get()) a->SetBool("running", true);
        demo.footballers.push_back(&f);
    }

    GameObject& ball = world.CreateGameObject("Ball");
    ball.tag = "Ball";
    auto& orbit = ball.AddComponent<DemoOrbit>();
    orbit.centre = {-0.6f, 0.f, 1.f};
    // The ellipse spans x -3.2 to 2 and z -0.5 to 2.5, so the ball circles both footballers.
    orbit.radii = {2.6f, 1.5f};
    // Equal to kBallRadius, so the ball touches the ground at y 0; change the two together.
    orbit.height = 0.22f;
    orbit.radiansPerSecond = 1.6f;
    orbit.angle = 2.2f;
    // The formula of DemoOrbit::Update at the starting angle, giving about (1.5, 0.22, 0.12). The
    // ball is on its path before the first update instead of jumping there from the origin.
    ball.transform().SetPosition(orbit.centre + Vec3(std::sin(orbit.angle) * orbit.radii.x, orbit.height,
                                                     std::cos(orbit.angle) * orbit.radii.y));
    BuildBallVisual(world, &ball.transform(), BallLook{}, kBallRadius);
    // BuildBallVisual doesn't go through Props::Add, so its mesh is counted here and completes the
    // 200.
    ++props.made;
    auto& trail = ball.AddComponent<engine::TrailRenderer>();
    trail.emitting = true;
    trail.time = 0.5f;
    trail.startWidth = 0.3f;
    trail.startColor = {1.f, 0.95f, 0.7f, 0.8f};
    demo.ball = &ball;

    GameObject& fountain = world.CreateGameObject("Smoke");
    fountain.transform().SetPosition({2.6f, 0.1f, 3.2f});
    auto& particles = fountain.AddComponent<engine::ParticleSystem>();
    // At 40 a second with lives of 1.2 to 1.8 seconds, about 60 particles are alive once it has
    // settled.
    particles.rateOverTime = 40.f;
    particles.startLifetime = {1.2f, 1.8f};
    particles.startSpeed = {1.6f, 2.4f};
    particles.startSize = {0.07f, 0.12f};
    particles.startColor = {1.f, 0.93f, 0.55f, 1.f};
    particles.gravityModifier = 0.35f;
    particles.endSize = 0.5f;

    // Read only now, after the ball has been counted.
    demo.litMeshes = props.made;
    demo.interfaceElements = BuildInterface(world);
    return demo;
}

// Uses the scene's own look and radius, since the radius is part of the mesh's cache key: warming
// up another size would leave the demo's ball still to be generated.
void WarmUpEngineDemoLook() {
    for (const auto& ids : Outfits()) WarmUpFootballerLook(OutfitFromIds(ids));
    (void)BallMesh(BallLook{}, kBallRadius);
    (void)BallMaterial(BallLook{});
}

// Registering builds nothing; the work is in the callback. The struct of pointers is dropped
// there, while the objects stay in the world.
void RegisterEngineDemoScene(engine::World& world) {
    world.RegisterScene("EngineDemo", [](engine::World& w) { (void)BuildEngineDemo(w); });
}

}  // namespace game
