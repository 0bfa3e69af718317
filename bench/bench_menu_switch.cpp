// A screen switch in "Main": main menu → quick-match set-up → main menu, pressed through the buttons
// as a person would, timing the CPU work of every frame (the frame of the press included): the
// world's step and the frame's draw list, interface included, handed to the null renderer that stands
// in for the GPU. Prints the median, the 99th percentile and the worst
// frame, the first opening apart (it dresses the player's figure for the first time). The target:
// no frame above 1/60 s.
//
// usage: bench_menu_switch [--rounds N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiDriver.h"
#include "game/scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 30;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
    engine::NullRenderer renderer({1280, 720});
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Open("");
    engine::Mixer mixer;
    engine::AudioService::Install(&mixer);
    std::vector<double> firstOpen, presses, idle;
    {
        engine::World world;
        (void)engine::TweenSystem::Of(world);
        (void)engine::AnimationSystem::Of(world);
        game::RegisterGameScenes(world);
        world.LoadSceneNow("Main");
        for (int i = 0; i < 120; ++i) {  // the menu has popped in
            world.Step(1.0 / 60.0);
            engine::RenderScene::For(world).Render(renderer);
        }
        engine::UiDriver driver(world);
        auto timed = [&](auto&& work) {
            const auto began = Clock::now();
            work();
            engine::RenderScene::For(world).Render(renderer);
            return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        };
        for (int r = 0; r < rounds; ++r) {
            const double open = timed([&] {
                if (!driver.Click("PlayBtn")) std::exit(1);
            });
            (r == 0 ? firstOpen : presses).push_back(open);
            for (int i = 0; i < 60; ++i) idle.push_back(timed([&] { world.Step(1.0 / 60.0); }));
            presses.push_back(timed([&] {
                if (!driver.Click("BackBtn")) std::exit(1);
            }));
            for (int i = 0; i < 60; ++i) idle.push_back(timed([&] { world.Step(1.0 / 60.0); }));
        }
    }
    engine::AudioService::Install(nullptr);
    std::vector<double> all = idle;
    all.insert(all.end(), presses.begin(), presses.end());
    all.insert(all.end(), firstOpen.begin(), firstOpen.end());
    const double worst = *std::max_element(all.begin(), all.end());
    std::printf(
        "main menu <-> quick-match set-up, %d rounds, CPU ms per frame (step and draw list, 1280x720)\n",
        rounds);
    std::printf("  first opening        %7.2f\n", firstOpen.front());
    std::printf("  later presses        median %6.2f   p99 %6.2f   max %6.2f\n", Quantile(presses, 0.5),
                Quantile(presses, 0.99), Quantile(presses, 1.0));
    std::printf("  frames between       median %6.2f   p99 %6.2f   max %6.2f\n", Quantile(idle, 0.5),
                Quantile(idle, 0.99), Quantile(idle, 1.0));
    std::printf("  worst frame          %7.2f ms = %.0f frames a second of CPU work (target: 60)\n", worst,
                1000.0 / worst);
    return worst <= 1000.0 / 60.0 ? 0 : 1;
}
