// The season map with its 31 levels and their figures, presented as the game shows it (the
// interface pass and a null renderer): the CPU time of the frame that opens it from the main menu
// (the navigation's GoToStoryMode, the scroll to the last played level, the completion check), and
// the heap allocations of frames while the map scrolls. The icons are drawn first, as the menu's
// warm-up does while the player is still on the main menu.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "OpenFrameTimer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/render/UiRenderer.h"
#include "game/collection/ItemIconCache.h"
#include "game/menus/UIManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/story/StoryModeManager.h"

namespace {

struct Menu {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::NullRenderer renderer{{1920, 1080}};
    void Frame() {
        world->Step(1.0 / 60.0);
        engine::RenderScene::For(*world).Render(renderer);
    }
    game::StoryModeManager& Map() { return *world->FindObjectOfType<game::StoryModeManager>(); }
    void Open() { world->FindObjectOfType<game::UIManager>()->GoToStoryMode(); }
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
    // Halfway through the season: cleared, current and locked levels, the figures on the current one.
    game::savedKeys::storyModeCurrentLevel.Set(12);
    game::savedKeys::storyModeJustPlayed.Set("s1-12");
    game::WaitForItemIconWarmUp();
}

}  // namespace

static void BM_OpenSeasonMap(benchmark::State& state) {
    Prepare();
    bench::MeasureOpenFrames(
        state, MainMenu, [](Menu& menu) { return int(menu.Map().allLevels.size()); }, "levels");
}
BENCHMARK(BM_OpenSeasonMap)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_ScrollSeasonMap(benchmark::State& state) {
    Prepare();
    auto menu = MainMenu();
    menu->Open();
    for (int i = 0; i < 90; ++i) menu->Frame();  // past the fade and the camera's glide
    engine::ScrollRect& scroll = *menu->Map().scrollRect;
    const long long before = gAllocations.load();
    long long frames = 0;
    float direction = 1.f;
    for (auto _ : state) {
        // A flick up and down the map, as a thumb gives it.
        if (frames % 120 == 0) direction = -direction;
        scroll.SetVelocity({0.f, 2400.f * direction});
        menu->Frame();
        ++frames;
    }
    state.counters["allocationsPerFrame"] = double(gAllocations.load() - before) / double(frames);
}
BENCHMARK(BM_ScrollSeasonMap)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
