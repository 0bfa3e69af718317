#pragma once
// Hooks an Input into a World's frame: axes smoothed at the frame's start, one-frame flags cleared at
// its end. Runs before the event system and the components.
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem final : public Subsystem {
public:
    static constexpr int kPriority = -100;
    [[nodiscard]] int Priority() const override { return kPriority; }
    void OnFrameStart() override;
    void OnEndOfFrame() override;

    [[nodiscard]] Input& input() { return state; }
    [[nodiscard]] const Input& input() const { return state; }

    /// The world's input; a shared empty Input when the world has no InputSystem (reads nothing).
    [[nodiscard]] static Input& Of(const World& world);

private:
    Input state;
};

}  // namespace engine
