#include "game/match/InGameUIManager.h"

#include "engine/core/World.h"
#include "game/match/GameManager.h"

namespace game {

void InGameUIManager::Awake() {
    gameManager = gameObject().GetComponent<GameManager>();
    if (!handle)
        if (auto* h = engine::Find("Handle")) handle = &h->transform();
}

void InGameUIManager::Show(const engine::Ref<engine::GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}

void InGameUIManager::OpenGoalPanel() {
    Show(matchUI, false);
    Show(goalPanel, true);
}

void InGameUIManager::OpenMatchPanel() {
    Show(goalPanel, false);
    Show(matchUI, true);
}

void InGameUIManager::ResetHandlePosition() {
    if (handle) handle->SetLocalPosition(engine::Vec3(0.f));
}

void InGameUIManager::OpenCantAfford(std::function<void()> continueAction) {
    cantAffordContinueAction = std::move(continueAction);
    Show(cantAffordUI, true);
}

void InGameUIManager::SetPostMatch(MatchResult result, MatchType matchType) {
    shownResult = result;
    Show(matchUI, false);
    Show(postMatchRestartBtn, result == MatchResult::rivalWon && matchType == MatchType::storyModeMatch);
    // FIXME: a lost season-map match asks for confirmation before leaving.
    engine::Ref<GameManager> gm = gameManager;
    postMatchContinueAction = [gm] {
        if (gm) gm->GoBackToMain(true);
    };
    Show(postMatchUI, true);
    isPostMatchShown = true;
}

}  // namespace game
