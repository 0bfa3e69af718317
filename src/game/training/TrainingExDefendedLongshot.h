#pragma once
// The defended long shot: the footballer starts from a fixed spot with the ball while training
// defenders run at it; it dribbles past them and shoots from distance. A goal counts; a defender's
// touch or a shot that has not scored after shotTimeout real seconds is a miss; after each shot
// everyone goes back to their places. After maxShots shots the goals are the result.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/training/TrainingExercise.h"

namespace engine {
class Text;
}

namespace game {

class AITrainingAgent;
class BallController;
class PlayerController;

class TrainingExDefendedLongshot final : public TrainingExercise {
    MM_COMPONENT(TrainingExDefendedLongshot)
public:
    bool showStartTip = true;
    std::string goalTip = "¡Esquiva y anota los tiros lejanos!";
    std::string lostBallMsg = "Perdiste el balón! -1";
    std::vector<std::string> onGoalMsgs;
    int maxShots = 10;
    float shotTimeout = 3.f;  // real seconds after a shot before it is a miss
    engine::Ref<BallController> ball;
    engine::Vec3 ballStartPos{0.f};
    engine::Ref<PlayerController> player;  // on the props group's child "Player"
    engine::Vec3 playerStartPos{0.f};
    engine::Quat playerStartRot{1.f, 0.f, 0.f, 0.f};
    // Each defender once, with its recorded position, in the props group's child order.
    std::vector<std::pair<engine::Ref<AITrainingAgent>, engine::Vec3>> agentsAndPositions;
    engine::Ref<engine::Text> shotCountTxt, goalCountTxt;
    int shotCount = 0, goalCount = 0;
    bool isPlaying = false;

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
    bool ReceiveMessage(std::string_view message) override;

    [[nodiscard]] TrainingType Type() const override { return TrainingType::defendedLongshot; }
    [[nodiscard]] bool IsPlaying() const override { return isPlaying; }
    void StartTraining() override;
    void OnBallShot();
    void OnGoal();
    void OnAITouchedBall();
    /// Counts the shot; everyone back in place or the end of the run. Only while playing.
    void AfterShot(bool goal);
    /// Defenders, footballer and ball back at their recorded places; the defenders keep chasing.
    void ResetShot();

private:
    void PreStart();
    void OnEnded();
    engine::Routine ShotTimeout(int remembered);
};

}  // namespace game
