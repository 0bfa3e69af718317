// A whole 60-second timed match, headless, with two scripted footballers on the real physics: the
// match alone, and presented as the game shows it (interface pass and a null renderer every frame).
// Both count the heap allocations of the match's steady frames (from a second after the load until
// the result shows): physics events and queries, the bots, the interface and the draw list.
// The whole game as a process (the --bot harness, 600 s headless, windowed frames a second, peak
// memory) is measured by bench_process.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/match/MatchSettings.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/MatchDriver.h"

static void TimedMatch(benchmark::State& state, bool presented) {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    game::MatchSettings settings;
    settings.isTimed = true;
    settings.durationInSeconds = 60;
    settings.rivalDifficulty = game::RivalDifficulty::regular;
    engine::NullRenderer renderer({1920, 1080});
    double gameSeconds = 0.0;
    uint64_t frames = 0;
    long long steadyAllocations = 0, steadyFrames = 0, framesWithout = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Layers::Reset();
        engine::Random::Seed(5);
        auto world = std::make_unique<engine::World>();
        game::savedKeys::matchSettings.Set(settings.ToJson());
        game::MatchRunOptions options;
        engine::RenderScene* scene = nullptr;
        if (presented) {
            scene = &engine::RenderScene::For(*world);
            (void)engine::InstallInterface(*world);
        }
        int frameInMatch = 0;
        long long before = gAllocations.load();
        options.afterFrame = [&] {
            if (scene) scene->Render(renderer);
            const long long now = gAllocations.load();
            // A second to settle after the load; the post-match screen builds its panel and is not play.
            if (++frameInMatch > 60 && engine::Time::timeScale() > 0.f) {
                ++steadyFrames;
                steadyAllocations += now - before;
                if (now == before) ++framesWithout;
            }
            before = now;
        };
        state.ResumeTiming();
        const double start = engine::Time::time();
        const uint64_t firstFrame = engine::Time::frameCount();
        benchmark::DoNotOptimize(game::RunMatch(*world, options));
        gameSeconds += engine::Time::time() - start;
        frames += engine::Time::frameCount() - firstFrame;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["framesPerMatch"] = double(frames) / double(state.iterations());
    state.counters["allocationsPerSteadyFrame"] =
        steadyFrames > 0 ? double(steadyAllocations) / double(steadyFrames) : 0.0;
    state.counters["steadyFramesWithoutAllocation"] =
        steadyFrames > 0 ? double(framesWithout) / double(steadyFrames) : 0.0;
}

static void BM_TimedMatch60s(benchmark::State& state) { TimedMatch(state, false); }
static void BM_PresentedMatch60s(benchmark::State& state) { TimedMatch(state, true); }
BENCHMARK(BM_TimedMatch60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentedMatch60s)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
