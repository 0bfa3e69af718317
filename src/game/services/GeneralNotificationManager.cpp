/*
 * Passes the game's reminder requests to a local-notification service obtained from a replaceable
 * factory. The front component finds the platform components on its own object and forwards to the
 * Android one when it is there. That one fetches its service on first need, registers the channel
 * at start, and remembers the id of its last reminder to decide whether a new one may be
 * scheduled.
 */
#include "game/services/GeneralNotificationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// A function-local static is built on first use, so the factory can be set at any point of
// start-up, whatever the order of static initialisation.
AndroidNotificationManager::ServiceFactory& NotificationServiceFactory() {
    static AndroidNotificationManager::ServiceFactory factory;
    return factory;
}
}  // namespace

const platform::NotificationChannel& ReminderChannel() {
    static const platform::NotificationChannel channel{
        "push_id", "Regular channel", "Channel for push notifications", 3, false, false, false, false};
    return channel;
}

// Affects managers that have no service yet; one that already holds a service keeps it.
void AndroidNotificationManager::SetServiceFactory(ServiceFactory factory) {
    NotificationServiceFactory() = std::move(factory);
}

platform::LocalNotificationService* AndroidNotificationManager::Service() {
    // A factory that returns null is asked again on the next call, while the log line below is
    // written once per component.
    if (!service && NotificationServiceFactory()) service = NotificationServiceFactory()();
    if (!service && !missingLogged) {
        missingLogged = true;
        engine::Log::Info("notifications: no local-notification service, reminders are not scheduled");
    }
    return service.get();
}

void AndroidNotificationManager::Awake() { (void)Service(); }

void AndroidNotificationManager::Start() {
    if (auto* s = Service()) s->CancelAllDisplayed();
    CreateNotificationChannel();
}

void AndroidNotificationManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (auto* s = Service()) s->CancelAllDisplayed();
}

void AndroidNotificationManager::CreateNotificationChannel() {
    if (auto* s = Service()) s->RegisterChannel(ReminderChannel());
}

platform::LocalNotification AndroidNotificationManager::CreateAndroidNotification(
    std::string_view title, std::string_view description, platform::TimePoint date) {
    return {std::string(title), std::string(description), "icon_small", "icon_large", date};
}

// Looks at the service as it stands and does not ask the factory for one; without a service
// nothing counts as active.
bool AndroidNotificationManager::NotificationIsActive(int id) const {
    return service && service->IsScheduled(id);
}

void AndroidNotificationManager::SendAndroidNotification(platform::TimePoint notificationDate) {
    SendAndroidNotification(NotificationData::title, NotificationData::description, notificationDate);
}

void AndroidNotificationManager::SendAndroidNotification(std::string_view title, std::string_view description,
                                                         platform::TimePoint notificationDate) {
    engine::Log::Info("Android notification sent");
    const platform::LocalNotification notification =
        CreateAndroidNotification(title, description, notificationDate);
    auto* s = Service();
    if (!s) return;
    // One reminder at a time: while the last one is still pending, the new request is dropped.
    if (NotificationIsActive(notificationId)) return;
    const int id = s->Schedule(notification, ReminderChannel().id);
    // Ids above zero mean success. If the reminder got id 7, further requests are dropped until
    // the service stops reporting 7 as scheduled; a failed attempt keeps the old id.
    if (id > 0) notificationId = id;
}

void GeneralNotificationManager::Awake() {
    // Either reference stays null if the component is absent, and the sends below then do nothing.
    androidNotificationManager = gameObject().GetComponent<AndroidNotificationManager>();
    iOSNotificationManager = gameObject().GetComponent<IOSNotificationManager>();
}

void GeneralNotificationManager::SendNotification(std::string_view title, std::string_view description,
                                                  platform::TimePoint fireDate) {
    if (androidNotificationManager)
        androidNotificationManager->SendAndroidNotification(title, description, fireDate);
}

void GeneralNotificationManager::SendSpinWheelNotification(platform::TimePoint nextSpinDate) {
    if (androidNotificationManager) androidNotificationManager->SendAndroidNotification(nextSpinDate);
}

}  // namespace game
