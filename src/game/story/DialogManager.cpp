/*
 * Plays a dialog as a loop between a routine and the message panel: ShowMessageAfterDelay waits
 * and opens the panel, whose callback calls NextMessage, which starts the routine for the next
 * index. After the last message OnDialogEnd hands over the rewards, and CloseDialog restores the
 * scene. SetDialog must come before PlayDialog, and isPlaying guards the steps that callbacks can
 * reach late.
 */
#include "game/story/DialogManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animations/AutoAnim.h"
#include "game/services/Brunzinotifications.h"
#include "game/story/RewardManager.h"

namespace game {

// Copies the dialog's lists, so the definition need not outlive this call. Playing starts with
// PlayDialog.
void DialogManager::SetDialog(const DialogScriptable& dialog, engine::GameObject* props) {
    index = 0;
    sceneSet = props;
    messages = dialog.messages;
    delays = dialog.delayPerMessage;
    rewards = dialog.rewards;
    for (auto& o : disableBeforePlaying)
        if (o) o->SetActive(false);
    if (sceneSet) sceneSet->SetActive(true);
}

void DialogManager::PlayDialog() {
    // Set before the routine starts, because NextMessage does nothing while it is false.
    isPlaying = true;
    if (sceneSet)
        for (AutoAnim* a : sceneSet->GetComponentsInChildren<AutoAnim>()) a->Animate();
    StopRoutine(*messageRoutine);
    messageRoutine = StartRoutine(ShowMessageAfterDelay());
}

bool DialogManager::PlayDialog(std::string_view dialogId) {
    const DialogScriptable* dialog = DialogCatalogue::Shared().Find(dialogId);
    if (dialog == nullptr) {
        engine::Log::Error("Dialogs: no dialog '", dialogId, "' in ", DialogCatalogue::kFile, "; not played");
        return false;
    }
    engine::GameObject* props = FindBackdrop(dialog->backdrop);
    if (props == nullptr)
        engine::Log::Info("Dialogs: '", dialogId, "' plays without its backdrop '", dialog->backdrop, "'");
    SetDialog(*dialog, props);
    PlayDialog();
    return true;
}

engine::Routine DialogManager::ShowMessageAfterDelay() {
    // A dialog written with fewer delays than messages shows the rest at once.
    const float delay = index >= 0 && std::size_t(index) < delays.size() ? delays[std::size_t(index)] : 0.f;
    if (delay > 0.f) co_await engine::WaitSeconds{delay};
    const std::string text =
        index >= 0 && std::size_t(index) < messages.size() ? messages[std::size_t(index)] : std::string();
    if (!notifications) {
        engine::Log::Error("Dialogs: no message panel; message ", index, " skipped");
        // Without a panel there is no callback to move on, so the routine does it itself and the
        // dialog still reaches its rewards and its close.
        NextMessage();
        co_return;
    }
    notifications->OpenNotificationAndThen({text}, [self = engine::Ref<DialogManager>(this)] {
        if (self) self->NextMessage();
    });
}

void DialogManager::NextMessage() {
    // A panel callback may arrive after CloseDialog; it must not start another message.
    if (!isPlaying) return;
    index += 1;
    if (index >= int(messages.size())) {
        OnDialogEnd();
        return;
    }
    messageRoutine = StartRoutine(ShowMessageAfterDelay());
}

// Each way out ends in CloseDialog. While the reward screen is open the dialog still counts as
// playing.
void DialogManager::OnDialogEnd() {
    if (rewards.empty()) {
        CloseDialog();
        return;
    }
    if (!rewardManager) {
        engine::Log::Error("Dialogs: no reward screen; the dialog's ", rewards.size(),
                           " rewards are not given");
        CloseDialog();
        return;
    }
    rewardManager->GiveRewards(rewards, [self = engine::Ref<DialogManager>(this)] {
        if (self) self->CloseDialog();
    });
}

void DialogManager::CloseDialog() {
    // Makes a second call harmless, so goToMain and onClosed run once per dialog.
    if (!isPlaying) return;
    isPlaying = false;
    StopRoutine(*messageRoutine);
    for (auto& o : disableBeforePlaying)
        if (o) o->SetActive(true);
    if (sceneSet) sceneSet->SetActive(false);
    if (goToMain) goToMain();
    // Taken out and cleared before the call, so the callback can start another dialog and set a
    // new onClosed without losing it.
    std::function<void()> after = std::move(onClosed);
    onClosed = nullptr;
    if (after) after();
}

engine::GameObject* DialogManager::FindBackdrop(std::string_view name) const {
    for (const auto& b : backdrops)
        if (b && b->name == name) return b.get();
    return nullptr;
}

}  // namespace game
