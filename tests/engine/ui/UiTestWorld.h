#pragma once
// A world with input, event system and interface pass, one screen canvas, and a driver.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

struct UiTestWorld {
    World world;
    InputSystem& inputSystem = world.AddSubsystem<InputSystem>();
    EventSystem& events = world.AddSubsystem<EventSystem>(world);
    UiSystem& ui = world.AddSubsystem<UiSystem>(world);
    Canvas& canvas;
    UiDriver driver{world};

    explicit UiTestWorld(Vec2 screen = {1920.f, 1080.f}) : canvas(CreateUiCanvas(world, "Canvas")) {
        ui.SetScreenSize(screen);
        ui.UpdateCanvases();
    }
    [[nodiscard]] Transform& root() const { return canvas.transform(); }
    [[nodiscard]] Input& input() { return inputSystem.input(); }
    void Step(int frames = 1) { driver.Step(frames); }
    /// Screen rect (pixels) of an element.
    static UiRect ScreenRect(const RectTransform& rt) {
        std::array<Vec3, 4> c;
        rt.GetWorldCorners(c);
        return UiRect::MinMax(Vec2(c[0]), Vec2(c[2]));
    }
};

}  // namespace engine::test
