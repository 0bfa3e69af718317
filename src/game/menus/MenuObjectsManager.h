#pragma once
// Places the menu footballer and the menu camera for the main menu and for the story map; on the way
// to the story map the footballer walks there.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace game {

class MenuObjectsManager : public engine::Component {
    MM_COMPONENT(MenuObjectsManager)
public:
    engine::Vec3 mainCamPos{0.f, 1.6f, 0.f};   // only its height is used
    engine::Vec3 storyCamPos{0.f, 0.9f, 0.f};  // only its height is used
    engine::Ref<engine::Transform> mainCamera;
    engine::Vec3 mainPlayerPos{1.5f, -1.77f, -0.4f};
    engine::Vec3 mainPlayerRot{0.f, -203.f, 0.f};  // Euler degrees; only the yaw is used
    engine::Vec3 storyPlayerPos{6.64f, -1.77f, -0.4f};
    engine::Vec3 storyPlayerRot{0.f, -145.f, 0.f};
    engine::Ref<engine::Transform> player;
    float playerMoveDuration = 2.f;   // seconds of the walk
    float playerRotDuration = 0.25f;  // seconds of the turn at its end

    void SetMainObjects();
    void SetStoryObjects();
    /// Shows or hides the menu footballer.
    void SetPlayer(bool status);
    /// At mainPlayerPos, turned to its yaw (the other two angles kept); a walk under way stops.
    void MovePlayerToMainPosAndRot();
    /// From the main place, the walk: turn to yaw 90, run along x to storyPlayerPos, then turn to its yaw.
    void MovePlayerToStoryPosAndRot();
    /// The camera's height from mainCamPos (the glide keeps it).
    void MoveCameraToMainPos() { MoveCameraToHeight(mainCamPos.y); }
    void MoveCameraToStoryPos() { MoveCameraToHeight(storyCamPos.y); }

    /// Whether the walk to the story place is under way.
    [[nodiscard]] bool IsWalking() const {
        return walk.IsActive() || turn.IsActive() || endOfWalk.IsActive();
    }
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    void MoveCameraToHeight(float y);
    void SetRunning(bool running);
    void TurnTo(float yaw);
    void StopWalking();
    engine::TweenHandle walk, turn, endOfWalk;
};

}  // namespace game
