#pragma once
// A world with tweens, input, the event system and the interface pass, one screen canvas, an
// in-memory preference store and a driver stepping fixed frames of 1/60 s.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace game::testing {

class MenuWorldTest : public ::testing::Test {
protected:
    MenuWorldTest() {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Open("");
        (void)engine::TweenSystem::Of(world);
        world.AddSubsystem<engine::InputSystem>();
        world.AddSubsystem<engine::EventSystem>(world);
        ui = &world.AddSubsystem<engine::UiSystem>(world);
        world.RegisterScene("Test", [](engine::World&) {});
        world.LoadSceneNow("Test");
    }
    ~MenuWorldTest() override { engine::Log::SetQuiet(false); }

    engine::Canvas& Canvas() {
        if (!canvas) canvas = &engine::CreateUiCanvas(world, "Canvas");
        return *canvas;
    }
    /// Runs frames of 1/60 s for that many seconds of real time.
    void Run(double seconds) {
        const int frames = int(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }

    engine::World world;
    engine::UiSystem* ui = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::UiDriver driver{world};
};

}  // namespace game::testing
