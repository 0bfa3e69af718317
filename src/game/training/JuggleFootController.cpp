/*
 * Splits the drag between two callbacks: Update reads mouse and touch and stores the goal in
 * moveToPos, and FixedUpdate moves the body there. When nothing holds the foot, Update itself
 * eases it back to rest. A ball contact clears canPoint and reports a point, and Update sets
 * canPoint again once the ball is far enough away. JuggleBall reports the failures to the manager
 * object by message.
 */
#include "game/training/JuggleFootController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/Camera.h"
#include "game/names/Tags.h"
#include "game/names/TrainingFieldNames.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

void JuggleFootController::Awake() {
    rb = gameObject().GetComponent<engine::Rigidbody>();
    // The rest position is wherever the foot stands at this moment, so it has to be placed before
    // Awake runs. References that are already set are kept by the lookups below.
    startPos = transform().position();
    moveToPos = startPos;
    if (!ball)
        if (engine::Transform* parent = transform().parent()) ball = parent->Find(names::trainingField::ball);
    if (!manager) manager = gameObject().world().Find(names::trainingField::manager);
}

Vec3 JuggleFootController::PointerToWorld(engine::Vec2 pointer) const {
    engine::Camera* c = cam.get();
    if (!c) return transform().position();
    // Input counts pixels from the bottom-left, the camera from the top-left.
    const engine::Vec2 size = c->PixelSize();
    // The y axis is flipped: on a view 1080 pixels high with no offset, a pointer at y = 200
    // becomes 880.
    const Vec3 screen(pointer.x + cameraZOffset.x, size.y - pointer.y + cameraZOffset.y, cameraZOffset.z);
    return c->ScreenToWorldPoint(screen);
}

void JuggleFootController::Update() {
    const engine::Input& in = engine::InputSystem::Of(gameObject().world());
    const Vec3 here = transform().position();
    // Held rather than just pressed: a press that arrived mid-frame (a scripted hand) still counts.
    if (in.GetMouseButtonDown(0) || in.GetMouseButton(0)) followPointer = true;
    // Checked after the press, so a button pressed and released within one frame ends as not held.
    if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0)) followPointer = false;
    if (followPointer) {
        const Vec3 p = PointerToWorld(in.mousePosition());
        // The foot's own x is kept, so dragging moves it only in height and along z.
        moveToPos = Vec3(here.x, p.y, p.z);
    }
    fingerMoving = false;
    if (in.touchCount() > 0) {
        touching = true;
        const engine::Touch t = in.GetTouch(0);
        if (t.phase == engine::TouchPhase::Moved) {
            fingerMoving = true;
            const Vec3 p = PointerToWorld(t.position);
            moveToPos = Vec3(here.x, p.y, p.z);
        }
    } else {
        touching = false;
    }
    if (!followPointer && !touching) {
        const float dt = engine::Time::deltaTime();
        // Covers a share of the remaining way each frame: at 5 per second and 0.02 s, a tenth. The
        // clamp stops frames longer than 0.2 s from overshooting the rest position.
        const Vec3 back = math::Lerp(here, startPos, math::Clamp01(returnSpeed * dt));
        moveToPos = back;
        if (engine::Rigidbody* body = rb.get()) body->MovePosition(back);
    }
    if (engine::Transform* guide = bodyGuide.get())
        if (engine::Rigidbody* body = rb.get())
            body->MoveRotation(math::LookRotation(guide->position() - here));
    if (!canPoint)
        if (engine::Transform* b = ball.get(); b && glm::distance(b->position(), here) >= minSeparateDistance)
            canPoint = true;
}

void JuggleFootController::FixedUpdate() {
    // A finger that is down but still asks for no move here, and touching keeps Update from
    // returning the foot, so it waits where it is.
    if (!followPointer && !fingerMoving) return;
    if (engine::Rigidbody* body = rb.get()) body->MovePosition(moveToPos + pointerOffset);
}

void JuggleFootController::OnCollisionEnter(const engine::Collision& collision) {
    if (!canPoint || !collision.gameObject || !collision.gameObject->CompareTag(names::tags::ball)) return;
    // Cleared before the message goes out, so further contacts score nothing until Update has seen
    // the ball move away.
    canPoint = false;
    if (engine::GameObject* m = manager.get()) m->SendMessage("OnJugglePoint");
}

void JuggleBall::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    std::string name = collision.gameObject->name;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name == "ground") Fail();
}

void JuggleBall::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(names::tags::failDetector)) Fail();
}

void JuggleBall::Fail() {
    if (engine::GameObject* m = gameObject().world().Find(names::trainingField::manager))
        m->SendMessage("OnJuggleFail");
}

}  // namespace game
