/*
 * Runs the introduction as a small state machine while time scale is 0, then hands over to play.
 * Update picks the close-up still due, rival first, moves its camera and starts one timer routine
 * for it. When that routine retires the last close-up, it goes on to the score preview or straight
 * to StartMatch. All waits use real time, since game time stands still until StartMatch.
 */
#include "game/match/CamerasManager.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/match/InGameUIManager.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Vec3;

void CamerasManager::Show(const engine::Ref<engine::GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}

void CamerasManager::Start() {
    if (!inGameUIManager) inGameUIManager = gameObject().GetComponent<InGameUIManager>();
    // The start positions are taken before any close-up moves, because MoveCloseUp measures its
    // goal from them.
    if (rivalCamera) initialRival = rivalCamera->transform().position();
    if (playerCamera) initialPlayer = playerCamera->transform().position();
    engine::Time::SetTimeScale(0.f);
    if (inGameUIManager) inGameUIManager->SetMatchPanel(false);
}

engine::GameObject* CamerasManager::CurrentCloseUp() const {
    if (rivalActive) return rivalCamera.get();
    if (playerActive) return playerCamera.get();
    return nullptr;
}

void CamerasManager::Update() {
    // With animateStart off, the freeze set in Start lasts until DirectStart or StartMatch is
    // called.
    if (!animateStart) return;
    // a close-up camera missing from the scene must not keep play frozen
    if (rivalActive && !rivalCamera) rivalActive = false;
    if (!rivalActive && playerActive && !playerCamera) playerActive = false;
    engine::GameObject* cam = CurrentCloseUp();
    if (!cam) {
        // Reached without a finished timer when the close-up cameras are missing; the three flags
        // keep this from starting play again after CloseUp has done so.
        if (!runningCloseUp && !prematchAnimation && !previewed) {
            if (previewStart)
                StartRoutine(ScorePreview());
            else
                DirectStart();
        }
        return;
    }
    MoveCloseUp(*cam);
    // Update runs each frame, so remembering the camera gives each close-up a single timer.
    if (runningCloseUp.get() != cam) {
        runningCloseUp = cam;
        StartRoutine(CloseUp(cam));
    }
}

void CamerasManager::MoveCloseUp(engine::GameObject& cam) {
    const Vec3 start = cam.name == "RivalCamera" ? initialRival : initialPlayer;
    const Vec3 goal = start + Vec3(0.f, 0.f, distanceToMove);
    engine::Transform& t = cam.transform();
    // Moves by a fraction per frame, not by time, so it works while frozen. A fraction of 1
    // arrives at once; 0.1 over 2 units moves 0.2, then 0.18.
    t.SetPosition(t.position() + (goal - t.position()) * engine::math::Clamp01(cameraTransition));
}

engine::Routine CamerasManager::CloseUp(engine::Ref<engine::GameObject> cam) {
    co_await engine::WaitRealSeconds{delay};
    // The camera may have been destroyed during the wait, hence the second check.
    if (cam) {
        cam->SetActive(false);
        if (cam->name == "RivalCamera") rivalActive = false;
        if (cam->name == "PlayerCamera") playerActive = false;
    }
    // Cleared only if it still refers to this camera, so a newer close-up's timer is not
    // forgotten.
    if (runningCloseUp == cam.get()) runningCloseUp = nullptr;
    if (!rivalActive && !playerActive && !prematchAnimation && !previewed) {
        if (previewStart)
            co_await ScorePreview();
        else
            DirectStart();
    }
}

engine::Routine CamerasManager::ScorePreview() {
    // Set before the wait, because Update finds no close-up left during it and would otherwise
    // start the match early.
    previewed = true;
    Show(mainCamera, true);
    if (inGameUIManager) inGameUIManager->SetPreviewPanel(true);
    co_await engine::WaitRealSeconds{previewTime};
    StartMatch();
}

void CamerasManager::DirectStart() {
    Show(mainCamera, true);
    if (inGameUIManager) inGameUIManager->SetPreviewPanel(true);
    StartMatch();
}

void CamerasManager::StartMatch() {
    if (inGameUIManager) {
        inGameUIManager->SetPreviewPanel(false);
        inGameUIManager->SetMatchPanel(true);
    }
    prematchAnimation = true;
    engine::Time::SetTimeScale(1.f);
    if (auto* s = SoundManager::sharedInstance.get()) s->PlayOneWhistle();
}

void CamerasManager::OpenScorerCam(engine::Transform& target) {
    if (scorerCam) {
        engine::Transform& cam = scorerCam->transform();
        cam.SetPosition(target.position() + target.forward() * forwardOffset + scorerCamOffset);
        // Aiming comes after placing, since the direction depends on the camera's new position.
        cam.LookAt(target.position());
    }
    Show(mainCamera, false);
    Show(scorerCam, true);
}

void CamerasManager::OpenMainCam() {
    Show(scorerCam, false);
    Show(mainCamera, true);
}

void CamerasManager::SetPostMatch() {
    Show(postCamera, true);
    Show(mainCamera, false);
}

}  // namespace game
