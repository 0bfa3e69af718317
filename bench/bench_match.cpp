// A whole 60-second timed match, headless, with two scripted footballers on the real physics: the
// match alone, and presented as the game shows it (interface pass and a null renderer every frame).
#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        state.PauseTiming();
        engine::Layers::Reset();
        engine::Random::Seed(5);
        auto world = std::make_unique<engine::World>();
        game::savedKeys::matchSettings.Set(settings.ToJson());
        game::MatchRunOptions options;
        if (presented) {
            engine::RenderScene& scene = engine::RenderScene::For(*world);
            (void)engine::InstallInterface(*world);
            options.afterFrame = [&scene, &renderer] { scene.Render(renderer); };
        }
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
}

static void BM_TimedMatch60s(benchmark::State& state) { TimedMatch(state, false); }
static void BM_PresentedMatch60s(benchmark::State& state) { TimedMatch(state, true); }
BENCHMARK(BM_TimedMatch60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentedMatch60s)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
