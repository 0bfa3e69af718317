#pragma once
// The scripted person's cone slalom: takes the ball, then heads for the next gate in order, steering
// with the stick only, a few decisions a second with a person's aim error; it waits for a patrolling
// cone to move off its line before crossing.
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "game/training/TrainingBot.h"

namespace engine {
class Transform;
}

namespace game {

class ConeSlalomBot final : public TrainingBotBehaviour {
public:
    float minThink = 0.08f, maxThink = 0.2f;  // seconds between decisions
    float aimErrorDegrees = 7.f;
    float caution = 2.3f;  // metres a patrolling cone must be off the line ahead

    void OnRunStart(TrainingExercise& exercise) override;
    void Drive(TrainingExercise& exercise, float dt) override;

private:
    std::vector<engine::Ref<engine::Transform>> gates;  // in passing order
    std::vector<engine::Ref<engine::Transform>> movers;
    engine::Ref<engine::Transform> clearing;  // the gate just counted, gone through fully before turning
    int lastIndex = 0;
    engine::Vec3 stick{0.f};
    float untilThink = 0.f;
};

}  // namespace game
