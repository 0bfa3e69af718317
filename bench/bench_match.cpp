// A whole 60-second timed match, headless, with two scripted footballers on the real physics: the
// match alone, presented as the game shows it (interface pass and a null renderer every frame), and
// presented with both sides using every power-up over and over (the rival also on a slippery pitch).
// Each run counts the heap allocations of the match's steady frames (from a second after the load until
// the result shows): physics events and queries, the bots, the interface and the draw list. The presented
// runs report their frames from kick-off on (median, 99th percentile, slowest; the kick-off frame itself
// is left out, it is the same with or without power-ups): with every power-up, one frame's CPU must stay
// within 1 ms. The whole game as a process (the --bot harness, 600 s headless, windowed frames a second,
// peak memory) is measured by bench_process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/match/AIPowerUpController.h"
#include "game/match/MatchSettings.h"
#include "game/match/PowerUpInGameManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/MatchDriver.h"

namespace {

/// Every 1.5 s of game time the next power-up, for the player and the rival in turn, each lasting
/// 4 s, so several run at once on both sides all match long.
struct PowerUpStorm {
    double nextAt = 1.0;
    int turn = 0;
    void Step(engine::World& world) {
        if (engine::Time::time() < nextAt) return;
        engine::GameObject* manager = world.Find("Manager");
        auto* pu = manager ? manager->GetComponent<game::PowerUpInGameManager>() : nullptr;
        if (!pu) return;
        nextAt = engine::Time::time() + 1.5;
        const auto type = game::PowerUp(1 + (turn / 2) % 5);
        const auto side = turn % 2 == 0 ? game::PlayerType::local : game::PlayerType::rival;
        ++turn;
        if (auto apply = pu->GetFunctionByType(type, side, true, 4.f)) apply();
    }
};

}  // namespace

static void TimedMatch(benchmark::State& state, bool presented, bool powerUps = false) {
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
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Layers::Reset();
        engine::Random::Seed(5);
        auto world = std::make_unique<engine::World>();
        game::MatchSettings s = settings;
        if (powerUps)
            s.aiPowerUpController = &game::RivalPowerUpTemplate(
                *world, game::PowerUp::giantGoal, game::SpecialPowerUp::slipperyMoveRival, false, true, 5.f);
        game::savedKeys::matchSettings.Set(s.ToJson());
        game::MatchRunOptions options;
        engine::RenderScene* scene = nullptr;
        if (presented) {
            scene = &engine::RenderScene::For(*world);
            (void)engine::InstallInterface(*world);
        }
        int frameInMatch = 0;
        long long before = gAllocations.load();
        PowerUpStorm storm;
        auto last = std::chrono::steady_clock::now();
        options.afterFrame = [&, scene] {
            if (scene) scene->Render(renderer);
            if (powerUps) storm.Step(*world);
            const long long nowAllocations = gAllocations.load();
            // A second to settle after the load; the post-match screen builds its panel and is not play.
            if (++frameInMatch > 60 && engine::Time::timeScale() > 0.f) {
                ++steadyFrames;
                steadyAllocations += nowAllocations - before;
                if (nowAllocations == before) ++framesWithout;
            }
            before = nowAllocations;
            const auto now = std::chrono::steady_clock::now();
            if (scene && engine::Time::time() > 0.1)
                frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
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
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["frameMsMax"] = frameMs.back();
        state.counters["frameMsP99"] = frameMs[(frameMs.size() - 1) * 99 / 100];
        state.counters["frameMsMedian"] = frameMs[(frameMs.size() - 1) / 2];
    }
}

static void BM_TimedMatch60s(benchmark::State& state) { TimedMatch(state, false); }
static void BM_PresentedMatch60s(benchmark::State& state) { TimedMatch(state, true); }
static void BM_PresentedMatch60sEveryPowerUp(benchmark::State& state) { TimedMatch(state, true, true); }
BENCHMARK(BM_TimedMatch60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentedMatch60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentedMatch60sEveryPowerUp)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
