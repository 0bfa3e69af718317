/*
 * Finds interface elements by name and feeds mouse and touch input at their centres into the
 * world's Input. Actions queue their input first and then step the world, so its effects have run
 * by the time the call returns.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiDriver::UiDriver(World& w, double frameSeconds) : world(w), frame(frameSeconds) {}

Input& UiDriver::input() const { return InputSystem::Of(world); }

std::optional<Vec2> UiDriver::ScreenCenter(std::string_view nameOrPath) const {
    GameObject* o = world.Find(nameOrPath);
    const RectTransform* rt = o ? AsRect(o->transform()) : nullptr;
    // An element without a RectTransform or outside an overlay canvas also gives nullopt, which
    // Click and Press log as not found.
    if (!rt) return std::nullopt;
    const Canvas* c = rt->RootCanvas();
    if (!c || c->renderMode != RenderMode::ScreenSpaceOverlay) return std::nullopt;
    // Updates the canvases first, so the corners reflect changes made since the last frame.
    if (auto* ui = world.GetSubsystem<UiSystem>()) ui->UpdateCanvases();
    std::array<Vec3, 4> corners;
    rt->GetWorldCorners(corners);
    // The midpoint of opposite corners is the centre even when the element is rotated.
    return Vec2((corners[0] + corners[2]) * 0.5f);
}

bool UiDriver::Click(std::string_view nameOrPath) {
    auto at = ScreenCenter(nameOrPath);
    if (!at) {
        Log::Error("ui driver: no element '", nameOrPath, "' to click");
        return false;
    }
    input().MouseButton(0, true, *at);
    input().MouseButton(0, false, *at);
    Step();
    return true;
}

bool UiDriver::Press(std::string_view nameOrPath, int fingerId) {
    auto at = ScreenCenter(nameOrPath);
    if (!at) {
        Log::Error("ui driver: no element '", nameOrPath, "' to press");
        return false;
    }
    TouchDown(fingerId, *at);
    return true;
}

void UiDriver::TouchDown(int fingerId, Vec2 screen) {
    input().TouchDown(fingerId, screen);
    Step();
}

void UiDriver::MoveFinger(int fingerId, Vec2 screen) {
    input().TouchMove(fingerId, screen);
    Step();
}

void UiDriver::Release(int fingerId) {
    Input& in = input();
    // Lifts the finger where it last was; an id not among the current touches is lifted at (0, 0).
    Vec2 at(0.f);
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.GetTouch(i).fingerId == fingerId) at = in.GetTouch(i).position;
    in.TouchUp(fingerId, at);
    Step();
}

void UiDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(frame);
}

}  // namespace engine
