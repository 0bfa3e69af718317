// Opening the inventory with every catalogue object unlocked, presented as the game shows it (the
// interface pass and a null renderer): the CPU time of the frame that opens it, and the heap
// allocations of idle frames once it is open. The icons are drawn first, as the menu's warm-up does
// while the player is still on the main menu.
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
#include "game/collection/InventoryManager.h"
#include "game/collection/ItemIconCache.h"
#include "game/menus/UIManager.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Menu {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::NullRenderer renderer{{1920, 1080}};
    void Frame() {
        world->Step(1.0 / 60.0);
        engine::RenderScene::For(*world).Render(renderer);
    }
    /// As the main menu's inventory button does.
    void Open() { world->FindWithTag("Manager")->GetComponent<game::UIManager>()->GoToInventory(); }
};

std::unique_ptr<Menu> MainMenu() {
    auto menu = std::make_unique<Menu>();
    (void)engine::TweenSystem::Of(*menu->world);
    (void)engine::InstallInterface(*menu->world);
    game::RegisterGameScenes(*menu->world);
    menu->world->LoadSceneNow("Main");
    for (int i = 0; i < 30; ++i) menu->Frame();
    return menu;
}

void Prepare() {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    game::UnlockEverythingForTesters();
    game::WaitForItemIconWarmUp();
}

}  // namespace

static void BM_OpenInventoryEverythingUnlocked(benchmark::State& state) {
    Prepare();
    bench::MeasureOpenFrames(
        state, MainMenu,
        [](Menu& menu) {
            return int(menu.world->FindObjectOfType<game::InventoryManager>()->slotHolder->Children().size());
        },
        "cells");
}
BENCHMARK(BM_OpenInventoryEverythingUnlocked)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_OpenInventoryIdleFrame(benchmark::State& state) {
    Prepare();
    auto menu = MainMenu();
    menu->Open();
    for (int i = 0; i < 60; ++i) menu->Frame();
    const long long before = gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        menu->Frame();
        ++frames;
    }
    state.counters["allocationsPerFrame"] = double(gAllocations.load() - before) / double(frames);
}
BENCHMARK(BM_OpenInventoryIdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
