#pragma once
// A cone or a gate of the cone slalom. A gate (checkpoint) is a trigger volume passed in index order;
// a cone (obstacle) is a body with a solid collider and a trigger around it: the ball entering the
// trigger, or the footballer touching the body when `obstacle` is set, knocks it over and fails the run.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class TrainingExCones;

class ObstacleCheckpoint : public engine::Component {
    MM_COMPONENT(ObstacleCheckpoint)
public:
    engine::Ref<TrainingExCones> manager;
    bool detectAny = true;
    bool detectFromLeft = false;
    bool detectFromRight = false;
    bool checkpoint = false;  // true: a gate; false: an obstacle
    int32_t checkpointIndex = 0;
    bool obstacle = false;                  // body contact with the footballer fails the run
    bool enableGravityOnCollision = false;  // falls once something enters the trigger
    bool finalAction = false;               // passing this gate finishes the run
    bool actionMade = false;                // this cone or gate has already acted

    /// Knocks the cone over, then fails the run.
    void ObstacleAction();
    /// This gate is passed: acted when it was the current one; the exercise is told either way.
    void CheckpointAction();
    /// actionMade, then an explosion impulse on its own body (a kinematic mover is let go first).
    void Explode();
    void SetActionMade(bool value) { actionMade = value; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
