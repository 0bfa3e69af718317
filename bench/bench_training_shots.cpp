// The shooting and passing trainings played whole by the scripted player, headless on the real
// physics: game seconds per second of CPU (the target is 1,000×), and, presented as the game shows
// them (interface pass and a null renderer every frame), each frame's CPU time (the target is 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/TrainingFieldScene.h"
#include "game/training/TrainingBot.h"
#include "game/training/TrainingFieldManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void PlayTraining(benchmark::State& state, const char* trainingId, bool presented) {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    engine::NullRenderer renderer({1920, 1080});
    double gameSeconds = 0.0;
    std::vector<double> frameMs;  // the first frame of each run (every Start, the first draw) apart
    double firstFrameMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Layers::Reset();
        engine::Random::Seed(5);
        auto world = std::make_unique<engine::World>();
        game::RegisterGameScenes(*world);
        world->RegisterScene("Main", [](engine::World&) {});
        engine::RenderScene* scene = presented ? &engine::RenderScene::For(*world) : nullptr;
        (void)game::PrepareTrainingCarrier(*world, trainingId);
        world->LoadSceneNow("TrainingField");
        game::AttachTrainingBot(*world);
        auto* frame = world->Find("Manager")->GetComponent<game::TrainingFieldManager>();
        state.ResumeTiming();
        const double start = engine::Time::time();
        // Until the run's summary (five minutes at most: a run that never ends shows as a slow one).
        for (int i = 0; i < 60 * 300 && !frame->Summary(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            world->Step(kFrame);
            if (scene) scene->Render(renderer);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (i == 0)
                firstFrameMs = std::max(firstFrameMs, ms);
            else
                frameMs.push_back(ms);
        }
        gameSeconds += engine::Time::time() - start;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    if (presented && !frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        double sum = 0.0;
        for (double ms : frameMs) sum += ms;
        state.counters["meanFrameMs"] = sum / double(frameMs.size());
        state.counters["p99FrameMs"] = frameMs[frameMs.size() * 99 / 100];
        state.counters["worstFrameMs"] = frameMs.back();
        state.counters["firstFrameMs"] = firstFrameMs;
    }
}

}  // namespace

#define TRAINING_BENCH(name, id)                                                         \
    static void BM_##name(benchmark::State& s) { PlayTraining(s, id, false); }           \
    static void BM_##name##Presented(benchmark::State& s) { PlayTraining(s, id, true); } \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond);                                 \
    BENCHMARK(BM_##name##Presented)->Unit(benchmark::kMillisecond)

TRAINING_BENCH(LongShot, "tiro-lejano-facil");
TRAINING_BENCH(MovingLongShot, "tiro-en-carrera-facil");
TRAINING_BENCH(Passing, "pases-dificil");
TRAINING_BENCH(DefendedLongShot, "tiro-defendido-dificil");

BENCHMARK_MAIN();
