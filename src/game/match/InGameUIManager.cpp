/*
 * Switches the match panels and wires their continue buttons. Panels and buttons that are not set
 * are skipped, so the rest of a call still takes effect. The action given to a continue button is
 * also kept in a member, and the post-match one leads back to the match controller, which leaves
 * the match.
 */
#include "game/match/InGameUIManager.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"
#include "game/names/PlayfieldNames.h"
#include "game/services/ConfirmationManager.h"

namespace game {

void InGameUIManager::Awake() {
    if (!gameManager) gameManager = gameObject().GetComponent<GameManager>();
    if (!handle)
        if (auto* h = gameObject().world().Find(names::playfield::handle))
            handle = engine::AsRect(h->transform());
}

void InGameUIManager::Show(const engine::Ref<engine::GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}

engine::Button* InGameUIManager::ButtonOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

ConfirmationManager* InGameUIManager::Confirmations() {
    if (!confirmations) confirmations = gameObject().GetComponent<ConfirmationManager>();
    return confirmations.get();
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
    if (handle) handle->SetAnchoredPosition(engine::Vec2(0.f));
}

void InGameUIManager::OpenCantAfford(std::function<void()> continueAction) {
    // Copied before the move below, which would leave continueAction empty.
    cantAffordContinueAction = continueAction;
    if (auto* b = ButtonOf(cantAffordContinueBtn)) {
        // Clearing first keeps the action of an earlier opening from running too; with an empty
        // action the button is left without listeners.
        b->onClick.RemoveAllListeners();
        if (continueAction) b->onClick.AddListener(std::move(continueAction));
    }
    Show(cantAffordUI, true);
}

void InGameUIManager::SetPostMatch(MatchResult result, MatchType matchType) {
    shownResult = result;
    if (postMatchUI)
        if (engine::Transform* t = postMatchUI->transform().Find(names::playfield::resultText))
            if (auto* label = t->gameObject().GetComponent<engine::Text>())
                label->text = std::string(ResultText(result));
    Show(matchUI, false);

    engine::Ref<GameManager> gm = gameManager;
    // Only a lost story match shows the restart button and asks before leaving; a tie, a win or
    // another match type leaves at the first press.
    const bool offersRestart = result == MatchResult::rivalWon && matchType == MatchType::storyModeMatch;
    Show(postMatchRestartBtn, offersRestart);
    if (offersRestart) {
        // The action runs at a later press, so it holds references and tests them then instead of
        // relying on this call's state.
        engine::Ref<InGameUIManager> self = this;
        postMatchContinueAction = [self, gm] {
            if (!self) return;
            ConfirmationManager* confirm = self->Confirmations();
            if (!confirm) {
                // without the dialog the player still gets out
                if (gm) gm->GoBackToMain(true);
                return;
            }
            // GoBackToMain is handed to the dialog as its action, so the press on continue does
            // not itself leave the match.
            confirm->OpenConfirmationUI(self->confirmationTitle, self->confirmationBody, [gm] {
                if (gm) gm->GoBackToMain(true);
            });
        };
    } else {
        postMatchContinueAction = [gm] {
            if (gm) gm->GoBackToMain(true);
        };
    }
    if (auto* b = ButtonOf(postMatchContinueBtn)) b->onClick.AddListener(postMatchContinueAction);
    Show(postMatchUI, true);
    isPostMatchShown = true;
}

}  // namespace game
