/*
 * Drives a World's Input from its frame callbacks, using unscaled time so that the time scale
 * doesn't affect axis smoothing.
 */
#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::OnFrameStart() { state.UpdateAxes(Time::unscaledDeltaTime()); }

void InputSystem::OnEndOfFrame() { state.EndFrame(); }

Input& InputSystem::Of(const World& world) {
    if (auto* s = world.GetSubsystem<InputSystem>()) return s->state;
    static Input empty;
    empty.EndFrame();
    return empty;
}

}  // namespace engine
