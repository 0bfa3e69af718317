/*
 * Turns keyboard and gamepad input into the training's pause toggle and action button. Update
 * compares the held state with keyHeld and calls ActionButtonDown or ActionButtonUp when it
 * changes. A press goes to the footballer first and then as a message to this object; a release
 * goes to the footballer alone.
 */
#include "game/training/TrainingControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/match/PlayerController.h"
#include "game/training/TrainingFieldManager.h"

namespace game {

using engine::GamepadButton;
using engine::Key;

void TrainingControls::ActionButtonDown() {
    if (PlayerController* p = player.get()) p->OnActionButtonDown();
    gameObject().SendMessage("OnActionButtonDown");
}

void TrainingControls::ActionButtonUp() {
    if (PlayerController* p = player.get()) p->OnActionButtonUp();
}

void TrainingControls::Update() {
    engine::World& world = gameObject().world();
    const engine::Input& in = engine::InputSystem::Of(world);
    const engine::EventSystem* events = engine::EventSystem::Of(world);
    auto* frame = gameObject().GetComponent<TrainingFieldManager>();
    if (frame && !(events && events->IsModalOpen()) &&
        (in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::P) ||
         in.GetGamepadButtonDown(GamepadButton::Start))) {
        if (frame->IsPaused())
            frame->UnPauseTraining();
        else
            frame->PauseTraining();
    }
    // Only a change is a press or a release: the on-screen button may be held at the same time.
    const bool held = in.GetKey(Key::Space) || in.GetKey(Key::J) || in.GetGamepadButton(GamepadButton::A);
    // Space, J and A count as one button: pressing J while Space is held is no second press, and
    // the release comes when the last of them is let go.
    if (held && !keyHeld) ActionButtonDown();
    if (!held && keyHeld) ActionButtonUp();
    keyHeld = held;
}

}  // namespace game
