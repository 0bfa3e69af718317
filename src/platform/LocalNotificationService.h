#pragma once
// The device's local notifications: reminders scheduled for a moment, shown by the system even when
// the game is not running.
//
// Contract, the same for every implementation (desktop, phone SDKs, the test double):
// - Called on the main thread only; no call blocks on the outside world (a slow or missing desktop
//   service delays the reminder, never the frame).
// - Nothing throws. A service that cannot deliver says so once in the log and answers 0 to Schedule.
// - Identifiers are > 0 and never reused within a run; they do not survive a restart.
#include <memory>
#include <string>
#include <string_view>

#include "platform/DeviceClock.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the service's default importance
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;  // resources of the application package
    std::string largeIcon;
    TimePoint fireTime;  // no repetition
};

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    /// Registers (or updates) a channel; notifications are scheduled on one by its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules the notification; its identifier, or 0 when nothing was scheduled (unknown channel,
    /// no way to deliver). A fire time already past shows it at once.
    [[nodiscard]] virtual int Schedule(const LocalNotification& notification, std::string_view channelId) = 0;
    /// Scheduled and not yet shown nor cancelled.
    [[nodiscard]] virtual bool IsScheduled(int id) const = 0;
    /// Withdraws a scheduled notification; an unknown or already shown id does nothing.
    virtual void Cancel(int id) = 0;
    /// Removes every notification already shown; scheduled ones stay scheduled.
    virtual void CancelAllDisplayed() = 0;
};

}  // namespace platform
