#pragma once
// The goal sensor of the shooting and passing exercises: a trigger volume (in a goal mouth, or around
// the receiving figure) that tells "Manager" when the ball enters it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class TrainingGoalAssist final : public engine::Component {
    MM_COMPONENT(TrainingGoalAssist)
public:
    engine::Ref<engine::GameObject> manager;  // receives "OnGoal"; "Manager" when unset

    /// Sends "OnGoal" to manager when an object tagged "Ball" enters the volume.
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
