#pragma once
// The match display (on "Manager"): the panels shown during play, after a goal, before kick-off and
// at the end, the golden-goal caption and badge, the cannot-afford panel, and the post-match panel
// whose continue button leaves the match (after a confirmation for a lost season-map match).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/match/MatchTypes.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class ConfirmationManager;
class GameManager;

class InGameUIManager : public engine::Component {
    MM_COMPONENT(InGameUIManager)
public:
    engine::Ref<engine::GameObject> postMatchUI;                                // holds a child "ResultText"
    engine::Ref<engine::GameObject> postMatchRestartBtn, postMatchContinueBtn;  // objects carrying a Button
    engine::Ref<engine::GameObject> cantAffordUI;
    engine::Ref<engine::GameObject> cantAffordContinueBtn;
    engine::Ref<engine::GameObject> matchUI;
    std::string confirmationTitle = "¿SEGURO?";
    std::string confirmationBody = "SI VAS AL MENÚ TENDRÁS QUE ESPERAR QUE TU JUGADOR RECARGUE SU ENERGÍA";
    engine::Ref<GameManager> gameManager;
    engine::Ref<ConfirmationManager> confirmations;  // fetched when first needed
    engine::Ref<engine::GameObject> previewPanel, postMenuPanel, goldenGoalText, goldenBadge, goalPanel;
    engine::Ref<engine::RectTransform>
        handle;  // the joystick's handle; the object named "Handle" when not set

    // What the panels were last asked to do (read by the headless match driver and tests).
    std::function<void()> cantAffordContinueAction;  // the listener the cannot-afford continue button got
    std::function<void()> postMatchContinueAction;   // the listener the post-match continue button got
    MatchResult shownResult = MatchResult::tie;
    bool isPostMatchShown = false;

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    void SetPreviewPanel(bool value) { Show(previewPanel, value); }
    void SetMatchPanel(bool value) { Show(matchUI, value); }
    void SetGoldenBadge(bool value) { Show(goldenBadge, value); }
    void SetPostPanel(bool value) { Show(postMenuPanel, value); }
    void SetGoldenGoalText(bool value) { Show(goldenGoalText, value); }
    void SetGolPanel(bool value) { Show(goalPanel, value); }
    [[nodiscard]] engine::GameObject* GetGoldenGoalText() const { return goldenGoalText.get(); }
    void OpenGoalPanel();
    void OpenMatchPanel();
    /// The handle's anchored position ← (0, 0).
    void ResetHandlePosition();
    /// Replaces every listener of the continue button by continueAction and shows the panel.
    void OpenCantAfford(std::function<void()> continueAction);
    void CloseCantAfford() { Show(cantAffordUI, false); }
    /// Shows the result; the continue button gets one more listener (the earlier ones stay).
    void SetPostMatch(MatchResult result, MatchType matchType);

private:
    static void Show(const engine::Ref<engine::GameObject>& o, bool v);
    static engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& o);
    ConfirmationManager* Confirmations();
};

}  // namespace game
