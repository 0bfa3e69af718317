#pragma once
// The scripted person's play in the shooting and passing exercises (--bot): it holds the footballer's
// stick and presses the action button through the training's controls, as a player does. It turns to a
// point in the goal mouth (or the receiver), waits a person's reaction time, charges and releases;
// in the moving long shot it takes over from the run-up; against defenders it dribbles away from them
// and shoots early when one closes in. Its aim and timing are imprecise, so it plays like a middling
// player.
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/training/TrainingBot.h"

namespace game {

class BallController;
class PlayerController;
class TrainingControls;
class TrainingExDefendedLongshot;
class TrainingExLongShot;
class TrainingExMovingLongShot;
class TrainingExPassing;

class TrainingShotBot final : public TrainingBotBehaviour {
public:
    float aimErrorDegrees = 12.f;                        // stick imprecision, drawn per shot
    float minReaction = 0.25f, maxReaction = 0.7f;       // seconds before acting on a new ball
    float facingTolerance = 5.f;                         // degrees: turned enough to shoot
    float minShotCharge = 0.75f, maxShotCharge = 1.25f;  // seconds held for a shot at goal
    float defenderDanger = 5.f;                          // a defender this near makes it shoot at once
    float shootRange = 17.f;                             // from the goal, against defenders
    float aimSpread = 2.8f;                              // metres either side of the goal's middle

    void Drive(TrainingExercise& exercise, float dt) override;
    void OnRunStart(TrainingExercise& exercise) override;

private:
    enum class Kind { none, longShot, moving, passing, defended };
    bool FindScene(TrainingExercise& exercise);
    void Act(float dt);
    void PlanShot(const engine::Vec3& target, float charge);
    void Aim(const engine::Vec3& target);
    void Press();
    void Release();
    [[nodiscard]] bool Holds() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] engine::Vec3 GoalPoint() const;
    void PlayLongShot(bool holds);
    void PlayMoving(bool holds);
    void PlayPassing(bool holds);
    void PlayDefended(bool holds);

    Kind kind = Kind::none;
    engine::Ref<TrainingExLongShot> longShot;
    engine::Ref<TrainingExMovingLongShot> moving;
    engine::Ref<TrainingExPassing> passing;
    engine::Ref<TrainingExDefendedLongshot> defended;
    engine::Ref<PlayerController> player;
    engine::Ref<BallController> ball;
    engine::Ref<TrainingControls> controls;
    engine::Ref<engine::Transform> goal;  // the goal sensor
    engine::Vec3 stickDir{0.f};
    double now = 0.0, actAt = 0.0, releaseAt = 0.0;
    bool pressing = false, planned = false;
    engine::Vec3 aimPoint{0.f};
    float aimJitter = 0.f, charge = 1.f;
};

}  // namespace game
