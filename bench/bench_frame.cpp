// One frame of a demo scene on the CPU (the null renderer stands in for the GPU): 200 lit meshes,
// 2 animated skinned footballers, 1 trail, 1 particle system and 150 interface elements. Also counts
// heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/render/scene/TrailRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/Footballer.h"
#include "game/content/LookCatalogue.h"



using namespace engine;

static void BM_DemoFrame(benchmark::State& state) {
    PlayerPrefs::Open("");
    World world;
    (void)Physics::WorldPhysics();
    (void)TweenSystem::Of(world);
    (void)AnimationSystem::Of(world);
    RenderScene& scene = RenderScene::For(world);
    InstallInterface(world);
    NullRenderer renderer({1920, 1080});

    auto& cam = world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.transform().SetPositionAndRotation({0, 16, -12}, math::Euler(55, 0, 0));
    world.CreateGameObject("Sun").AddComponent<Light>();

    std::shared_ptr<Mesh> box = shapes::Box({1, 1, 1});
    auto mat = std::make_shared<Material>("Lit");
    for (int i = 0; i < 200; ++i) {
        auto& o = world.CreateGameObject("Mesh");
        o.transform().SetPosition({float(i % 20) - 10.f, 0.5f, float(i / 20) - 5.f});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = box;
        r.sharedMaterial = mat;
    }
    for (int i = 0; i < 2; ++i) {
        auto& f = game::BuildFootballer(world, game::OutfitFromIds(std::vector<std::string>{"shirt-red-stripes"}));
        f.transform().SetPosition({float(i) * 3.f, 0, 0});
        if (auto* fig = f.GetComponent<game::FootballerFigure>())
            if (auto* a = fig->animator.get()) a->SetBool("running", true);
    }
    auto& ball = world.CreateGameObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.emitting = true;
    world.CreateGameObject("Smoke").AddComponent<ParticleSystem>().rateOverTime = 40.f;

    Canvas& canvas = CreateUiCanvas(world, "Canvas");
    for (int i = 0; i < 75; ++i) {
        auto& img = CreateUiImage(world, "Img", canvas.transform(), {80, 40}, Color::Rgba8(40, 90, 200));
        AsRect(img.transform())->SetAnchoredPosition({float(i % 15) * 100.f - 700.f, float(i / 15) * 60.f - 150.f});
        CreateUiText(world, "Txt", img.transform(), "¡GOL!", 36.f, {80, 40});
    }

    float t = 0;
    for (int i = 0; i < 120; ++i) {  // warm up: caches, pools and the particle population
        t += 1.f / 60.f;
        ball.transform().SetPosition({std::sin(t) * 8.f, 0.5f, std::cos(t) * 5.f});
        world.Step(1.0 / 60.0);
        scene.Render(renderer);
    }
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        t += 1.f / 60.f;
        ball.transform().SetPosition({std::sin(t) * 8.f, 0.5f, std::cos(t) * 5.f});
        const long long before = gAllocations.load();
        world.Step(1.0 / 60.0);
        scene.Render(renderer);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
