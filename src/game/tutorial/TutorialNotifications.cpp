/*
 * Drives the message panel through its OK button. Opening a series stores it, stops game time and
 * hooks OkButton to the button; each press steps through msgs until the last one, where the panel
 * closes, time runs again and the TutorialManager gets the stored reason. The single-message
 * overload shares the panel and msgs but leaves time and the manager alone.
 */
#include "game/tutorial/TutorialNotifications.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void TutorialNotifications::Show(bool isShown) const {
    if (engine::GameObject* panel = ui.get()) panel->SetActive(isShown);
}

void TutorialNotifications::SetMessage(const std::string& text) const {
    if (engine::Text* t = messageTxt.get()) t->text = text;
}

bool TutorialNotifications::IsOpen() const { return ui && ui->activeSelf(); }

void TutorialNotifications::OpenNotification(const std::vector<std::string>& messages,
                                             const std::string& reason) {
    currentMsg = 0;
    msgs = messages;
    notificationReason = reason;
    engine::Time::SetTimeScale(0.f);
    SetMessage(msgs.empty() ? std::string() : msgs.front());
    Show(true);
    if (engine::Button* ok = okBtn.get()) {
        // A handler left from an earlier opening would run as well, and one press would then
        // advance twice.
        ok->onClick.RemoveAllListeners();
        engine::Ref<TutorialNotifications> self = this;
        ok->onClick.AddListener([self] {
            if (self) self->OkButton();
        });
    }
    // Nothing to read: the step goes on rather than waiting on an empty panel.
    if (msgs.empty()) OkButton();
}

void TutorialNotifications::OpenNotification(const std::string& message) {
    msgs = {message};
    currentMsg = 0;
    SetMessage(message);
    Show(true);
    if (engine::Button* ok = okBtn.get()) {
        ok->onClick.RemoveAllListeners();
        engine::Ref<TutorialNotifications> self = this;
        ok->onClick.AddListener([self] {
            if (self) self->Show(false);
        });
    }
}

// With three messages, two presses move currentMsg from 0 to 2; the third finds 2 + 1 < 3 false
// and closes.
void TutorialNotifications::OkButton() {
    if (currentMsg + 1 < int(msgs.size())) {
        ++currentMsg;
        SetMessage(msgs[std::size_t(currentMsg)]);
        return;
    }
    Show(false);
    currentMsg = 0;
    engine::Time::SetTimeScale(1.f);
    // Told last, so a series opened from within this call keeps its own panel and pause.
    if (auto* manager = gameObject().GetComponent<TutorialManager>())
        manager->NotificationClosed(notificationReason);
}

}  // namespace game
