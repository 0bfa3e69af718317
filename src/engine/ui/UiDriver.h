#pragma once
// Drives the interface by element name, as a person would, through the world's Input: clicks at an
// element's centre, presses held across frames, touches. For tests and the scripted player.
#include <optional>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class UiDriver {
public:
    /// The world needs an InputSystem (and an EventSystem for anything to happen).
    explicit UiDriver(World& world, double frameSeconds = 1.0 / 60.0);

    /// Screen centre (pixels) of an active element on a screen canvas, by name or path.
    [[nodiscard]] std::optional<Vec2> ScreenCenter(std::string_view nameOrPath) const;

    /// Mouse press and release at the element's centre within one frame; false (and a log line)
    /// when the element is not found.
    bool Click(std::string_view nameOrPath);
    /// Finger down at the element's centre, one frame runs; Release lifts it.
    bool Press(std::string_view nameOrPath, int fingerId);
    void Release(int fingerId);
    /// Finger moves to a screen point, one frame runs.
    void MoveFinger(int fingerId, Vec2 screen);
    void TouchDown(int fingerId, Vec2 screen);

    void Step(int frames = 1);
    [[nodiscard]] Input& input() const;

private:
    World& world;
    double frame;
};

}  // namespace engine
