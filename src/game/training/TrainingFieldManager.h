#pragma once
// The training scene's frame, on "TrainingField"'s "Manager": set-up from the carried definition
// (props group, pitch, one exercise enabled), the start panel and the animated tip, scoreboard
// layouts, on-screen controls, pause, finish, abandon, pop-up words and the one summary that goes
// back to "Main".
//
// How an exercise plugs in (four pieces; the cone slalom and juggling are the models):
//  1. The component: a TrainingExercise subclass in src/game/training/ (Type(), StartTraining(),
//     IsPlaying()). In Start (first enable): FindPropsGroup(), look its actors up with PropsActor(),
//     then Frame()->SetControls(...), SetScoreboard(Type()), OpenStartScreen([this]{ StartTraining(); },
//     goalTip, showTip). StartTraining: camera target, EnableControls() (not juggling), playing, the
//     whistle. Named notifications ("OnBallShot", "OnGoal", "OnAITouchedBall", "OnActionButtonDown")
//     arrive through ReceiveMessage on every exercise, enabled or not: act only while enabled. End
//     once: Frame()->MakeSummary(measure, result) then OpenFinishScreen(), or AbandonTraining(measure).
//  2. Its props group: a builder in src/game/scenes/TrainingProps.cpp for its TrainingType, building
//     under "TrainingScene-" + sceneId from the scene entry of assets/trainings.json (add typed fields
//     to TrainingSceneDefinition and read them in TrainingCatalogue.cpp, faults refused at load).
//  3. Its data: entries under "scenes" (id, exercise, its course) and "trainings" (trainingId,
//     trainingType, minOrMax, thresholds ordered for it, successMeasure word, Spanish trainingTip).
//  4. Its bot: a TrainingBotBehaviour subclass (TrainingBot.h) driving only the stick, the action
//     button or the pointer, returned for its type by MakeTrainingBotBehaviour in TrainingBot.cpp.
//  The scene builder adds the component (disabled) to "Manager" in AddExercises
//  (src/game/scenes/TrainingFieldScene.cpp); the frame finds it there by its Type().
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/data/TrainingCatalogue.h"
#include "game/training/TrainingExercise.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CameraMovement;
class PlayerController;
class TrainingScriptable;
class TrainingSummary;

class TrainingFieldManager : public engine::Component {
    MM_COMPONENT(TrainingFieldManager)
public:
    // Copied from the carried definition at set-up.
    std::string trainingId, sceneId, trainingTip;
    TrainingReason reason = TrainingReason::none;
    MinOrMax minOrMax = MinOrMax::min;  // with the thresholds, for the finish panel's stars
    float threeStarsMoM = 0.f, twoStarsMoM = 0.f, oneStarMoM = 0.f;

    float trainingTipDuration = 3.f;  // seconds the tip stays
    float pausedScale = 0.f, normalScale = 1.f;

    engine::Ref<engine::GameObject> pauseUI, startScreen, finishScreen, controlsScreen;
    engine::Ref<engine::GameObject> joy, actionButtons, scoreboard, lsLayout;
    engine::Ref<engine::Transform> canvas, worldCanvas, effectsPanel;
    engine::Ref<engine::GameObject> tipTemplate, popUpTextTemplate, onScreenTextTemplate;
    std::vector<std::string> positiveWords;
    engine::Ref<engine::GameObject> scenesHolder, fieldHolder, defaultField;
    std::vector<engine::Ref<engine::GameObject>> fieldTemplates;  // by name; the carried `field` picks one
    engine::Ref<TrainingExercise> coneSkipManager, longShotMan, juggleMan, movingLsMan;
    engine::Ref<TrainingExercise> defendedLongshotMan;         // filled at set-up
    engine::Ref<CameraMovement> cameraMovement;                // the main camera's follow (preview)
    engine::Ref<engine::Text> resultTxt;                       // on the finish panel
    std::vector<engine::Ref<engine::GameObject>> finishStars;  // lit one by one

    /// Before the exercises' Start: they find their props group active.
    [[nodiscard]] int ExecutionOrder() const override { return -40; }
    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    /// The carried definition's set-up: copies, props group, pitch, exercise, carrier destroyed.
    void SetUpTraining(TrainingScriptable& ts);
    /// The exercise component enabled for type (the four references, else found on this object).
    [[nodiscard]] TrainingExercise* ExerciseFor(TrainingType type) const;
    /// The exercise set-up enabled, or null.
    [[nodiscard]] TrainingExercise* ActiveExercise() const { return active.get(); }

    /// p (when given) receives the action button; every control widget hidden, then the stick and
    /// the buttons shown as asked.
    void SetControls(PlayerController* p, bool joystick, bool buttons);
    void SetScoreboard(TrainingType type);
    void OpenStartScreen(std::function<void()> startAction, const std::string& startMsg, bool showTip);
    void OnStartButton(const std::function<void()>& action, bool showTip);
    void EnableControls();
    void ShowTextOnScreen(const std::string& text);
    void SpawnRandomPositiveWord(const engine::Vec3& position);
    void SpawnRandomWordAtPos(const std::vector<std::string>& words, const engine::Vec3& position);
    /// Leaves the one "TrainingSummary" of this visit. A finished run's summary stands: an abandon
    /// after it (result −1) makes no second one.
    void MakeSummary(SuccessMeasure measure, float rawResult);
    void OpenFinishScreen();
    /// A summary with −1, then "Main".
    void AbandonTraining(SuccessMeasure measure);

    // For the scene's buttons.
    void PauseTraining();
    void UnPauseTraining();
    [[nodiscard]] bool IsPaused() const { return isPaused; }
    void AbandonGeneric() { AbandonTraining(SuccessMeasure::none); }
    void PreviewTraining();
    /// "Main", then one play counted for interstitial adverts.
    void GoBackToMenu();

    /// The summary left by this visit, or null.
    [[nodiscard]] TrainingSummary* Summary() const;
    /// Stars the finish panel shows for a result, with the carried thresholds.
    [[nodiscard]] int StarsFor(float result) const;

private:
    engine::GameObject& SpawnText(const engine::GameObject& original, engine::Transform& parent,
                                  const std::string& text);
    void BuildField(const std::string& field);
    engine::Routine RunAfter(float seconds, std::function<void()> action);
    engine::Routine ShowStartAfterPreview(float seconds);

    engine::Ref<TrainingExercise> active;
    engine::Ref<TrainingSummary> summary;
    bool isPaused = false;
};

}  // namespace game
