#pragma once
// The training's action button (on-screen, Space or J, gamepad A) relayed to the footballer in play,
// then announced as "OnActionButtonDown" to the exercises on the same object; Escape, P or the
// gamepad's Start pause and resume the training.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PlayerController;

class TrainingControls : public engine::Component {
    MM_COMPONENT(TrainingControls)
public:
    engine::Ref<PlayerController> player;

    /// The button went down: the footballer's OnActionButtonDown, then the notification.
    void ActionButtonDown();
    void ActionButtonUp();
    void SetPlayer(PlayerController* p) { player = p; }

    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    bool keyHeld = false;
};

}  // namespace game
