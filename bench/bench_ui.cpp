// Interface pass cost: one frame of a 150-element screen (layout, triggers, draw list).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // counting operator new forwards to malloc
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {
std::atomic<long> gAllocations{0};

/// Stands in for the renderer: takes the draw list in the late phase, after the interface pass.
class DrawListTaker final : public Subsystem {
public:
    explicit DrawListTaker(UiSystem& s) : ui(s) {}
    int Priority() const override { return UiSystem::kPriority + 1; }
    void OnLateUpdate() override { commands = ui.BuildDrawList(1920, 1080).commands.size(); }
    UiSystem& ui;
    size_t commands = 0;
};
}  // namespace

void* operator new(size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

static void BM_UiFrame150(benchmark::State& state) {
    World world;
    world.AddSubsystem<InputSystem>();
    world.AddSubsystem<EventSystem>(world);
    UiSystem& ui = world.AddSubsystem<UiSystem>(world);
    Canvas& canvas = CreateUiCanvas(world, "Canvas");
    CreateUiJoystick(world, "Joystick", canvas.transform());
    ScrollRect& map = CreateUiScrollView(world, "Map", canvas.transform(), {600, 800}, {0, 3000});
    auto& group = map.content->gameObject().AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    int elements = 6;
    for (int i = 0; elements < 150; ++i) {
        CreateUiButton(world, "Level" + std::to_string(i), *map.content, "NIVEL " + std::to_string(i),
                       {400, 80});
        elements += 2;
    }
    auto& taker = world.AddSubsystem<DrawListTaker>(ui);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    // Only the frames are counted: the benchmark's own loop allocates when it starts and stops.
    long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        world.Step(1.0 / 60);
        allocations += gAllocations.load() - before;
        ++frames;
    }
    state.counters["elements"] = elements;
    state.counters["commands"] = double(taker.commands);
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_UiFrame150)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
