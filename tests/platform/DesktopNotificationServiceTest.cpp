// The desktop's notifications against a private session bus started here, with a recording
// notification server on it: reminders shown when due, one call per reminder, cancelled ones never
// shown, shown ones closed again, and a missing bus answered with nothing scheduled.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/DesktopNotificationService.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// GDBus passes on only the methods declared here. The argument types of Notify must agree with the
// format string that Call unpacks them with, so change both together.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// A private bus (its own dbus-daemon) and a notification server on it that records every call.
class RecordingServer {
public:
    // One Notify call as received, with the id the server answered. The strings are copies, since
    // the message they came from does not outlive the call.
    struct Shown {
        std::string app, icon, title, body;
        uint32_t id;
    };

    // Starts the daemon, learns its address, then leaves a thread to serve and waits for it. False
    // means no usable bus, and the fixture then skips its test instead of failing it.
    bool Start() {
        gchar* daemon = g_find_program_in_path("dbus-daemon");
        if (!daemon) return false;
        g_free(daemon);
        GError* error = nullptr;
        // Its error stream is silenced: a daemon must never hold the test runner's output open.
        bus = g_subprocess_new(
            GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), &error,
            "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
        if (!bus) return Fail(error);
        GDataInputStream* out = g_data_input_stream_new(g_subprocess_get_stdout_pipe(bus));
        // Blocks until the daemon has printed its address, the first line on its output. If the
        // daemon exits first, line is null and error may be null too, which Fail allows for.
        gchar* line = g_data_input_stream_read_line(out, nullptr, nullptr, &error);
        g_object_unref(out);
        if (!line) return Fail(error);
        address = line;
        g_free(line);
        // The context and loop must exist before the thread starts, because Serve uses both
        // without further checks.
        context = g_main_context_new();
        loop = g_main_loop_new(context, FALSE);
        ready = false;
        thread = std::thread([this] { Serve(); });
        // At most 500 waits of 10 ms, about 5 seconds. If Serve could not connect, ready stays
        // false and the wait runs out.
        for (int i = 0; i < 500 && !ready; ++i) std::this_thread::sleep_for(10ms);
        return ready;
    }
    // Ends the daemon, then the loop, then the thread. Pointers are cleared on the way, so a
    // second call does nothing; TearDown and the destructor both call it.
    void Stop() {
        if (bus) {
            g_subprocess_force_exit(bus);
            // Waits for the killed process, so that none is left behind between tests.
            g_subprocess_wait(bus, nullptr, nullptr);
        }
        if (loop) {
            // Quit from inside the loop: a quit asked before it runs would be lost.
            g_main_context_invoke(
                context,
                [](gpointer l) {
                    g_main_loop_quit(static_cast<GMainLoop*>(l));
                    // Runs once; keeping the source would call quit again on every turn of the
                    // loop.
                    return G_SOURCE_REMOVE;
                },
                loop);
            // Join before the unrefs: until it returns, the thread still uses the loop and the
            // context.
            if (thread.joinable()) thread.join();
            g_main_loop_unref(loop);
            g_main_context_unref(context);
            loop = nullptr;
        }
        if (bus) {
            g_object_unref(bus);
            bus = nullptr;
        }
    }
    ~RecordingServer() { Stop(); }

    // Returns a copy taken under the lock, because the server's thread may be adding to the list
    // while a test reads it.
    std::vector<Shown> Notified() {
        std::lock_guard lock(mutex);
        return shown;
    }
    std::vector<uint32_t> Closed() {
        std::lock_guard lock(mutex);
        return closed;
    }

    // Set before the thread starts and not changed afterwards, so Serve reads it without the lock.
    // The fixture hands it to the service.
    std::string address;
    std::string skipReason;

private:
    // Takes ownership of the error and frees it; a null error gets a general reason. Always
    // returns false, so Start can return its result directly.
    bool Fail(GError* error) {
        skipReason = error ? error->message : "no private bus";
        g_clear_error(&error);
        return false;
    }
    // Body of the server's thread: connects, exports the object, claims the well-known name, then
    // handles calls until Stop quits the loop.
    void Serve() {
        // Makes the connection deliver its method calls on this context, the one the loop runs. It
        // also claims the context for this thread, so the quit from Stop is queued here and not
        // run on the caller's thread.
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        // A connection of its own to the private address, so the user's real session bus is not
        // touched.
        GDBusConnection* c = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (!c) {
            g_clear_error(&error);
            g_main_context_pop_thread_default(context);
            return;
        }
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        static const GDBusInterfaceVTable vtable{&RecordingServer::Call, nullptr, nullptr, {}};
        // Registered before the name is requested, so a client that finds the name also finds the
        // object behind it.
        g_dbus_connection_register_object(c, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                          this, nullptr, nullptr);
        GVariant* owned = g_dbus_connection_call_sync(
            c, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
            nullptr, nullptr);
        if (owned) g_variant_unref(owned);
        // Set only after the name request has been answered, so a service created after Start can
        // reach the server. Calls that arrive before the loop runs wait in its context.
        ready = true;
        g_main_loop_run(loop);
        g_dbus_node_info_unref(node);
        g_object_unref(c);
        g_main_context_pop_thread_default(context);
    }
    // Static because GDBus takes a plain function pointer; the object comes back through the user
    // data given at registration. Runs on the server's thread and holds the lock throughout.
    static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* params, GDBusMethodInvocation* invocation, gpointer self) {
        auto* s = static_cast<RecordingServer*>(self);
        const std::string name = method;
        std::lock_guard lock(s->mutex);
        if (name == "Notify") {
            const gchar *app, *icon, *title, *body;
            guint32 replaces;
            gint32 expire;
            // The & strings point into params and are not freed here. The hints and actions are
            // skipped by passing null for the @ items.
            g_variant_get(params, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &title, &body, nullptr,
                          nullptr, &expire);
            // Counts up before use, so the first id is 1.
            const uint32_t id = ++s->lastId;
            s->shown.push_back({app, icon, title, body, id});
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else if (name == "CloseNotification") {
            guint32 id;
            g_variant_get(params, "(u)", &id);
            // Records the id as sent, without checking that it was ever shown, so a wrong id would
            // turn up in the test.
            s->closed.push_back(id);
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    GSubprocess* bus = nullptr;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    std::thread thread;
    // Atomic because the server's thread sets it while Start polls it without the lock.
    std::atomic<bool> ready{false};
    // Guards shown, closed and lastId, which the server's thread writes.
    std::mutex mutex;
    std::vector<Shown> shown;
    std::vector<uint32_t> closed;
    uint32_t lastId = 0;
};

// 09:00 UTC on a fixed day; reminders are dated from it and the manual clock starts at it.
const TimePoint kStart = std::chrono::sys_days{std::chrono::year{2024} / 3 / 14} + 9h;
const NotificationChannel kChannel{"push_id", "Regular channel", "Channel for push notifications"};

// Gives each test a fresh bus, server and service, so recorded calls and ids do not carry over.
class DesktopNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once and leaves service null; TearDown still runs and
        // copes with that.
        if (!server.Start()) GTEST_SKIP() << "no private session bus: " << server.skipReason;
        service = std::make_unique<DesktopNotificationService>(
            clock, DesktopNotificationService::Options{server.address, false, "Mano a Mano"});
        service->RegisterChannel(kChannel);
    }
    void TearDown() override {
        // The service goes first, while its bus is still there to talk to.
        service.reset();
        server.Stop();
    }
    // Due times count from kStart, not from the clock's present time, so 0s is due at once in a
    // test that has not advanced the clock.
    LocalNotification Reminder(std::chrono::seconds in) {
        return {"¡Tu jugador se ha despertado!", "¡Estás listo para ganar más partidos!", "icon_small",
                "icon_large", kStart + in};
    }
    // The bus is spoken to on the service's thread: let it finish what is due.
    void Settle() { ASSERT_TRUE(service->Flush(5.0)); }

    // Declared before the service, so it is also destroyed after it.
    RecordingServer server;
    // Shared with the service; its time moves only when a test calls Advance.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    std::unique_ptr<DesktopNotificationService> service;
};

TEST_F(DesktopNotifications, AReminderIsShownOnceWhenDueWithItsTexts) {
    const int id = service->Schedule(Reminder(3600s), "push_id");
    ASSERT_GT(id, 0);
    EXPECT_TRUE(service->IsScheduled(id));
    // Flushing first shows that nothing was sent early, not merely that it had not arrived yet.
    Settle();
    EXPECT_TRUE(server.Notified().empty());

    clock->Advance(3600s);
    EXPECT_FALSE(service->IsScheduled(id));
    // Advance moves the clock at once, but the service's thread works in real time and needs a
    // moment to notice.
    std::this_thread::sleep_for(100ms);
    Settle();
    const auto shown = server.Notified();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "¡Tu jugador se ha despertado!");
    EXPECT_EQ(shown[0].body, "¡Estás listo para ganar más partidos!");
    EXPECT_EQ(shown[0].icon, "icon_small");
    EXPECT_EQ(shown[0].app, "Mano a Mano");
    // A second wait, so that a repeated call for the same reminder would be caught.
    std::this_thread::sleep_for(150ms);
    Settle();
    EXPECT_EQ(server.Notified().size(), 1u);
}

TEST_F(DesktopNotifications, ACancelledReminderIsNeverShown) {
    const int id = service->Schedule(Reminder(60s), "push_id");
    service->Cancel(id);
    EXPECT_FALSE(service->IsScheduled(id));
    // Goes well past the 60 seconds, so the reminder would have been shown had it stayed
    // scheduled.
    clock->Advance(120s);
    std::this_thread::sleep_for(100ms);
    Settle();
    EXPECT_TRUE(server.Notified().empty());
}

TEST_F(DesktopNotifications, ShownRemindersAreClosedAndScheduledOnesStay) {
    (void)service->Schedule(Reminder(0s), "push_id");
    // One reminder is due at once and this one an hour later, so the closing below has one of each
    // kind to tell apart.
    const int later = service->Schedule(Reminder(3600s), "push_id");
    std::this_thread::sleep_for(100ms);
    Settle();
    ASSERT_EQ(server.Notified().size(), 1u);
    service->CancelAllDisplayed();
    Settle();
    // The id closed must be the one the server gave out, which need not equal the id Schedule
    // returned.
    EXPECT_EQ(server.Closed(), std::vector<uint32_t>{server.Notified()[0].id});
    EXPECT_TRUE(service->IsScheduled(later));
}

TEST_F(DesktopNotifications, AnUnknownChannelSchedulesNothing) {
    // Only kChannel's "push_id" was registered. Schedule answers 0 for nothing scheduled, while
    // real ids are above 0.
    EXPECT_EQ(service->Schedule(Reminder(60s), "other"), 0);
}

// Works without the fixture: it hides the session bus from the process, builds a service with
// default options, and puts the environment back.
TEST(DesktopNotificationsWithoutBus, NothingIsScheduledAndTheGameGoesOn) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied at once, since changing the environment may invalidate what getenv returned.
    // Afterwards the pointer only tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keepRuntime = runtime ? runtime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Clearing the address is not enough, because the session bus can also be found through a
    // socket in the runtime directory.
    setenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir", 1);
    {
        // Lives in its own block, so the service is gone before the environment is restored.
        DesktopNotificationService service(std::make_shared<ManualClock>(kStart));
        service.RegisterChannel(kChannel);
        EXPECT_EQ(service.Schedule({"a", "b", "", "", kStart + 60s}, "push_id"), 0);
        EXPECT_FALSE(service.HasTimerService());
        service.CancelAllDisplayed();
    }
    if (saved) setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
    if (runtime)
        setenv("XDG_RUNTIME_DIR", keepRuntime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
