/*
 * Puts the footballer and the camera in place for the main menu or the story map. The camera's
 * height changes at once, while the footballer's walk is a chain of tweens and a delayed call held
 * in three handles. Each placement cancels that chain first.
 */
#include "game/menus/MenuObjectsManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/menus/MainSceneCameraController.h"

namespace game {

void MenuObjectsManager::SetMainObjects() {
    MovePlayerToMainPosAndRot();
    MoveCameraToMainPos();
}

void MenuObjectsManager::SetStoryObjects() {
    MovePlayerToStoryPosAndRot();
    MoveCameraToStoryPos();
}

void MenuObjectsManager::SetPlayer(bool status) {
    if (player) player->gameObject().SetActive(status);
}

void MenuObjectsManager::SetRunning(bool running) {
    if (!player) return;
    if (auto* animator = player->gameObject().GetComponentInChildren<engine::Animator>(true))
        animator->SetBool("running", running);
}

// Needs player to be set; the callers check it.
void MenuObjectsManager::TurnTo(float yaw) {
    const engine::Vec3 e = player->eulerAngles();
    player->SetEulerAngles({e.x, yaw, e.z});
}

void MenuObjectsManager::StopWalking() {
    walk.Cancel();
    turn.Cancel();
    endOfWalk.Cancel();
}

void MenuObjectsManager::MovePlayerToMainPosAndRot() {
    if (!player) return;
    // A walk still under way would overwrite the position set below.
    StopWalking();
    SetRunning(false);
    player->SetPosition(mainPlayerPos);
    TurnTo(mainPlayerRot.y);
}

void MenuObjectsManager::MovePlayerToStoryPosAndRot() {
    if (!player) return;
    // Cancels an earlier walk and sets the starting point, so each walk runs the full way, by
    // default from x 1.5 to 6.64 in 2 s.
    MovePlayerToMainPosAndRot();
    TurnTo(90.f);
    SetRunning(true);
    walk = engine::Tween::MoveLocalX(*player, storyPlayerPos.x, playerMoveDuration);
    // Timed to the walk's length, so the final turn starts as it ends. Cancelling this handle too
    // keeps a stopped walk from turning the footballer later.
    endOfWalk = engine::Tween::DelayedCall(*this, playerMoveDuration, [this] {
        if (!player) return;
        const engine::Vec3 e = player->eulerAngles();
        turn = engine::Tween::Rotate(*player, engine::Vec3(e.x, storyPlayerRot.y, e.z), playerRotDuration);
        SetRunning(false);
    });
}

void MenuObjectsManager::MoveCameraToHeight(float y) {
    if (!mainCamera) return;
    engine::Vec3 p = mainCamera->position();
    p.y = y;
    mainCamera->SetPosition(p);
    // The glide would pull the camera back to its old height within a few steps.
    if (auto* glide = mainCamera->gameObject().GetComponent<MainSceneCameraController>())
        glide->desiredPos.y = y;
}

}  // namespace game
