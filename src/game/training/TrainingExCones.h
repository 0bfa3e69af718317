#pragma once
// The cone slalom: dribble through the course's gates in their order as fast as possible; a cone
// touched by the footballer or hit by the ball fails the run (retry or abandon), the final gate stops
// the stopwatch and its seconds are the result (less is better).
#include <map>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/training/TrainingExercise.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class BallController;
class PlayerController;
class TrainingToolTimer;

class TrainingExCones : public TrainingExercise {
    MM_COMPONENT(TrainingExCones)
public:
    std::string goalTip = "Pasa entre todos los conos haciendo Zig Zag lo más rápido que puedas";
    std::string failureMsg = "¡Tocaste un cono! Pasa sin tocar ningún cono para ganar";
    SuccessMeasure successMeasure = SuccessMeasure::segundos;
    std::map<uint32_t, engine::Vec3> savedPositions, savedRotations;  // by the child's instance id
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::GameObject> failureScreen;
    engine::Ref<engine::Text> failureTxt;
    engine::Ref<engine::Button> retryBtn, abandonBtn;
    int curIndex = 0;
    engine::Ref<TrainingToolTimer> timer;
    engine::Ref<PlayerController> player;  // "Player-1" of the props group when unset
    engine::Ref<BallController> ball;      // the props group's ball when unset
    engine::Ref<TrainingFieldManager> trainingMan;
    engine::Vec3 initPlayerPos{0.f}, initPlayerEA{0.f}, initBallPos{0.f};
    bool isPlaying = false;
    bool retried = false;
    float failureDelay = 0.5f;  // seconds of game time before the failure panel

    [[nodiscard]] TrainingType Type() const override { return TrainingType::coneSkip; }
    [[nodiscard]] bool IsPlaying() const override { return isPlaying; }
    void Start() override;
    void StartTraining() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    void OnCheckpoint(int index, bool finalAction);
    [[nodiscard]] bool IsCurrentCheckpoint(int index) const { return index == curIndex; }
    void OnFailure();
    void Retry();
    void AbandonTraining();
    /// Freezes the footballer and stops the stopwatch: its seconds, or −1 without one.
    float EndTraining();
    void MakeSummary(float rawResult);
    void OnFinish();
    void ResetCheckpoints() { curIndex = 0; }

private:
    void SaveVars();
    void PreStart();
    void ResetProps();
    void FailureActions();
    engine::Routine FailLater();
};

}  // namespace game
