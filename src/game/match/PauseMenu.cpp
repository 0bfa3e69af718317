/*
 * Pauses by showing the panel and stopping scaled time, and resumes by hiding it and restarting
 * time. IsPaused looks at the panel, not at the time scale, so a freeze from elsewhere does not
 * count as a pause.
 */
#include "game/match/PauseMenu.h"

#include "engine/core/Time.h"
#include "game/match/CamerasManager.h"
#include "game/services/SoundManager.h"

namespace game {

void PauseMenu::Awake() {
    if (!camerasManager) camerasManager = gameObject().GetComponent<CamerasManager>();
}

void PauseMenu::OnApplicationFocus(bool hasFocus) {
    // The check leaves an already open pause as it is.
    if (!hasFocus && !IsPaused()) PauseGame();
}

void PauseMenu::PauseGame() {
    if (pauseMenu) pauseMenu->SetActive(true);
    engine::Time::SetTimeScale(0.f);
}

void PauseMenu::ResumeGame() {
    if (pauseMenu) pauseMenu->SetActive(false);
    // resuming during the frozen introduction must not start play before its whistle
    const bool introRunning =
        camerasManager && camerasManager->animateStart && !camerasManager->prematchAnimation;
    engine::Time::SetTimeScale(introRunning ? 0.f : 1.f);
    if (auto* s = SoundManager::sharedInstance.get()) s->PlayOneWhistle();
}

}  // namespace game
