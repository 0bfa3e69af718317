// One frame of the engine's demo scene on the CPU (the null renderer stands in for the GPU): 200 lit
// meshes, 2 animated skinned footballers, 1 trail, 1 particle system and 150 interface elements. Also
// counts heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/EngineDemo.h"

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
    const game::EngineDemo demo = game::BuildEngineDemo(world);

    for (int i = 0; i < 120; ++i) {  // warm up: caches, pools and the particle population
        world.Step(1.0 / 60.0);
        scene.Render(renderer);
    }
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        world.Step(1.0 / 60.0);
        scene.Render(renderer);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["lit meshes"] = demo.litMeshes;
    state.counters["ui elements"] = demo.interfaceElements;
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
