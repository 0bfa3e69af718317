// The look's generation cost: everything start-up needs from nothing (target ≤ 150 ms), the icons of
// the whole catalogue, and dressing a footballer.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/content/Footballer.h"
#include "game/content/LookAssets.h"
#include "game/content/LookCatalogue.h"

// The reset sits inside the timed loop, so dropping the previous iteration's assets counts towards
// the figure along with generating the new ones.
static void BM_StartupLookFromNothing(benchmark::State& state) {
    for (auto _ : state) {
        game::LookAssets::Shared().Reset();
        benchmark::DoNotOptimize(game::GenerateStartupLook());
    }
    // Read after the loop, so both counters show what the last iteration left in the shared store,
    // not a sum over iterations.
    state.counters["meshes"] = double(game::LookAssets::Shared().MeshCount());
    state.counters["textures"] = double(game::LookAssets::Shared().TextureCount());
}
BENCHMARK(BM_StartupLookFromNothing)->Unit(benchmark::kMillisecond);

// Times the icons alone: the store is emptied and the start-up look rebuilt with the clock
// stopped. The argument, 96 or 128, goes straight to GenerateAllIcons.
static void BM_AllIconsFromNothing(benchmark::State& state) {
    game::GenerateStartupLook();
    for (auto _ : state) {
        state.PauseTiming();
        game::LookAssets::Shared().Reset();
        game::GenerateStartupLook();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game::GenerateAllIcons(int(state.range(0))));
    }
    state.counters["icons"] = double(game::LookCatalogue().size());
}
BENCHMARK(BM_AllIconsFromNothing)->Arg(96)->Arg(128)->Unit(benchmark::kMillisecond);

// Only BuildFootballer is timed. Each figure is destroyed and the world stepped once with the
// clock stopped, so every iteration starts without the previous figure.
static void BM_BuildDressedFootballer(benchmark::State& state) {
    game::GenerateStartupLook();
    engine::World world;
    const std::vector<std::string> ids{"shirt-red-stripes", "short-white", "boots-black",
                                       "hair-afro",         "sunglasses",  "dark"};
    const game::Outfit outfit = game::OutfitFromIds(ids);
    for (auto _ : state) {
        engine::GameObject& f = game::BuildFootballer(world, outfit);
        benchmark::DoNotOptimize(&f);
        state.PauseTiming();
        world.Destroy(f);
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDressedFootballer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
