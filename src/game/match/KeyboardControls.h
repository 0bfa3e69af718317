#pragma once
// The match's buttons from a keyboard or a gamepad: Space or J (gamepad A) is the action button, held
// and released like the on-screen one; K (gamepad X) pushes the ball forward; Escape or P (gamepad
// Start) pauses and resumes. The stick's keys come through the joystick widget itself.
#include "engine/core/Component.h"

namespace game {

class PlayerController;
class PauseMenu;

class KeyboardControls final : public engine::Component {
    MM_COMPONENT(KeyboardControls)
public:
    engine::Ref<PlayerController> player;
    engine::Ref<PauseMenu> pauseMenu;

    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    bool actionHeld = false;
};

}  // namespace game
