// The trainings against the scripted player, headless: for every definition of assets/trainings.json
// the bot can play, N runs reporting the mean result, the stars they earn, how much faster than real
// time a run goes, and the CPU time of one frame presented as the game shows it (scene collection,
// the interface pass and a null renderer).
//   balance_trainings [runs per training = 20] [seed = 1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/data/TrainingCatalogue.h"
#include "game/scenes/TrainingFieldScene.h"
#include "game/training/TrainingBot.h"
#include "game/training/TrainingScriptable.h"

namespace {

using namespace game;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxGameSeconds = 600.0;

struct Run {
    float result = -1.f;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    std::vector<double> frameMs;  // presented runs only
};

/// One training from its carrier to the summary back in "Main"; presented: each frame also drawn.
Run PlayOne(const TrainingDefinition& t, bool presented) {
    engine::Layers::Reset();
    auto world = std::make_unique<engine::World>();
    (void)engine::InstallInterface(*world);
    engine::NullRenderer renderer({1920, 1080});
    engine::RenderScene& scene = engine::RenderScene::For(*world);
    RegisterTrainingFieldScene(*world);
    world->RegisterScene("Main", [](engine::World&) {});
    (void)PrepareTrainingCarrier(*world, t.trainingId);
    world->LoadSceneNow("TrainingField");
    AttachTrainingBot(*world);
    Run out;
    const double start = engine::Time::time();
    const auto began = Clock::now();
    while (world->ActiveSceneName() == "TrainingField" && engine::Time::time() - start < kMaxGameSeconds) {
        const auto f0 = Clock::now();
        world->Step(kFrame);
        if (presented) {
            scene.Render(renderer);
            out.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
        }
    }
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    out.gameSeconds = engine::Time::time() - start;
    if (engine::GameObject* carrier = world->Find("TrainingSummary"))
        if (auto* sum = carrier->GetComponent<TrainingSummary>()) out.result = sum->result;
    return out;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    std::printf("%-18s %4s %8s %8s %8s  %-15s %9s %9s %9s\n", "training", "runs", "mean", "min", "max",
                "stars 0/1/2/3/-", "x real", "frame ms", "p99 ms");
    for (const TrainingDefinition& t : TrainingCatalogue::Shared().All()) {
        if (!MakeTrainingBotBehaviour(t.trainingType)) continue;
        engine::Random::Seed(seed);
        double sum = 0.0, game = 0.0, wall = 0.0;
        float lo = 1e9f, hi = -1e9f;
        int stars[5] = {};
        for (int i = 0; i < runs; ++i) {
            const Run r = PlayOne(t, false);
            sum += r.result;
            lo = std::min(lo, r.result);
            hi = std::max(hi, r.result);
            const int s = RateResult(t.minOrMax, t.threeStarsMoM, t.twoStarsMoM, t.oneStarMoM, r.result);
            ++stars[s < 0 ? 4 : s];
            game += r.gameSeconds;
            wall += r.wallSeconds;
        }
        const Run shown = PlayOne(t, true);
        double mean = 0.0;
        for (double ms : shown.frameMs) mean += ms;
        mean /= double(std::max<std::size_t>(1, shown.frameMs.size()));
        std::printf("%-18s %4d %8.2f %8.2f %8.2f  %2d/%2d/%2d/%2d/%2d %9.0f %9.3f %9.3f\n",
                    t.trainingId.c_str(), runs, sum / runs, double(lo), double(hi), stars[0], stars[1],
                    stars[2], stars[3], stars[4], wall > 0 ? game / wall : 0.0, mean,
                    Percentile(shown.frameMs, 0.99));
        std::fflush(stdout);
    }
    return 0;
}
