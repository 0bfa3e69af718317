#pragma once
// The training defender: a simple chaser on the ground plane. While followTarget is set it runs
// straight at its target (height ignored) in physics steps and turns towards where it runs in frames;
// its foot sensor (AITrainingFoot) reports a touch of the ball to "Manager" as "OnAITouchedBall".
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

namespace game {

class FootballerAnimator;

class AITrainingAgent final : public engine::Component {
    MM_COMPONENT(AITrainingAgent)
public:
    bool followTarget = false;
    engine::Ref<engine::Transform> target;  // what it chases
    float moveSpeed = 5.f;                  // metres per second
    float distanceTolerance = 0.15f;        // metres (3D) from the target within which it stands
    bool animate = false;
    engine::Ref<FootballerAnimator> anim;  // bool "running"
    float rotateSpeed = 5.f;               // turning factor, × the fixed step
    engine::Vec3 movement{0.f};            // unit direction on the ground plane, or zero
    engine::Ref<engine::Rigidbody> rb;     // its own, looked up before the first frame
    bool canMove = true;                   // when clear, movement is still computed

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kFixedUpdate; }

    void SetTarget(engine::Transform* t) { target = t; }
    void SetFollowTarget(bool status) { followTarget = status; }
    /// Sends "OnAITouchedBall" to the object named "Manager".
    void OnBallTouched();
    /// One physics step of the chase (FixedUpdate's body).
    void FollowTarget();
};

}  // namespace game
