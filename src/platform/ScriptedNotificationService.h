#pragma once
// A local-notification service that keeps its schedule in memory and reads the time from a clock: a
// notification is scheduled until the clock passes its fire time, then counts as shown until
// CancelAllDisplayed. Tests and headless runs look at what was asked of it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LocalNotificationService.h"

namespace platform {

class ScriptedNotificationService final : public LocalNotificationService {
public:
    struct Entry {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
        bool cancelled = false;
        bool cleared = false;  // removed from the shade by CancelAllDisplayed
    };

    /// The default clock when null.
    explicit ScriptedNotificationService(std::shared_ptr<DeviceClock> clock = nullptr);

    void RegisterChannel(const NotificationChannel& channel) override;
    [[nodiscard]] int Schedule(const LocalNotification& notification, std::string_view channelId) override;
    [[nodiscard]] bool IsScheduled(int id) const override;
    void Cancel(int id) override;
    void CancelAllDisplayed() override;

    /// Every notification ever scheduled, in order.
    [[nodiscard]] const std::vector<Entry>& Scheduled() const { return entries; }
    /// Shown (fire time passed, not cancelled) and not cleared yet.
    [[nodiscard]] std::vector<const Entry*> Displayed() const;
    [[nodiscard]] const std::vector<NotificationChannel>& Channels() const { return channels; }
    [[nodiscard]] int CancelAllDisplayedCalls() const { return clearCalls; }

private:
    [[nodiscard]] bool HasFired(const Entry& e) const;
    std::shared_ptr<DeviceClock> clock;
    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;
    int nextId = 1;
    int clearCalls = 0;
};

}  // namespace platform
