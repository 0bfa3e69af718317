#include "game/match/KeyboardControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/match/PauseMenu.h"
#include "game/match/PlayerController.h"

namespace game {

using engine::GamepadButton;
using engine::Key;

void KeyboardControls::Update() {
    const engine::Input& in = engine::InputSystem::Of(gameObject().world());
    // With a dialog open, Escape is the dialog's "back", not the pause.
    const engine::EventSystem* events = engine::EventSystem::Of(gameObject().world());
    const bool isDialogOpen = events && events->IsModalOpen();
    if (!isDialogOpen && (in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::P) ||
                          in.GetGamepadButtonDown(GamepadButton::Start))) {
        if (PauseMenu* pause = pauseMenu.get()) {
            if (pause->IsPaused())
                pause->ResumeGame();
            else
                pause->PauseGame();
        }
    }
    PlayerController* p = player.get();
    if (!p) return;
    const bool held = in.GetKey(Key::Space) || in.GetKey(Key::J) || in.GetGamepadButton(GamepadButton::A);
    // Only a change is a press or a release: the on-screen button may be held at the same time.
    if (held && !actionHeld) p->OnActionButtonDown();
    if (!held && actionHeld) p->OnActionButtonUp();
    actionHeld = held;
    if (in.GetKeyDown(Key::K) || in.GetGamepadButtonDown(GamepadButton::X)) p->ForwardBallBtn();
}

}  // namespace game
