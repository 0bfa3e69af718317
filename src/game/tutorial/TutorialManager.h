#pragma once
// The tutorial's lesson, step by step: move with the stick, try to rob the rival (the lesson says it
// cannot be done by running into it), slide with the action button, win the ball with a slide, shoot
// at full strength. Each step's series opens on the TutorialNotifications panel beside it; the step's
// awaited action is watched only once its series is closed, and is counted once. At the end the
// tutorial is marked as played and "Main" loads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BallController;
class PlayerController;
class TutorialNotifications;

/// The step names of the series, as NotificationClosed receives them.
namespace tutorialSteps {
inline constexpr std::string_view welcome = "welcome";
inline constexpr std::string_view completedStep1 = "completed-step-1";
inline constexpr std::string_view tryToSteal = "try-to-steal";
inline constexpr std::string_view cantSteal = "cant-steal";
inline constexpr std::string_view stealIt = "steal-it";
inline constexpr std::string_view fullShot = "full-shot";
inline constexpr std::string_view fullShotExp = "full-shot-exp";
inline constexpr std::string_view final = "final";
}  // namespace tutorialSteps

class TutorialManager : public engine::Component {
    MM_COMPONENT(TutorialManager)
public:
    engine::Ref<engine::GameObject> joystick, actionBtn;
    engine::Ref<engine::GameObject> joystickHighlight, actionHighlight;  // the ring on the control taught
    engine::Ref<engine::Text> actionLabel;  // "BARRER" while sliding is taught, "TIRAR" for the shot
    engine::Ref<engine::Transform> mainResetPoint, playerResetPoint;  // the rival's and the player's
    engine::Ref<PlayerController> player;
    engine::Ref<engine::GameObject> ai, ball;
    engine::Ref<BallController> ballController;  // taken from ball before the first frame

    bool checkPlayerMove = false, checkStealTry = false, checkForSlide = false, checkForSteal = false,
         checkForFullShot = false;
    float startDelay = 1.f;
    float delayAfterMove = 1.5f;
    float delayAfterStealTry = 5.f;
    float delayAfterSlide = 1.f;
    float delayAfterSteal = 0.75f;
    float delayAfterFullShot = 1.f;
    float minMoveSpeed = 0.1f;  // world units per second that count as moving (a resting body jitters)

    std::vector<std::string> welcomeMessages, completedStep1Msgs, tryToStealMessages, cantStealMessages,
        stealItMsgs, fullShotMsgs, fullShotExpMsgs, finalMsgs;

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

    /// Called by the panel after the last message of the series of step reason.
    void NotificationClosed(std::string_view reason);
    /// The action button went down.
    void ActionButtonPressed();
    /// The player entered the volume around the rival.
    void OnTriedToSteal();
    /// The waits of the awaited actions, without testing their flags.
    void PlayerMoved();
    void OnSlide();
    void OnSteal();
    void OnFullShot();

    /// The step whose series is open or whose action is awaited, as the panel names it.
    [[nodiscard]] const std::string& CurrentStep() const { return currentStep; }

private:
    [[nodiscard]] TutorialNotifications* Panel() const;
    void Open(const std::vector<std::string>& messages, std::string_view step);
    void Then(float delay, const std::vector<std::string>& messages, std::string_view step);
    engine::Routine OpenAfter(float delay, std::vector<std::string> messages, std::string step);
    void Show(engine::GameObject* object, bool isShown) const;
    void Highlight(bool onJoystick, bool onAction) const;
    void GiveBallToRival() const;
    void SetActionLabel(const char* label) const;
    void PlayWelcome();
    void PlayTryToSteal();
    void TryASlide();
    void StealSetup();
    void FullShotSetup();
    void EndTutorial();

    std::string currentStep;
};

}  // namespace game
