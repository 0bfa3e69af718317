// Frame overhead of the object model and routine scheduler.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
class Spinner : public Component {
    MM_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};
class Counter : public Component {
    MM_COMPONENT(Counter)
public:
    int n = 0;
    void Update() override { ++n; }
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};
class Mover : public Component {
    MM_COMPONENT(Mover)
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3(0.001f)); }
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};
}  // namespace

// 1,000 objects with three components each doing trivial work per Update: one frame (with a physics step).
static void BM_FrameOverhead(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        auto& go = world.CreateGameObject("o" + std::to_string(i));
        go.AddComponent<Spinner>();
        go.AddComponent<Counter>();
        go.AddComponent<Mover>();
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(0.02);
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

// 1,000 live routines waiting game seconds: the cost of a frame's routine pass.
static void BM_RoutinesWaiting(benchmark::State& state) {
    World world;
    auto& go = world.CreateGameObject("host");
    auto& c = go.AddComponent<Spinner>();
    auto wait = []() -> Routine {
        for (;;) co_await WaitSeconds{1000.f};
    };
    for (int i = 0; i < 1000; ++i) c.StartRoutine(wait());
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["routines"] = double(world.RoutineCount());
}
BENCHMARK(BM_RoutinesWaiting)->Unit(benchmark::kMicrosecond);

// The same routines resuming every frame.
static void BM_RoutinesResuming(benchmark::State& state) {
    World world;
    auto& go = world.CreateGameObject("host");
    auto& c = go.AddComponent<Spinner>();
    auto tick = []() -> Routine {
        for (;;) co_await NextFrame{};
    };
    for (int i = 0; i < 1000; ++i) c.StartRoutine(tick());
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_RoutinesResuming)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
