#pragma once
// The human's footballer.
// FIXME: filled by the footballer code (input, running, sensor, shots, slides, knock-downs); for now only
// the fields and operations that the match flow and the ball use, possession and measured velocity.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine { class Transform; }

namespace game {

class BallController;
class GameManager;

class PlayerController : public engine::Component {
    MM_COMPONENT(PlayerController)
public:
    engine::Ref<engine::Transform> headAnchor, faceAnchor, facePaintAnchor, beardAnchor;
    float moveSpeed = 5.f;
    int ballSlowancePercentage = 30;
    float moveSpeedWBall = 0.f;  // computed before the first frame and by SetSpeed
    bool canMove = true;         // false freezes running (goal pause, cool-down, knock-down)
    bool stayStill = false;      // true freezes running (end of match)
    bool activeInaccuracy = false;
    bool grababble = true;       // whether the sensor may take the ball in this physics step
    bool hasBall = false;        // this footballer holds the ball
    float hor = 0.f, ver = 0.f;  // stick input, −1 … 1
    engine::Vec3 accurateVelocity{0.f};  // position change per frame ÷ frame time

    void Start() override;
    void Update() override;

    void ResetJoystickInput() { hor = ver = 0.f; }
    void SetSpeed(float s);
    [[nodiscard]] float GetSpeed() const { return moveSpeed; }
    void SetCanMove(bool v) { canMove = v; }
    void SetStayStill(bool v) { stayStill = v; }
    void SetActiveInaccuracy(bool v) { activeInaccuracy = v; }
    [[nodiscard]] engine::Transform* HeadAnchor() const { return headAnchor.get(); }
    [[nodiscard]] engine::Transform* FaceAnchor() const { return faceAnchor.get(); }
    [[nodiscard]] engine::Transform* FacePaintAnchor() const { return facePaintAnchor.get(); }
    [[nodiscard]] engine::Transform* BeardAnchor() const { return beardAnchor.get(); }

    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

private:
    engine::Ref<BallController> ball;
    engine::Ref<GameManager> gameManager;
    bool lastHasBall = false;
    bool hasLastPosition = false;
    engine::Vec3 lastPosition{0.f};
};

}  // namespace game
