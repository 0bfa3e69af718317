#pragma once
// The long shot: the footballer stands at a random spot of the shooting area with the ball at its
// feet, can only turn, and shoots at goal; a shot is a goal when the goal sensor reports it, else a
// miss once its time-out passes. After maxShots shots the goals are the result.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/training/TrainingExercise.h"

namespace engine {
class BoxCollider;
class Text;
}  // namespace engine

namespace game {

class BallController;
class PlayerController;

class TrainingExLongShot final : public TrainingExercise {
    MM_COMPONENT(TrainingExLongShot)
public:
    engine::Ref<PlayerController> player;
    engine::Ref<BallController> ball;
    engine::Ref<engine::BoxCollider> longShotArea;  // "LongshotArea": where the footballer stands
    bool showStartTip = true;
    std::string goalTip = "Anota la mayor cantidad de tiros a larga distancia que puedas!";
    int maxShots = 10;
    float timeout = 5.f;           // game seconds after a shot before it is a miss
    float afterGoalDelay = 0.35f;  // game seconds between a goal and the next shot
    engine::Ref<engine::Text> goalsTxt, shotsTxt;
    float timer = 0.f;
    bool timerSet = false;  // a shot is in flight
    int totalShots = 0, totalGoals = 0;
    bool isPlaying = false;

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
    bool ReceiveMessage(std::string_view message) override;

    /// The start action: the footballer to a random spot, ball at its feet, camera on the ball.
    [[nodiscard]] TrainingType Type() const override { return TrainingType::longShot; }
    [[nodiscard]] bool IsPlaying() const override { return isPlaying; }
    void StartTraining() override;
    void OnBallShot();
    /// Counts once per shot: only while a shot is in flight.
    void OnGoal();
    void OnTimeout();
    /// Counts the shot and sets up the next one (or ends the run); only while playing.
    void ResetShot(bool goal);

private:
    void SetUpShot();
    void OnEnded();
    engine::Routine ResetAfterGoal();
};

}  // namespace game
