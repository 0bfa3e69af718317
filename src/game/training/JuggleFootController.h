#pragma once
// The juggling foot: a kinematic body dragged by the mouse (button 0) or the first finger in the plane
// across the juggling camera's view, back to rest when let go. Its first touch of the ball scores
// ("OnJugglePoint" to "Manager"); the next needs the ball to have been minSeparateDistance away.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class JuggleFootController : public engine::Component {
    MM_COMPONENT(JuggleFootController)
public:
    float minSeparateDistance = 1.f;      // metres
    engine::Ref<engine::Transform> ball;  // the sibling "Ball", looked up when created
    bool canPoint = true;
    engine::Vec3 moveToPos{0.f};
    engine::Ref<engine::Rigidbody> rb;
    engine::Vec3 startPos{0.f};  // rest position
    bool followPointer = false;  // the mouse button is held
    bool touching = false;       // a finger is down
    engine::Ref<engine::Camera> cam;
    engine::Vec3 pointerOffset{0.f};
    engine::Vec3 cameraZOffset{0.f};  // added to the screen point; z is the depth from the camera
    engine::Ref<engine::Transform> bodyGuide;
    float returnSpeed = 5.f;  // per second
    engine::Ref<engine::GameObject> manager;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kFixedUpdate; }

    /// The world point under a pointer (pixels, origin bottom-left as input reports them).
    [[nodiscard]] engine::Vec3 PointerToWorld(engine::Vec2 pointer) const;

private:
    bool fingerMoving = false;
};

/// Marker on the juggling ball: touching an object named "ground" (any letter case) or entering a
/// trigger tagged "FailDetector" sends "OnJuggleFail" to "Manager".
class JuggleBall : public engine::Component {
    MM_COMPONENT(JuggleBall)
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void Fail();
};

}  // namespace game
