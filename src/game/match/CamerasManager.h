#pragma once
// The match's camera switcher: freezes play for the introduction, then starts it with a whistle.
// FIXME: filled by the camera code (close-up moves, score preview flight); for now the introduction is
// its two close-up waits on real time, and the cameras are objects switched on and off.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class InGameUIManager;

class CamerasManager : public engine::Component {
    MM_COMPONENT(CamerasManager)
public:
    engine::Ref<engine::GameObject> playerCamera, rivalCamera, mainCamera, postCamera, scorerCam;
    float delay = 2.f;  // seconds of real time each close-up is shown
    bool playerActive = true, rivalActive = true;
    bool prematchAnimation = false;  // play has been started
    bool previewStart = false;       // show the score preview before kick-off
    bool animateStart = true;
    bool previewed = false;
    float previewTime = 2.f;
    float forwardOffset = 5.f;
    engine::Vec3 scorerCamOffset{0.f, 3.f, 0.f};

    void Start() override;

    void OpenScorerCam(engine::Transform& target);
    void OpenMainCam();
    void SetPostMatch();
    void SetMainCamera(bool active) { Show(mainCamera, active); }
    void SetPostCamera(bool active) { Show(postCamera, active); }
    void SetGolCamera(bool active) { Show(scorerCam, active); }
    void SetPreviewStart(bool v) { previewStart = v; }
    void DirectStart();
    void StartMatch();

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    static void Show(const engine::Ref<engine::GameObject>& o, bool v);
    engine::Routine Introduction();
    engine::Routine ScorePreview();
    engine::Ref<InGameUIManager> inGameUIManager;
};

}  // namespace game
