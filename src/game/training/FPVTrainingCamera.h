#pragma once
// The trainings' first-person view: FPVTrainingSetter switches the footballer to it (stick axes
// swapped, shots aimed by the camera); FPVTrainingCamera follows behind the ball along world x and
// turns with the footballer between maxRotLeft and maxRotRight degrees of yaw.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerController;

class FPVTrainingSetter : public engine::Component {
    MM_COMPONENT(FPVTrainingSetter)
public:
    engine::Ref<PlayerController> player;
    engine::Ref<engine::Transform> fpvCam;

    void Start() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class FPVTrainingCamera : public engine::Component {
    MM_COMPONENT(FPVTrainingCamera)
public:
    engine::Ref<engine::Transform> player, ball;
    float xRot = 10.f;        // pitch, degrees
    float farBack = 2.25f;    // metres behind the ball along world x
    float topOffset = 1.75f;  // metres above the ball
    float smoothTime = 0.12f;
    engine::Vec3 velocity{0.f};
    float forward = 90.f, maxRotRight = 140.f, maxRotLeft = 45.f;  // yaw, degrees

    /// The camera's yaw for a footballer's yaw (degrees, read in [0, 360)).
    [[nodiscard]] float YawFor(float footballerYaw) const;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }
};

}  // namespace game
