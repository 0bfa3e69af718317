/*
 * Writes a title and a message into a panel's labels and shows or hides it, skipping a reference
 * that is unset.
 */
#include "game/services/NotificationManager.h"

namespace game {

void NotificationManager::SendNotification(std::string_view title, std::string_view message) {
    if (titleTxt) titleTxt->text = std::string(title);
    if (bodyText) bodyText->text = std::string(message);
    if (notificationUI) notificationUI->SetActive(true);
}

void NotificationManager::Dismiss() {
    if (notificationUI) notificationUI->SetActive(false);
}

}  // namespace game
