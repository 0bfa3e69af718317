#pragma once
// The match display's panels.
// FIXME: filled by the display code (texts, buttons, confirmation); for now panels are plain objects
// switched on and off, and the two buttons the flow arms are kept as actions.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/match/MatchTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameManager;

class InGameUIManager : public engine::Component {
    MM_COMPONENT(InGameUIManager)
public:
    engine::Ref<engine::GameObject> postMatchUI, cantAffordUI, matchUI, previewPanel, postMenuPanel, goldenGoalText,
        goldenBadge, goalPanel, postMatchRestartBtn;
    engine::Ref<engine::Transform> handle;  // the joystick's handle; the object named "Handle" when not set
    std::function<void()> cantAffordContinueAction;  // the cannot-afford panel's continue button
    std::function<void()> postMatchContinueAction;   // the post-match continue button
    MatchResult shownResult = MatchResult::tie;      // what "ResultText" shows
    bool isPostMatchShown = false;

    void Awake() override;

    void SetPreviewPanel(bool v) { Show(previewPanel, v); }
    void SetMatchPanel(bool v) { Show(matchUI, v); }
    void SetGoldenBadge(bool v) { Show(goldenBadge, v); }
    void SetPostPanel(bool v) { Show(postMenuPanel, v); }
    void SetGoldenGoalText(bool v) { Show(goldenGoalText, v); }
    void SetGolPanel(bool v) { Show(goalPanel, v); }
    [[nodiscard]] engine::GameObject* GetGoldenGoalText() const { return goldenGoalText.get(); }
    void OpenGoalPanel();
    void OpenMatchPanel();
    void ResetHandlePosition();
    /// Replaces the continue action and shows the cannot-afford panel.
    void OpenCantAfford(std::function<void()> continueAction);
    void CloseCantAfford() { Show(cantAffordUI, false); }
    void SetPostMatch(MatchResult result, MatchType matchType);

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    static void Show(const engine::Ref<engine::GameObject>& o, bool v);
    engine::Ref<GameManager> gameManager;
};

}  // namespace game
