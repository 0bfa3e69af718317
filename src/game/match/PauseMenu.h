#pragma once
// The pause screen: freezes the game (time scale 0) and unfreezes it with a whistle. The match pauses
// itself when the window loses focus. Real-time waits of the match go on while paused.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class CamerasManager;

class PauseMenu : public engine::Component {
    MM_COMPONENT(PauseMenu)
public:
    engine::Ref<engine::GameObject> pauseMenu;   // the pause panel
    engine::Ref<CamerasManager> camerasManager;  // on the same object when not set

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    void PauseGame();
    /// Back to time scale 1, or 0 while the introduction has not started play yet.
    void ResumeGame();
    [[nodiscard]] bool IsPaused() const { return pauseMenu && pauseMenu->activeSelf(); }
};

}  // namespace game
