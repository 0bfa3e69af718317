// The reminders' front over a service that keeps its schedule in memory: the channel, one reminder
// tracked at a time, shown ones cleared at start and on focus, the panel, and no service at all.
#include <chrono>
#include <memory>

#include "game/services/GeneralNotificationManager.h"
#include "game/services/NotificationManager.h"
#include "game/support/MenuTestWorld.h"
#include "platform/ScriptedNotificationService.h"

using namespace engine;
using namespace game;
using namespace std::chrono_literals;

namespace {

// Every time in these tests is an offset from this fixed instant, so results do not depend on the
// machine's clock.
const platform::TimePoint kStart = std::chrono::sys_days{std::chrono::year{2024} / 3 / 14} + 9h;

// The clock is moved by hand and shared with the scripted service, so a reminder fires when a test
// advances time, without waiting.
class Reminders : public game::testing::MenuWorldTest {
protected:
    // The Android part gets its service before the first frame, since the channel is registered
    // and shown reminders are cleared during start-up. Passing null builds the same object with no
    // service behind it.
    GeneralNotificationManager& Make(std::shared_ptr<platform::LocalNotificationService> s) {
        GameObject& manager = world.CreateGameObject("Manager");
        android = &manager.AddComponent<AndroidNotificationManager>();
        android->service = std::move(s);
        manager.AddComponent<IOSNotificationManager>();
        auto& front = manager.AddComponent<GeneralNotificationManager>();
        Frames(1);
        return front;
    }
    GeneralNotificationManager& Make() { return Make(service); }

    // Must stay declared before `service`: members are initialised in declaration order, and the
    // service is built from this clock.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(kStart);
    std::shared_ptr<platform::ScriptedNotificationService> service =
        std::make_shared<platform::ScriptedNotificationService>(clock);
    AndroidNotificationManager* android = nullptr;
};

TEST_F(Reminders, TheChannelIsRegisteredBeforeAnything) {
    Make();
    ASSERT_EQ(service->Channels().size(), 1u);
    const auto& c = service->Channels()[0];
    EXPECT_EQ(c.id, "push_id");
    EXPECT_EQ(c.name, "Regular channel");
    EXPECT_EQ(c.description, "Channel for push notifications");
    EXPECT_EQ(c.importance, 3);
    EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
}

TEST_F(Reminders, APendingReminderBlocksTheNextOneUntilItHasFired) {
    GeneralNotificationManager& front = Make();
    front.SendNotification("¡Tu jugador se ha despertado!", "¡Estás listo para ganar más partidos!",
                           kStart + 1h);
    // The wheel's new period while the energy reminder is pending: nothing new.
    front.SendSpinWheelNotification(kStart + 24h);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].notification.title, "¡Tu jugador se ha despertado!");
    EXPECT_EQ(service->Scheduled()[0].notification.smallIcon, "icon_small");
    EXPECT_EQ(service->Scheduled()[0].notification.largeIcon, "icon_large");
    // The tracked id is that of the last reminder accepted, and the next request is judged against
    // it.
    EXPECT_EQ(android->notificationId, service->Scheduled()[0].id);

    // The clock lands exactly on the due time, and that already counts as fired. The service's
    // list keeps the fired reminder, so the next one brings it to two entries.
    clock->Advance(1h);
    front.SendSpinWheelNotification(kStart + 25h);
    ASSERT_EQ(service->Scheduled().size(), 2u);
    EXPECT_EQ(service->Scheduled()[1].notification.title, "¡Tienes 3 spins más para la ruleta!");
    EXPECT_EQ(service->Scheduled()[1].notification.text, "¡Prueba tu suerte y gánate algunos items nuevos!");
    EXPECT_EQ(android->notificationId, service->Scheduled()[1].id);
}

TEST_F(Reminders, ShownOnesAreClearedAtStartAndOnFocusWhileScheduledOnesStay) {
    GeneralNotificationManager& front = Make();
    // Start-up accounts for this single call, made before any reminder exists.
    EXPECT_EQ(service->CancelAllDisplayedCalls(), 1);
    front.SendNotification("a", "b", kStart + 1min);
    clock->Advance(2min);
    // Scheduled straight on the service, which returns the id needed below. The clock stands at
    // +2min, so this one is 58 minutes away while the first, due at +1min, is already displayed.
    const int later = service->Schedule({"c", "d", "", "", kStart + 1h}, "push_id");
    ASSERT_EQ(service->Displayed().size(), 1u);

    // Losing focus clears nothing; only the return does.
    world.SetApplicationFocus(false);
    EXPECT_EQ(service->Displayed().size(), 1u);
    world.SetApplicationFocus(true);
    Frames(1);
    EXPECT_TRUE(service->Displayed().empty());
    EXPECT_TRUE(service->IsScheduled(later));
}

TEST_F(Reminders, WithoutAServiceNothingBreaks) {
    GeneralNotificationManager& front = Make(nullptr);
    front.SendNotification("a", "b", kStart + 1h);
    front.SendSpinWheelNotification(kStart + 24h);
    world.SetApplicationFocus(true);
    // With no service nothing is ever accepted, so the id keeps its zero, and zero does not count
    // as an active reminder.
    EXPECT_EQ(android->notificationId, 0);
    EXPECT_FALSE(android->NotificationIsActive(0));
}

// No frame runs in this test: sending and dismissing must change the panel and its texts within
// the call itself.
TEST_F(Reminders, ThePanelShowsItsTitleAndBody) {
    GameObject& panel = world.CreateGameObject("NotificationUI");
    panel.SetActive(false);
    auto& m = world.CreateGameObject("Manager").AddComponent<NotificationManager>();
    m.notificationUI = &panel;
    m.titleTxt = &CreateUiText(world, "Title", Canvas().transform(), "");
    m.bodyText = &CreateUiText(world, "Body", Canvas().transform(), "");
    m.SendNotification("¡Ronda 2!", "Gana tres partidos");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(m.titleTxt->text, "¡Ronda 2!");
    EXPECT_EQ(m.bodyText->text, "Gana tres partidos");
    m.Dismiss();
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
