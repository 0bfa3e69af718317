#pragma once
// The dialog player on "Manager" of "Main": a dialog's messages one after another in the message panel
// over its staged backdrop, each after its own delay (game time), then its rewards on the reward
// screen, then back to the main menu. The season map's awarding dialogs use it.
//
//   dialogs.PlayDialog("seasonCompleted1");          // by id from assets/dialogs.json
//   dialogs.SetDialog(def, backdrop); dialogs.PlayDialog();  // any definition, any backdrop object
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/animations/NotCopied.h"
#include "game/story/DialogCatalogue.h"
#include "game/story/Reward.h"

namespace game {

class Brunzinotifications;
class RewardManager;

class DialogManager final : public engine::Component {
    MM_COMPONENT(DialogManager)
public:
    std::vector<engine::Ref<engine::GameObject>> disableBeforePlaying;  // hidden while a dialog plays
    engine::Ref<Brunzinotifications> notifications;                     // the message panel
    engine::Ref<RewardManager> rewardManager;
    /// The navigation's GoToMain (the menus sit above the story, so it is handed in as a call).
    std::function<void()> goToMain;
    /// The staged sets by name (DialogBackdrops); a dialog's `backdrop` picks one.
    std::vector<engine::Ref<engine::GameObject>> backdrops;

    engine::Ref<engine::GameObject> sceneSet;  // the backdrop of the current dialog
    std::vector<std::string> messages;
    std::vector<float> delays;
    std::vector<Reward> rewards;
    int index = 0;  // current message, from 0
    /// Runs once after the dialog closed (set by the caller before PlayDialog; cleared when it runs).
    std::function<void()> onClosed;

    /// Loads a dialog and its backdrop (props may be null: no backdrop).
    void SetDialog(const DialogScriptable& dialog, engine::GameObject* props);
    /// Starts the loaded dialog.
    void PlayDialog();
    /// The dialog of that id of the shared catalogue over its backdrop; false (logged, nothing done)
    /// when no dialog has that id.
    bool PlayDialog(std::string_view dialogId);
    void NextMessage();
    void OnDialogEnd();
    void CloseDialog();

    /// From PlayDialog until CloseDialog.
    [[nodiscard]] bool IsPlaying() const { return isPlaying; }
    /// The backdrop object of that name among backdrops, or null.
    [[nodiscard]] engine::GameObject* FindBackdrop(std::string_view name) const;

    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    engine::Routine ShowMessageAfterDelay();
    NotCopied<engine::RoutineHandle> messageRoutine;
    bool isPlaying = false;
};

}  // namespace game
