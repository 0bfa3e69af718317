// Opening a pack on the packs screen of "Main", presented as the game shows it (the interface pass and a
// null renderer): the heap allocations of the animation's frames after the one that starts it (the
// copy of the card, the draw and the tweens are made there), and the CPU time of that first frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "OpenFrameTimer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/ItemIconCache.h"
#include "game/collection/PackManager.h"
#include "game/menus/UIManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Menu {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::NullRenderer renderer{{1920, 1080}};
    game::PackManager* packs = nullptr;
    void Frame() {
        world->Step(1.0 / 60.0);
        engine::RenderScene::For(*world).Render(renderer);
    }
};

std::unique_ptr<Menu> PacksScreen() {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    game::WaitForItemIconWarmUp();
    auto menu = std::make_unique<Menu>();
    (void)engine::TweenSystem::Of(*menu->world);
    (void)engine::InstallInterface(*menu->world);
    game::RegisterGameScenes(*menu->world);
    menu->world->LoadSceneNow("Main");
    for (int i = 0; i < 30; ++i) menu->Frame();
    menu->packs = menu->world->FindObjectOfType<game::PackManager>();
    menu->world->FindObjectOfType<game::UIManager>()->GoToPacks();
    for (int i = 0; i < 30; ++i) menu->Frame();
    return menu;
}

// One opening per iteration: 60 frames of its animation (it lasts 1.35 s) after the first.
static void BM_PackOpeningFrames(benchmark::State& state) {
    auto menu = PacksScreen();
    if (menu->packs == nullptr) {
        state.SkipWithError("no PackManager in Main");
        return;
    }
    const game::PackScriptable* pack = menu->packs->GetPackByPackType(game::PackType::wc6RandomItems);
    long long allocations = 0, frames = 0;
    double firstMs = 0.0;
    int opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::savedKeys::Packs(game::PackType::wc6RandomItems).Set(1);
        const double start = bench::ThreadCpuMs();
        menu->packs->OpenPack(*pack);
        opened += menu->packs->IsOpening() ? 1 : 0;
        menu->Frame();
        firstMs += bench::ThreadCpuMs() - start;
        state.ResumeTiming();
        const long long before = gAllocations.load();
        for (int i = 0; i < 60; ++i) menu->Frame();
        allocations += gAllocations.load() - before;
        frames += 60;
        state.PauseTiming();
        for (int i = 0; i < 60 && menu->packs->IsOpening(); ++i) menu->Frame();
        state.ResumeTiming();
    }
    state.counters["allocationsPerFrame"] = double(allocations) / double(frames);
    state.counters["openings"] = opened;
    state.counters["firstFrameCpuMs"] = firstMs / double(state.iterations());
}
BENCHMARK(BM_PackOpeningFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
