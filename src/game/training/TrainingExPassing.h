#pragma once
// Passing: the footballer at a random spot of one area, the receiving figure at a random spot of
// another; a pass that reaches the receiver's sensor within passTimeout real seconds is a success, one
// still rolling then or touched by a defender fails. After maxAttempts attempts the successful passes
// are the result. Without defenders the footballer only turns; with them it may run.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/training/TrainingExercise.h"

namespace engine {
class BoxCollider;
class Text;
}  // namespace engine

namespace game {

class AITrainingAgent;
class BallController;
class PlayerController;

class TrainingExPassing final : public TrainingExercise {
    MM_COMPONENT(TrainingExPassing)
public:
    bool showStartTip = true;
    std::string goalTip = "Concreta la mayor cantidad de pases que puedas";
    float passTimeout = 3.f;           // real seconds after a pass before it fails
    float successfulPassDelay = 0.5f;  // game seconds between a pass's arrival and its counting
    std::vector<std::string> spawnableWords;
    engine::Ref<engine::BoxCollider> playerArea;  // "PlayerArea"
    engine::Ref<engine::BoxCollider> passArea;    // "PassArea"
    engine::Ref<PlayerController> player;
    engine::Ref<BallController> ball;
    engine::Ref<engine::GameObject> passPlayer;  // "PassPlayer", with its goal sensor
    std::vector<engine::Ref<AITrainingAgent>> aiAgents;
    int maxAttempts = 10;
    int passAttempts = 0, successfulPasses = 0;
    bool isPlaying = false;
    engine::Ref<engine::Text> passAttemptsTxt, successfulPassesTxt;
    // A pass struck and not yet arrived or counted; an arrival waiting to be counted. The receiver's
    // sensor counts only a struck pass, and a pass that has arrived can no longer fail.
    bool passInFlight = false, successPending = false;

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
    bool ReceiveMessage(std::string_view message) override;

    [[nodiscard]] TrainingType Type() const override { return TrainingType::passing; }
    [[nodiscard]] bool IsPlaying() const override { return isPlaying; }
    void StartTraining() override;
    /// One attempt: footballer and receiver at random spots, the ball 1 m ahead of the footballer.
    void SetPass();
    void OnBallShot();
    void OnGoal();
    void OnAITouchedBall();
    /// Counts the attempt; ends the run or sets up the next. Only while playing.
    void AfterPass(bool successful);

private:
    void SetVars();
    void OnEnded();
    engine::Routine PassTimeout(int remembered);
    engine::Routine CountSuccessLater(int remembered);
};

}  // namespace game
