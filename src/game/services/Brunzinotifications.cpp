/*
 * Drives one shared message panel through two kinds of opening. A series stores its messages, and
 * each OK press advances an index until the list runs out, when the panel closes and the stored
 * action runs. A single message puts a listener on the OK button that just closes the panel.
 */
#include "game/services/Brunzinotifications.h"

#include "engine/core/Log.h"
#include "engine/ui/Modal.h"

namespace game {

void Brunzinotifications::SetText(const std::string& text) {
    if (messageTxt) messageTxt->text = text;
}

void Brunzinotifications::SetPanel(bool isShown) {
    if (!ui) return;
    // The panel takes the input while it shows; Back does what OK does.
    if (isShown && !ui->GetComponent<engine::Modal>()) ui->AddComponent<engine::Modal>();
    // Added with its listener only when the handler is missing, so reopening the panel does not
    // stack a second Back listener.
    if (isShown && !ui->GetComponent<engine::BackHandler>())
        ui->AddComponent<engine::BackHandler>().onBack.AddListener(
            [self = engine::Ref<Brunzinotifications>(this)] {
                // Goes through the button, so Back follows whichever listener the current opening
                // installed.
                if (self && self->okBtn) self->okBtn->Click();
            });
    ui->SetActive(isShown);
}

void Brunzinotifications::ShowSeries(const std::vector<std::string>& messages) {
    currentMsg = 0;
    msgs = messages;
    if (okBtn) {
        okBtn->onClick.RemoveAllListeners();
        okBtn->onClick.AddListener([self = engine::Ref<Brunzinotifications>(this)] {
            if (self) self->OkButton();
        });
    }
    if (msgs.empty()) {
        // Nothing to show: the series is over at once.
        engine::Log::Error("message panel: an empty series was opened");
        SetPanel(false);
        return;
    }
    SetText(msgs[0]);
    SetPanel(true);
}

void Brunzinotifications::OpenNotification(const std::vector<std::string>& messages) {
    ShowSeries(messages);
    if (msgs.empty()) ExecutePostAction();
}

void Brunzinotifications::OpenNotificationAndThen(const std::vector<std::string>& messages,
                                                  std::function<void()> action) {
    ShowSeries(messages);
    postAction = std::move(action);
    // ShowSeries has already closed the panel for an empty list, and no OK will follow, so the
    // action runs here.
    if (msgs.empty()) ExecutePostAction();
}

void Brunzinotifications::OpenNotification(const std::string& message) {
    SetText(message);
    SetPanel(true);
    if (okBtn) {
        okBtn->onClick.RemoveAllListeners();
        okBtn->onClick.AddListener([self = engine::Ref<Brunzinotifications>(this)] {
            if (self) self->SetPanel(false);
        });
    }
}

void Brunzinotifications::OkButton() {
    currentMsg += 1;
    // With three messages, the first two presses show msgs[1] and msgs[2]; the third makes the
    // index 3 and closes.
    if (currentMsg >= 0 && currentMsg < int(msgs.size())) {
        SetText(msgs[size_t(currentMsg)]);
        return;
    }
    // Closed before the action runs; closing afterwards would hide a panel the action had just
    // opened.
    SetPanel(false);
    currentMsg = 0;
    ExecutePostAction();
}

void Brunzinotifications::ExecutePostAction() {
    if (!postAction) return;
    // Cleared before it runs: the action may open a new series with an action of its own.
    auto action = std::move(postAction);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    postAction = nullptr;
    action();
}

}  // namespace game
