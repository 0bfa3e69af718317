#pragma once
// The main camera's follow: one target (or the centre of several) inside fixed bounds, at a fixed
// height, leaning along x towards the goal under attack by whoever has the ball; a scripted preview
// flight suspends the follow while it runs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class BallController;

class CameraMovement : public engine::Component {
    MM_COMPONENT(CameraMovement)
public:
    engine::Ref<engine::Transform> target;
    bool multitarget = false;
    std::vector<engine::Ref<engine::Transform>> targets;
    engine::Vec3 multitargetOffset{0.f, 15.9f, -10.f};
    float minZoom = 50.f, maxZoom = 120.f;  // field of view, degrees
    float zoomLimiter = 50.f;               // spread along x that gives maxZoom
    float zoomSpeed = 5.f;
    engine::Ref<BallController> ball;
    float smoothTime = 0.12f;  // seconds
    engine::Vec3 velocity{0.f};
    engine::Vec3 offset{0.f, 15.f, -10.f};  // x and z used
    float desiredYPos = 15.9f;
    float ballPossesionXOffset = 3.f;
    engine::Vec3 posOffset{0.f};
    bool previewMode = false;
    engine::Vec3 startPreviewPos{0.f}, endPreviewPos{0.f};
    float previewDuration = 2.f;     // seconds of game time
    float startPreviewDelay = 0.5f;  // seconds of game time
    float leftBoundary = -18.f, rightBoundary = 18.f;
    float topBoundary = -4.f, bottomBoundary = -16.f;  // z range; top is the larger
    std::string curScene;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate | kFixedUpdate; }

    /// Follows one target; multi-target off.
    void SetTarget(engine::Transform* t);
    /// Follows the centre of these targets; multi-target on.
    void SetMultiTarget(std::vector<engine::Ref<engine::Transform>> list);
    /// Flies to startPreviewPos, then to endPreviewPos, then follows again.
    void PreviewMode();
    [[nodiscard]] float GetTotalPreviewDuration() const { return startPreviewDelay + previewDuration; }

    /// Where the single-target follow heads this step (bounds applied).
    [[nodiscard]] engine::Vec3 GoalPosition() const;
    /// One step of critically damped smoothing; never passes the goal (velocity then zero).
    static engine::Vec3 Smooth(const engine::Vec3& current, const engine::Vec3& goal, engine::Vec3& velocity,
                               float smoothTime, float step);

private:
    void UpdateLean();
    void FollowMany(float step);
    engine::Routine PreviewFlight();
};

}  // namespace game
