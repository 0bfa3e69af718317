/*
 * Moves the camera in FixedUpdate towards a clamped goal, taken either from one target or from the
 * centre of several, through one shared smoothing velocity. Update sets a sideways lean from
 * whoever holds the ball, and the single-target goal adds it before clamping. The preview flight
 * raises previewMode, which stops the follow until both of its legs have run.
 */
#include "game/match/CameraMovement.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/tween/Tween.h"
#include "game/match/BallController.h"
#include "game/names/Tags.h"

namespace game {

using engine::Vec3;

void CameraMovement::Awake() { curScene = gameObject().world().ActiveSceneName(); }

void CameraMovement::SetTarget(engine::Transform* t) {
    target = t;
    multitarget = false;
}

void CameraMovement::SetMultiTarget(std::vector<engine::Ref<engine::Transform>> list) {
    targets = std::move(list);
    multitarget = true;
}

void CameraMovement::Update() { UpdateLean(); }

void CameraMovement::UpdateLean() {
    std::string lower = curScene;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // In a scene whose name contains "tutorial", in any letter case, posOffset is left untouched,
    // so the lean keeps its present value.
    if (lower.find("tutorial") != std::string::npos) return;
    engine::Transform* holder = ball ? ball->AttachedObject() : nullptr;
    if (!holder) {
        posOffset = Vec3(0.f);
        return;
    }
    // The holder is a foot point, so the tag is read from its parent; a holder without a parent
    // leans to the rival's side.
    const engine::Transform* owner = holder->parent();
    const bool playerHasIt = owner && owner->gameObject().CompareTag(names::tags::player);
    posOffset = Vec3(playerHasIt ? ballPossesionXOffset : -ballPossesionXOffset, 0.f, 0.f);
}

Vec3 CameraMovement::GoalPosition() const {
    const Vec3 t = target ? target->position() : transform().position();
    // The lean is added before the clamp so it cannot push the view out of bounds: x 17 with a
    // lean of 3 gives 20, held at 18.
    return {engine::math::Clamp(t.x + offset.x + posOffset.x, leftBoundary, rightBoundary), desiredYPos,
            engine::math::Clamp(t.z + offset.z, bottomBoundary, topBoundary)};
}

Vec3 CameraMovement::Smooth(const Vec3& current, const Vec3& goal, Vec3& vel, float smooth, float step) {
    // The floor on smooth avoids a division by zero.
    const float omega = 2.f / std::max(smooth, 0.0001f);
    const float k = omega * step;
    // Approximates exp(-k) by a rational polynomial. With smooth 0.12 and step 0.02, k is 0.333
    // and e about 0.717, so from rest 10 units away the first step covers about 0.45.
    const float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    const Vec3 c = current - goal;
    const Vec3 t = (vel + omega * c) * step;
    vel = (vel - omega * t) * e;
    Vec3 next = goal + (c + t) * e;
    // A positive dot product means next lies beyond the goal as seen from current; snapping and
    // clearing the velocity prevents oscillation.
    if (glm::dot(goal - current, next - goal) > 0.f) {
        next = goal;
        vel = Vec3(0.f);
    }
    return next;
}

void CameraMovement::FixedUpdate() {
    if (previewMode) return;
    const float step = engine::Time::deltaTime();
    if (multitarget) {
        FollowMany(step);
        return;
    }
    if (!target) return;
    transform().SetPosition(Smooth(transform().position(), GoalPosition(), velocity, smoothTime, step));
}

void CameraMovement::FollowMany(float step) {
    std::vector<Vec3> points;
    for (const auto& t : targets)
        if (t) points.push_back(t->position());
    // Cleared references are skipped, and with fewer than two live targets the camera holds its
    // place and zoom.
    if (points.size() < 2) return;
    Vec3 lo = points[0], hi = points[0];
    for (const Vec3& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const Vec3 centre = (lo + hi) * 0.5f;
    const Vec3 goal{engine::math::Clamp(centre.x + multitargetOffset.x, leftBoundary, rightBoundary),
                    centre.y + multitargetOffset.y,
                    engine::math::Clamp(centre.z + multitargetOffset.z, bottomBoundary, topBoundary)};
    transform().SetPosition(Smooth(transform().position(), goal, velocity, smoothTime, step));
    if (auto* cam = gameObject().GetComponent<engine::Camera>()) {
        // Only the spread along x widens the view: with the defaults, 25 units give 50 + 70 * 0.5
        // = 85 degrees, and 50 or more give 120.
        const float wanted =
            minZoom + (maxZoom - minZoom) * engine::math::Clamp01((hi.x - lo.x) / zoomLimiter);
        cam->fieldOfView = engine::math::Lerp(cam->fieldOfView, wanted, zoomSpeed * step);
    }
}

void CameraMovement::PreviewMode() { StartRoutine(PreviewFlight()); }

engine::Routine CameraMovement::PreviewFlight() {
    previewMode = true;
    engine::Tween::Move(transform(), startPreviewPos, startPreviewDelay).SetEase(engine::Ease::inOutQuart);
    // The tween is not awaited itself; a wait of equal length keeps the second move from starting
    // before the first should be done.
    co_await engine::WaitSeconds{startPreviewDelay};
    engine::Tween::Move(transform(), endPreviewPos, previewDuration);
    co_await engine::WaitSeconds{previewDuration};
    previewMode = false;
}

}  // namespace game
