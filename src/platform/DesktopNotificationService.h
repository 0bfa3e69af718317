#pragma once
// Local notifications on the desktop: shown through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Where the user session runs a service manager
// with transient timers (systemd --user), a reminder is handed to a timer that shows it when due even
// after the game has closed; otherwise the game keeps the schedule and shows it when due while it runs.
// With neither a bus nor a timer it says so once in the log and schedules nothing.
//
// The bus is spoken to on a worker thread of the service's own, so no call waits on the desktop.
// Commands for the timer are argument vectors (never a shell line) built from the notification's texts.
#include <memory>
#include <string>

#include "platform/LocalNotificationService.h"

namespace platform {

class DesktopNotificationService final : public LocalNotificationService {
public:
    struct Options {
        std::string busAddress;       // empty: the user's session bus
        bool useTimerService = true;  // when the session offers one
        std::string appName = "Mano a Mano";
    };

    explicit DesktopNotificationService(std::shared_ptr<DeviceClock> clock = nullptr);
    DesktopNotificationService(std::shared_ptr<DeviceClock> clock, Options options);
    ~DesktopNotificationService() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    [[nodiscard]] int Schedule(const LocalNotification& notification, std::string_view channelId) override;
    [[nodiscard]] bool IsScheduled(int id) const override;
    void Cancel(int id) override;
    void CancelAllDisplayed() override;

    /// The session offers a timer service that shows reminders after the game has closed.
    [[nodiscard]] bool HasTimerService() const;
    /// Waits (at most timeoutSeconds) until the worker has nothing due left to do; for tests.
    bool Flush(double timeoutSeconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
