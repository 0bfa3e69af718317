// A whole 60-second timed match, headless, with two scripted footballers on the real physics.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/match/MatchSettings.h"
#include "game/scenes/MatchDriver.h"

static void BM_TimedMatch60s(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    game::MatchSettings settings;
    settings.isTimed = true;
    settings.durationInSeconds = 60;
    settings.rivalDifficulty = game::RivalDifficulty::regular;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Layers::Reset();
        engine::Random::Seed(5);
        auto world = std::make_unique<engine::World>();
        engine::PlayerPrefs::SetString(std::string(game::kMatchSettingsKey), settings.ToJson());
        state.ResumeTiming();
        const double start = engine::Time::time();
        benchmark::DoNotOptimize(game::RunMatch(*world));
        gameSeconds += engine::Time::time() - start;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimedMatch60s)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
