#pragma once
// The match's camera switcher (on "Manager"): runs the frozen introduction (rival close-up, player
// close-up, optional score preview) and starts play with a whistle; switches to the scorer camera
// during a goal pause and to the post camera at the end.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class InGameUIManager;

class CamerasManager : public engine::Component {
    MM_COMPONENT(CamerasManager)
public:
    /// The first two must be named "PlayerCamera" and "RivalCamera".
    engine::Ref<engine::GameObject> playerCamera, rivalCamera, mainCamera, postCamera, scorerCam;
    float delay = 2.f;                             // seconds of real time each close-up is shown
    bool playerActive = true, rivalActive = true;  // close-up still to be shown
    bool prematchAnimation = false;                // play has been started
    float distanceToMove = 2.f;                    // along z, from the close-up's start position
    float cameraTransition = 1.f;                  // fraction of the remaining move applied per frame
    engine::Vec3 initialRival{0.f}, initialPlayer{0.f};
    engine::Ref<InGameUIManager> inGameUIManager;
    bool previewStart = false;  // show the score preview before kick-off
    bool animateStart = true;
    bool previewed = false;
    float previewTime = 2.f;    // seconds of real time
    float forwardOffset = 5.f;  // in front of the scorer
    engine::Vec3 scorerCamOffset{0.f, 3.f, 0.f};

    void Start() override;
    void Update() override;
    [[nodiscard]] uint32_t Hooks() const override { return kUpdate; }

    /// Frames target from forwardOffset in front of it (plus scorerCamOffset) and shows that camera.
    void OpenScorerCam(engine::Transform& target);
    void OpenMainCam();
    void SetPostMatch();
    void SetMainCamera(bool active) { Show(mainCamera, active); }
    void SetPostCamera(bool active) { Show(postCamera, active); }
    void SetGolCamera(bool active) { Show(scorerCam, active); }
    void SetPreviewStart(bool value) { previewStart = value; }
    void DirectStart();
    /// Unfreezes the game (time scale 1) with a whistle.
    void StartMatch();

private:
    static void Show(const engine::Ref<engine::GameObject>& o, bool v);
    [[nodiscard]] engine::GameObject* CurrentCloseUp() const;
    void MoveCloseUp(engine::GameObject& cam);
    engine::Routine CloseUp(engine::Ref<engine::GameObject> cam);
    engine::Routine ScorePreview();

    engine::Ref<engine::GameObject> runningCloseUp;  // the close-up whose timer runs
};

}  // namespace game
