#pragma once
// The human's footballer: reads the stick (or the keyboard axes), runs and turns through its rigid
// body, takes the ball with its foot sensor, and uses one action button: with the ball it charges a
// shot that fires on release (or by itself at full strength), without it the release starts a slide.
// It can be knocked down by a sliding rival or a hard shot.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/match/FootballerMotion.h"
#include "game/match/JoystickInput.h"

namespace engine {
class Collider;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

class BallController;
class GameManager;

class PlayerController : public engine::Component {
    MM_COMPONENT(PlayerController)
public:
    // Dressing points.
    engine::Ref<engine::Transform> headAnchor, faceAnchor, facePaintAnchor, beardAnchor;

    // Running.
    float moveSpeed = 5.f;  // world units per second without the ball
    int ballSlowancePercentage = 30;
    float moveSpeedWBall = 0.f;           // computed before the first frame and by SetSpeed
    float rotationSpeed = 10.f;           // fraction of the remaining turn per second
    float dragValue = 0.f;                // linear drag while the stick is released
    engine::Ref<JoystickInput> joystick;  // without one the keyboard axes are read
    bool canMove = true;                  // false freezes running (goal pause, cool-down, knock-down)
    bool stayStill = false;               // true freezes running (end of match)
    bool slipperyMoving = false;          // force-driven running
    bool activeInaccuracy = false;        // randomised shot direction

    // Ball sensor.
    uint32_t layerMask = 0;                         // layers seen by the sensor
    engine::Ref<engine::Transform> detectorOrigin;  // the child "Foot": sensor centre and ball holder
    float detectorRadius = 0.15f;
    bool grababble = true;  // the sensor may take the ball in this physics step
    bool canReGrab = true;  // false after taking the ball until the sensor has once been empty
    engine::Ref<engine::Collider> ballCollider;  // the ball as last seen by the sensor

    // Slide.
    float slideForce = 3.f;     // forward speed added when a slide starts
    float slideDuration = 1.f;  // seconds
    bool isSliding = false;

    // Shots.
    float forwardKickForce = 20.f, upwardKickForce = 5.f;  // of the shot being fired
    float hor = 0.f, ver = 0.f;                            // stick input, −1 … 1
    bool actionPressed = false;
    float actionPressedTime = 0.f;  // seconds the button has been held
    bool hadBallWhenPressed = false, flinchedWhenPressed = false;
    float timeToFullForce = 1.18f;  // press time of full strength, which also fires by itself
    float minForce = 5.f;           // least forward force; also the force of a forward push
    float maxForwardKickForce = 20.f;
    float maxUpwardKickForce = 5.f;
    float minUpforce = 1.f;
    float minPressTime = 0.1f;           // shorter presses get half the after-shot push
    engine::Vec3 accurateVelocity{0.f};  // position change per frame ÷ frame time
    float barZOffset = -2.25f;
    engine::Ref<engine::Transform> forceFill;  // the strength bar's fill; its parent is the bar
    float inertiaAtShoot = 7.5f;               // forward lunge when a shot starts
    float inertiaAfterShoot = 6.f;             // forward push after a shot
    float shootCooldown = 0.35f;               // seconds
    float minMagnitudeToForward = 0.45f;
    bool hasBall = false;
    bool isShooting = false, postShot = false;

    // Knock-downs.
    bool isFlinched = false;
    float flinchDuration = 1.f;
    float dropFwdForce = 3.f, dropUpForce = 1.f;
    float minForceToGetFlinched = 15.f;

    // First-person view (trainings) and simulated input.
    bool fpv = false;
    engine::Ref<engine::Transform> fpvCamera;
    bool simulateInput = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kFixedUpdate; }

    /// The action button went down.
    void OnActionButtonDown();
    /// The action button went up; does nothing unless it was down.
    void OnActionButtonUp();
    /// Pushes the ball forward at minForce, only with the ball and the stick deflected enough.
    void ForwardBallBtn();
    /// Clears the joystick's input (the display resets the handle).
    void ResetJoystickInput();
    void SetSpeed(float s);
    [[nodiscard]] float GetSpeed() const { return moveSpeed; }
    [[nodiscard]] bool GetIsSliding() const { return isSliding; }
    [[nodiscard]] JoystickInput* GetJoystick() const { return joystick.get(); }
    /// The joystick is being dragged (without one: a keyboard axis is held).
    [[nodiscard]] bool GetMoveKeysPressed() const;
    void SetCanMove(bool v) { canMove = v; }
    void SetStayStill(bool v) { stayStill = v; }
    void SetFlinch(bool v) { isFlinched = v; }
    void SetIsSliding(bool v) { isSliding = v; }
    void SetActiveInaccuracy(bool v) { activeInaccuracy = v; }
    void SetSlipperyMoving(bool v) { slipperyMoving = v; }
    void SetFPV(bool v) { fpv = v; }
    void SetFPVCam(engine::Transform* cam) { fpvCamera = cam; }
    /// While status is true the stick values are (simHor, simVer) instead of the input's.
    void SimulateJoystick(bool status, float simHor, float simVer);
    /// Knocks down for duration seconds, dropping the ball whoever holds it.
    void Flinch(float duration);
    void StopFlinch();
    void Slide();
    /// A weak shot forward of the ball, whoever holds it.
    void DropBall();

    [[nodiscard]] engine::Transform* HeadAnchor() const { return headAnchor.get(); }
    [[nodiscard]] engine::Transform* FaceAnchor() const { return faceAnchor.get(); }
    [[nodiscard]] engine::Transform* FacePaintAnchor() const { return facePaintAnchor.get(); }
    [[nodiscard]] engine::Transform* BeardAnchor() const { return beardAnchor.get(); }
    [[nodiscard]] BallController* Ball() const;

private:
    [[nodiscard]] bool HoldsBall() const { return motion.HoldsBall(); }
    void ReadInput();
    void UpdatePossession();
    void SenseBall();
    void Run(const engine::Vec3& movement);
    void RunSlippery(const engine::Vec3& movement);
    void Turn(const engine::Vec3& movement);
    void StartKick();
    void Shoot(float timePressed, bool withCooldown, bool withPush);
    [[nodiscard]] float StickDeflection() const;
    void ShowBar(bool visible);
    engine::Routine Cooldown();
    engine::Routine WatchShotEnd();

    FootballerMotion motion;
    engine::Ref<GameManager> gameManager;
    bool lastHasBall = false;
    bool sensorSawSomething = false;  // in the previous physics step
    bool hasLastPosition = false;
    engine::Vec3 lastPosition{0.f};
    std::vector<engine::Collider*> sensed;  // overlap results, storage reused every step
};

}  // namespace game
