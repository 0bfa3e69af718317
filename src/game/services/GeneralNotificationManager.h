#pragma once
// The game's reminders through the device's local notifications: the wheel's new spins and the
// footballer waking up. One reminder is tracked at a time: while it is still scheduled, later requests
// from either caller are dropped (the earlier one stands). Shown notifications are cleared when the
// game starts and whenever it regains focus; scheduled ones stay.
//
// The three components sit on "Main" › "Manager": GeneralNotificationManager is the front the modes
// call; AndroidNotificationManager talks to the service (on the desktop, the desktop's); the iOS side
// schedules nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/LocalNotificationService.h"

namespace game {

struct NotificationData {
    static inline std::string title = "¡Tienes 3 spins más para la ruleta!";
    static inline std::string description = "¡Prueba tu suerte y gánate algunos items nuevos!";
    static constexpr std::string_view rechargeTitle = "¡Tu jugador se ha despertado!";
    static constexpr std::string_view rechargeDesc = "¡Estás listo para ganar más partidos!";
};

/// The channel every reminder goes out on.
[[nodiscard]] const platform::NotificationChannel& ReminderChannel();

class AndroidNotificationManager : public engine::Component {
    MM_COMPONENT(AndroidNotificationManager)
public:
    /// Makes the service a manager uses when none was given to it (the program chooses the desktop's
    /// or a phone's). Empty, or returning null: reminders are dropped with one log line.
    using ServiceFactory = std::function<std::shared_ptr<platform::LocalNotificationService>()>;
    static void SetServiceFactory(ServiceFactory factory);

    int notificationId = 0;  // the last one this component scheduled; not saved
    std::shared_ptr<platform::LocalNotificationService> service;  // from the factory when not set

    /// The wheel reminder (NotificationData::title / description) at that moment.
    void SendAndroidNotification(platform::TimePoint notificationDate);
    void SendAndroidNotification(std::string_view title, std::string_view description,
                                 platform::TimePoint notificationDate);
    [[nodiscard]] static platform::LocalNotification CreateAndroidNotification(std::string_view title,
                                                                               std::string_view description,
                                                                               platform::TimePoint date);
    [[nodiscard]] bool NotificationIsActive(int id) const;
    void CreateNotificationChannel();

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }

private:
    platform::LocalNotificationService* Service();
    bool missingLogged = false;
};

/// Schedules nothing: reminders on iOS are not offered.
class IOSNotificationManager : public engine::Component {
    MM_COMPONENT(IOSNotificationManager)
public:
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

class GeneralNotificationManager : public engine::Component {
    MM_COMPONENT(GeneralNotificationManager)
public:
    engine::Ref<AndroidNotificationManager> androidNotificationManager;  // on the same object
    engine::Ref<IOSNotificationManager> iOSNotificationManager;

    void SendNotification(std::string_view title, std::string_view description, platform::TimePoint fireDate);
    void SendSpinWheelNotification(platform::TimePoint nextSpinDate);

    void Awake() override;
    [[nodiscard]] uint32_t Hooks() const override { return 0; }
};

}  // namespace game
