#pragma once
// The scripted person's juggling: holds the mouse button and drags the pointer (never the foot itself)
// under the ball's predicted fall, flicking it up as the ball comes down, at a hand's speed and with a
// little aim error.
#include "engine/core/MathUtil.h"
#include "game/training/TrainingBot.h"

namespace game {

class JuggleBot final : public TrainingBotBehaviour {
public:
    float handSpeed = 7.f;          // metres a second the pointer moves in the world at most
    float liftSpeed = 2.2f;         // metres a second of the kick upwards
    float restHeight = 0.3f;        // foot height while waiting
    float strikeHeight = 0.8f;      // foot height of a kick
    float strikeWhenAbove = 0.95f;  // the ball's height over the foot that starts the kick
    float aimError = 0.3f;          // metres, per fall

    void OnRunStart(TrainingExercise& exercise) override;
    void Drive(TrainingExercise& exercise, float dt) override;

private:
    engine::Vec3 pointer{0.f};
    bool isHeld = false;
    float error = 0.f;
    bool wasFalling = false;
};

}  // namespace game
