// What the diagnostics overlay costs: a frame of the engine's demo scene without it, with it installed
// but hidden (the state of normal play), and shown; and the hidden overlay's own per-frame hook on its
// own. Hidden must add no allocation and no measurable time: the "allocs/frame" counters of the first
// two must be equal (the run fails otherwise) and their times within noise.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/FrameStats.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/content/EngineDemo.h"
#include "game/diagnostics/DiagnosticsOverlay.h"

using namespace engine;

namespace {

enum Variant : int { kWithout, kHidden, kShown };

long long gBaselineAllocations = -1;  // per 1000 frames without the overlay

void BM_DemoFrameWithOverlay(benchmark::State& state) {
    const auto variant = static_cast<Variant>(state.range(0));
    PlayerPrefs::Open("");
    World world;
    (void)Physics::WorldPhysics();
    (void)TweenSystem::Of(world);
    (void)AnimationSystem::Of(world);
    RenderScene& scene = RenderScene::For(world);
    InstallInterface(world);
    if (variant != kWithout) game::DiagnosticsOverlay::Install(world, {.isShown = variant == kShown});
    NullRenderer renderer({1920, 1080});
    (void)game::BuildEngineDemo(world);

    for (int i = 0; i < 120; ++i) {  // warm up: caches, pools, the particle population, the overlay's canvas
        world.Step(1.0 / 60.0);
        scene.Render(renderer);
    }
    long long allocations = 0, frames = 0;
    double drawListMs = 0.0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        world.Step(1.0 / 60.0);
        scene.Render(renderer);
        allocations += gAllocations.load() - before;
        drawListMs += FrameStats::Last().drawListMs;
        ++frames;
    }
    const double perFrame = double(allocations) / double(frames);
    state.counters["allocs/frame"] = perFrame;
    state.counters["draw list ms"] = drawListMs / double(frames);
    state.counters["objects"] = double(world.ObjectCount());
    if (variant == kWithout) gBaselineAllocations = static_cast<long long>(perFrame * 1000.0 + 0.5);
    if (variant == kHidden && gBaselineAllocations >= 0 &&
        static_cast<long long>(perFrame * 1000.0 + 0.5) > gBaselineAllocations)
        state.SkipWithError("the hidden overlay allocates");
}
BENCHMARK(BM_DemoFrameWithOverlay)
    ->Arg(kWithout)
    ->Arg(kHidden)
    ->Arg(kShown)
    ->ArgName("without0_hidden1_shown2")
    ->Unit(benchmark::kMicrosecond);

/// The hidden overlay's whole frame: its late hook (one key check, one flag check).
void BM_HiddenOverlayHook(benchmark::State& state) {
    World world;
    world.AddSubsystem<InputSystem>();  // not the whole interface: its fonts load on worker threads meanwhile
    auto& overlay = game::DiagnosticsOverlay::Install(world);
    overlay.OnLateUpdate();  // finds the world's input once
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        overlay.OnLateUpdate();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocs/call"] = double(allocations) / double(state.iterations());
    if (allocations > 0) state.SkipWithError("the hidden overlay's hook allocates");
}
BENCHMARK(BM_HiddenOverlayHook);

}  // namespace

BENCHMARK_MAIN();
