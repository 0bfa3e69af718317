#include "game/match/CamerasManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/InGameUIManager.h"
#include "game/menus/SoundManager.h"

namespace game {

void CamerasManager::Show(const engine::Ref<engine::GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}

void CamerasManager::Start() {
    inGameUIManager = gameObject().GetComponent<InGameUIManager>();
    engine::Time::SetTimeScale(0.f);
    if (inGameUIManager) inGameUIManager->SetMatchPanel(false);
    if (animateStart) StartRoutine(Introduction());
}

engine::Routine CamerasManager::Introduction() {
    if (rivalActive) {
        Show(rivalCamera, true);
        co_await engine::WaitRealSeconds{delay};
        Show(rivalCamera, false);
        rivalActive = false;
    }
    if (playerActive) {
        Show(playerCamera, true);
        co_await engine::WaitRealSeconds{delay};
        Show(playerCamera, false);
        playerActive = false;
    }
    if (prematchAnimation || previewed) co_return;
    if (previewStart)
        co_await ScorePreview();
    else
        DirectStart();
}

engine::Routine CamerasManager::ScorePreview() {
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
