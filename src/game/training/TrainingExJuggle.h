#pragma once
// Juggling: drag the foot under the falling ball; each touch is a point, and the run ends the moment the
// ball reaches the ground (or a fail volume). The points are the result (more is better); no retry.
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/training/TrainingExercise.h"

namespace engine {
class Camera;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine

namespace game {

class JuggleFootController;

class TrainingExJuggle : public TrainingExercise {
    MM_COMPONENT(TrainingExJuggle)
public:
    bool showStartTip = true;
    std::string goalTip = "Domina el balón la mayor cantidad de veces que puedas";
    SuccessMeasure successMeasure = SuccessMeasure::puntos;
    int pointsToSpawnWords = 5;  // a praise word at every multiple (at least 1)
    std::vector<std::string> wordsToSpawn;
    engine::Ref<engine::GameObject> wordTemplate;
    engine::Vec3 wordSpawnPos{0.f};
    float startDelay = 2.f;  // seconds of real time before the ball drops
    engine::Ref<engine::Transform> worldCanvas;
    engine::Ref<engine::Rigidbody> ball;
    engine::Ref<engine::GameObject> player;  // the dressed figure
    engine::Vec3 startBallPos{0.f};
    engine::Ref<engine::Text> pointsTxt;
    int points = 0;
    bool playing = false;
    engine::Ref<TrainingFieldManager> mainMan;
    engine::Ref<engine::Camera> juggleCamera;  // the props group's; words face it
    engine::Ref<JuggleFootController> foot;

    [[nodiscard]] TrainingType Type() const override { return TrainingType::juggle; }
    [[nodiscard]] bool IsPlaying() const override { return playing; }
    void Start() override;
    void StartTraining() override;
    bool ReceiveMessage(std::string_view message) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

    void UnfreezeBall();
    void OnJugglePoint();
    void OnJuggleFail();
    void AddPoints(int qty);
    void SpawnWord();

private:
    void PreStart();
    void DressFigure();
    engine::Routine DropLater();
};

}  // namespace game
