#pragma once
// The ball: free (moved by physics) or held (carried kinematically in front of its holder, a
// footballer's foot point). Its holder is the only record of possession.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "game/match/MatchTypes.h"

namespace engine {
class GameObject;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

class BallTrail;
class GameSpeedControl;

class BallController : public engine::Component {
    MM_COMPONENT(BallController)
public:
    engine::Ref<engine::GameObject> manager;  // "Manager" when first needed
    engine::Ref<GameSpeedControl> gameSpeed;  // from manager when first needed
    engine::Ref<engine::Transform> aiGoal;    // the goal the rival defends; no slow motion without it
    float desiredArrivalTime = 10.f;          // real seconds a goal-bound shot should take
    float extraSecondsForTimeOut = 1.5f;
    float arrivalTimeOut = 0.f;  // computed before the first frame
    bool goalProbable = false;   // a shot on target is in flight
    uint32_t ignoreLayers = 0;   // layers the on-target test ignores
    float minScale = 0.85f;
    engine::Ref<engine::Transform> attachedObject;  // the holder, none when free
    float offset = 0.5f;                            // how far in front of the holder the carried ball sits
    float verticalPosition = 0.9f;                  // world height of the carried ball
    float lastForceShot = 0.f;                      // 0 once the shot has hit something
    float minForceToTrail = 13.f;
    bool detectCollision = false;        // the next contact ends the current hard shot
    float detectCollisionAfter = 0.25f;  // real seconds
    float actualSpeed = 0.f;
    engine::Vec3 lastPos{0.f};
    float rotateSpeedMultiplier = 10.f;  // degrees per world unit travelled
    // The playing area (set by the scene; unused when min > max): a free ball whose centre is found
    // beyond it (squeezed into or through a wall) is put back just inside, at rest.
    engine::Vec3 arenaMin{1.f}, arenaMax{-1.f};
    // A free ball nobody has touched for this long (game seconds; 0: never) is dropped again at
    // dropPosition, as a referee would: it came to rest where no footballer reaches it.
    float maxUntouchedSeconds = 0.f;
    engine::Vec3 dropPosition{0.f};
    float untouchedSeconds = 0.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    [[nodiscard]] engine::Transform* AttachedObject() const { return attachedObject.get(); }
    /// Takes the ball: kinematic, trigger, no rotation; clears the shot state.
    void AttachBall(engine::Transform& toObject);
    void DetachBall();
    /// Releases and kicks: the holder's velocity plus one impulse; a free ball gets no impulse.
    void Shoot(const engine::Vec3& direction, float forwardForce, float upwardForce, bool checkGoalProbable);
    /// Frees the ball, stops its trail and its motion.
    void ResetAll();
    void StopMovement();
    void OnGoal(GoalSide side);
    [[nodiscard]] float GetLastForceShot() const { return lastForceShot; }
    void SetObject(engine::Transform* current) { attachedObject = current; }
    [[nodiscard]] bool IsTrailOn() const;

    void FixedUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kFixedUpdate; }

private:
    void ResetDetect();
    void CheckGoalProbable(const engine::Vec3& direction, float estimatedSpeed);
    engine::GameObject* Manager();
    GameSpeedControl* GameSpeed();
    engine::Routine DetectCollisionLater();
    engine::Routine NormalSpeedLater();

    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::SphereCollider> sphere;
    engine::Ref<BallTrail> trail;
};

}  // namespace game
