#pragma once
// The moving long shot: each run-up sets the footballer running by itself (simulated stick) in a
// random forward direction with the ball ahead of it; the player presses the action button to take
// over and shoots on the run before the time bar empties. A shot is a goal when the goal sensor
// reports it, else a miss after shotTimeout real seconds; an empty bar is a miss too.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/training/TrainingExercise.h"

namespace engine {
class BoxCollider;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BallController;
class PlayerController;

class TrainingExMovingLongShot final : public TrainingExercise {
    MM_COMPONENT(TrainingExMovingLongShot)
public:
    bool showStartTip = true;
    std::string goalTip = "¡Anota la mayor cantidad de goles que puedas!";
    engine::Ref<PlayerController> player;
    engine::Ref<BallController> ball;
    engine::Ref<engine::BoxCollider> spawnArea;       // "SpawnArea" of the props group when unset
    engine::Ref<engine::Transform> upside, downside;  // "Upside", "Downside": the long sides
    float maxAngle = 90.f;                            // degrees between facing and running direction
    int maxShots = 5;
    float inFrontSpace = 0.5f;                   // metres ahead of the footballer where the ball is put
    float maxMoveTime = 3.f;                     // game seconds to shoot after the run-up starts
    float shotTimeout = 3.f;                     // real seconds after a shot before it is a miss
    float afterGoalDelay = 0.65f;                // real seconds between a goal and the next run-up
    engine::Ref<engine::GameObject> timeBar;     // "TimeBar" (child "Fill", an image) when unset
    engine::Vec3 timeBarOffset{0.f, 2.6f, 0.f};  // from the footballer
    engine::Ref<engine::Image> barFill;          // looked up on first use
    engine::Ref<engine::Text> goalsTxt, shotsTxt;
    int shotCount = 0, goalCount = 0;
    bool moveTimerSet = false;
    float moveTimer = 0.f;
    float playerInitialSpeed = -1.f;  // the footballer's moveSpeed at activation; −1 = not recorded
    bool isPlaying = false;
    bool shotInFlight = false;  // struck and not yet counted: a goal counts only then

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
    bool ReceiveMessage(std::string_view message) override;

    [[nodiscard]] TrainingType Type() const override { return TrainingType::movingLongshot; }
    [[nodiscard]] bool IsPlaying() const override { return isPlaying; }
    void StartTraining() override;
    /// One run-up: footballer at a random spot of spawnArea, running by itself, ball ahead, clock on.
    void SetShot();
    void OnActionButtonDown();
    void OnBallShot();
    void OnGoal();
    /// Counts the shot; ends the run or sets up the next run-up. Only while playing.
    void AfterShot(bool goal);

    /// The stick's simulated values for a running direction d, given which long side is nearer.
    [[nodiscard]] static engine::Vec2 RunUpStick(const engine::Vec3& d, bool nearerDownside);
    /// Strictly closer to downside than to upside.
    [[nodiscard]] static bool IsNearerDownside(const engine::Vec3& pos, const engine::Vec3& up,
                                               const engine::Vec3& down);

private:
    void ShowBar(bool shown);
    void OnEnded();
    engine::Routine ShotTimeout(int remembered);
    engine::Routine NextRunUpLater();
};

}  // namespace game
