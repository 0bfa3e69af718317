/*
 * Keeps every scheduled notification in one list and derives its status from the clock on each
 * query, so no timer or update step is needed. Cancelling and clearing only set flags; entries
 * stay for inspection.
 */
#include "platform/ScriptedNotificationService.h"

#include <algorithm>

namespace platform {

ScriptedNotificationService::ScriptedNotificationService(std::shared_ptr<DeviceClock> clock)
    : clock(clock ? std::move(clock) : DefaultDeviceClock()) {}

void ScriptedNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it =
        std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
}

int ScriptedNotificationService::Schedule(const LocalNotification& notification, std::string_view channelId) {
    const bool known =
        std::any_of(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channelId; });
    if (!known) return 0;
    // Identifiers start at 1, leaving 0 to mean that nothing was scheduled.
    entries.push_back({nextId, std::string(channelId), notification, false, false});
    return nextId++;
}

// A fire time equal to now counts as fired, so one already past is shown at once. Cancel relies on
// this to leave shown notifications alone.
bool ScriptedNotificationService::HasFired(const Entry& e) const {
    return !e.cancelled && clock->Now() >= e.notification.fireTime;
}

bool ScriptedNotificationService::IsScheduled(int id) const {
    for (const Entry& e : entries)
        if (e.id == id) return !e.cancelled && !HasFired(e);
    return false;
}

void ScriptedNotificationService::Cancel(int id) {
    for (Entry& e : entries)
        if (e.id == id && !HasFired(e)) e.cancelled = true;
}

void ScriptedNotificationService::CancelAllDisplayed() {
    ++clearCalls;
    for (Entry& e : entries)
        if (HasFired(e)) e.cleared = true;
}

// The pointers lead into entries and may dangle after the next Schedule, which can reallocate it.
std::vector<const ScriptedNotificationService::Entry*> ScriptedNotificationService::Displayed() const {
    std::vector<const Entry*> shown;
    for (const Entry& e : entries)
        if (HasFired(e) && !e.cleared) shown.push_back(&e);
    return shown;
}

}  // namespace platform
