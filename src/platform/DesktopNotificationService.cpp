/*
 * Shows reminders on a Linux desktop by two routes: a systemd user timer that calls the
 * notification service through gdbus, or this process itself over D-Bus. The public methods read
 * or change the state in Impl and leave bus calls and process launches to one worker thread, which
 * does them with the mutex released. Schedule picks the route; if a timer command cannot be
 * started, its entry goes back to the worker. Flush waits for the worker to catch up, and the
 * destructor stops and joins it.
 */
#include "platform/DesktopNotificationService.h"

#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace platform {

namespace {

constexpr const char* kDest = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int kCallTimeoutMs = 3000;

// The log takes lines from any thread.
void LogLine(const std::string& line) { engine::Log::Info(line); }

bool OnPath(const char* program) {
    gchar* found = g_find_program_in_path(program);
    const bool ok = found != nullptr;
    g_free(found);
    return ok;
}

// Looks for signs of a session bus without connecting: a configured address, the environment
// variable, then the socket in the runtime directory. The connection itself is made later by
// Connect on the worker.
bool SessionBusLikely(const std::string& address) {
    if (!address.empty()) return true;
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// The timer route needs all of its parts: the user's systemd instance, systemd-run to set a timer,
// systemctl to cancel it and gdbus to send the message when it fires.
bool TimerServiceLikely() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec) &&
           OnPath("systemd-run") && OnPath("systemctl") && OnPath("gdbus");
}

// A GVariant text literal of a string, for gdbus's command line (quotes and escapes included).
std::string Literal(const std::string& text) {
    // g_variant_new_string needs valid UTF-8, so any other text becomes "?". Printing then picks
    // the quotes: Hola gives 'Hola', while it's gives "it's".
    GVariant* v = g_variant_ref_sink(
        g_variant_new_string(g_utf8_validate(text.c_str(), -1, nullptr) ? text.c_str() : "?"));
    gchar* printed = g_variant_print(v, FALSE);
    std::string out = printed;
    g_free(printed);
    g_variant_unref(v);
    return out;
}

// True means that the program was started, not that it succeeded. The arguments reach it without a
// shell, so they need no shell quoting.
bool Spawn(const std::vector<std::string>& args) {
    std::vector<gchar*> argv;
    for (const auto& a : args) argv.push_back(const_cast<gchar*>(a.c_str()));
    argv.push_back(nullptr);
    GError* error = nullptr;
    const gboolean ok = g_spawn_async(
        nullptr, argv.data(), nullptr,
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
        nullptr, nullptr, &error);
    if (!ok) {
        LogLine(std::string("notifications: could not start ") + args[0] + ": " +
                (error ? error->message : "?"));
        g_clear_error(&error);
    }
    return ok;
}

}  // namespace

struct DesktopNotificationService::Impl {
    // Entries stay in the list, and their flags tell what became of them. viaTimer means that
    // systemd shows the reminder and the worker must leave it alone.
    struct Entry {
        int id = 0;
        LocalNotification notification;
        bool cancelled = false;
        bool delivered = false;
        bool viaTimer = false;
        std::string unit;
    };

    std::shared_ptr<DeviceClock> clock;
    Options options;
    bool hasBus = false;
    bool hasTimer = false;
    std::string unitPrefix;

    // Guards the lists, nextId and the stop and busy flags. It is not recursive and Deliver takes
    // it, so the worker must let go of it before delivering.
    mutable std::mutex mutex;
    // Shared by the worker and Flush, hence notify_all: notify_one could wake the wrong one.
    std::condition_variable wake;
    std::vector<NotificationChannel> channels;
    std::vector<Entry> entries;
    std::vector<uint32_t> shown;  // the desktop's ids of what we showed
    std::deque<std::function<void()>> jobs;
    // Starts at 1 because Schedule returns 0 for a refusal.
    int nextId = 1;
    bool stop = false;
    // True while the worker handles a batch it has already taken out of jobs; without it Flush
    // would see an empty queue and return early.
    bool busy = false;
    bool unavailableLogged = false;
    GDBusConnection* bus = nullptr;  // the worker's only
    std::thread worker;

    void Run();
    void Connect();
    void Deliver(const LocalNotification& n);
    void CloseShown(std::vector<uint32_t> ids);
    [[nodiscard]] bool HasDue() const;
    [[nodiscard]] std::vector<std::string> TimerCommand(const Entry& e, long long seconds) const;
};

void DesktopNotificationService::Impl::Connect() {
    GError* error = nullptr;
    if (!options.busAddress.empty())
        bus = g_dbus_connection_new_for_address_sync(
            options.busAddress.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
    else
        bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        LogLine(std::string("notifications: no session bus (") + (error ? error->message : "?") +
                "), reminders are shown only by the timer service");
        g_clear_error(&error);
    }
}

void DesktopNotificationService::Impl::Deliver(const LocalNotification& n) {
    if (!bus) return;
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "image-path", g_variant_new_string(n.largeIcon.c_str()));
    GError* error = nullptr;
    // The 0u replaces no earlier notification, the null gives an empty list of actions and -1
    // leaves the display time to the desktop. The call takes over the floating parameters, so
    // nothing frees them here.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, kDest, kPath, kInterface, "Notify",
        g_variant_new("(susssasa{sv}i)", options.appName.c_str(), 0u, n.smallIcon.c_str(), n.title.c_str(),
                      n.text.c_str(), nullptr, &hints, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        LogLine(std::string("notifications: the desktop did not show a reminder: ") +
                (error ? error->message : "?"));
        g_clear_error(&error);
        return;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    std::lock_guard lock(mutex);
    shown.push_back(id);
}

void DesktopNotificationService::Impl::CloseShown(std::vector<uint32_t> ids) {
    if (!bus) return;
    for (uint32_t id : ids) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            bus, kDest, kPath, kInterface, "CloseNotification", g_variant_new("(u)", id), nullptr,
            G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
        if (reply) g_variant_unref(reply);
        g_clear_error(&error);
    }
}

// The caller holds the mutex. The test must match the one in Run: if it accepted an entry that Run
// skips, the wait there would return at once each time and the loop would spin.
bool DesktopNotificationService::Impl::HasDue() const {
    const TimePoint now = clock->Now();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return !e.cancelled && !e.delivered && !e.viaTimer && e.notification.fireTime <= now;
    });
}

void DesktopNotificationService::Impl::Run() {
    if (hasBus) Connect();
    std::unique_lock lock(mutex);
    while (!stop) {
        // The clock may be a test's, moved by hand: look again every little while.
        wake.wait_for(lock, std::chrono::milliseconds(50), [&] { return stop || !jobs.empty() || HasDue(); });
        if (stop) break;
        std::vector<LocalNotification> due;
        const TimePoint now = clock->Now();
        for (Entry& e : entries)
            if (!e.cancelled && !e.delivered && !e.viaTimer && e.notification.fireTime <= now) {
                // Marked under the lock and before showing, so Cancel leaves it alone and the next
                // round does not show it twice. A failed delivery is not retried.
                e.delivered = true;
                due.push_back(e.notification);
            }
        std::deque<std::function<void()>> work;
        // Takes the whole queue in one step and keeps its order; jobs added while this batch runs
        // wait for the next round.
        work.swap(jobs);
        busy = true;
        lock.unlock();
        for (const auto& n : due) Deliver(n);
        for (auto& job : work) job();
        lock.lock();
        busy = false;
        wake.notify_all();
    }
    lock.unlock();
    if (bus) g_object_unref(bus);
    bus = nullptr;
}

// Builds the command that makes systemd call Notify after the given seconds, even if the game has
// ended by then. A unit "x" yields x.timer, the name that Cancel stops. AccuracySec is set because
// systemd's default lets a timer fire up to a minute late. The empty arrays carry a type because
// they cannot show one by themselves.
std::vector<std::string> DesktopNotificationService::Impl::TimerCommand(const Entry& e,
                                                                        long long seconds) const {
    const LocalNotification& n = e.notification;
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + e.unit,
            "--on-active=" + std::to_string(seconds) + "s",
            "--timer-property=AccuracySec=1s",
            "--",
            "gdbus",
            "call",
            "--session",
            "--dest",
            kDest,
            "--object-path",
            kPath,
            "--method",
            std::string(kInterface) + ".Notify",
            Literal(options.appName),
            "uint32 0",
            Literal(n.smallIcon),
            Literal(n.title),
            Literal(n.text),
            "@as []",
            "@a{sv} {}",
            "int32 -1"};
}

DesktopNotificationService::DesktopNotificationService(std::shared_ptr<DeviceClock> clock)
    : DesktopNotificationService(std::move(clock), Options{}) {}

DesktopNotificationService::DesktopNotificationService(std::shared_ptr<DeviceClock> clock, Options options)
    : impl(std::make_unique<Impl>()) {
    impl->clock = clock ? std::move(clock) : DefaultDeviceClock();
    impl->options = std::move(options);
    impl->hasBus = SessionBusLikely(impl->options.busAddress);
    impl->hasTimer = impl->options.useTimerService && TimerServiceLikely();
    // Unit names of another run never collide with ours.
    impl->unitPrefix = "manoamano-reminder-" + std::to_string(::getpid()) + "-" +
                       std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000) +
                       "-";
    if (!impl->hasBus && !impl->hasTimer)
        LogLine(
            "notifications: neither a desktop notification service nor a timer service; reminders are off");
    // Started last, because the worker reads the fields set above without the lock. The raw
    // pointer stays valid since the destructor joins the thread before impl goes.
    impl->worker = std::thread([i = impl.get()] { i->Run(); });
}

DesktopNotificationService::~DesktopNotificationService() {
    {
        // Setting stop under the mutex keeps the worker from missing it between its test and its
        // sleep. Jobs it has not yet taken are not run; Flush beforehand waits for them.
        std::lock_guard lock(impl->mutex);
        impl->stop = true;
    }
    impl->wake.notify_all();
    if (impl->worker.joinable()) impl->worker.join();
}

bool DesktopNotificationService::HasTimerService() const { return impl->hasTimer; }

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(impl->mutex);
    auto& list = impl->channels;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != list.end())
        *it = channel;
    else
        list.push_back(channel);
}

// Returns the new id, or 0 when there is no route or the channel is unknown.
int DesktopNotificationService::Schedule(const LocalNotification& notification, std::string_view channelId) {
    std::lock_guard lock(impl->mutex);
    if (!impl->hasBus && !impl->hasTimer) return 0;
    const bool known = std::any_of(impl->channels.begin(), impl->channels.end(),
                                   [&](const auto& c) { return c.id == channelId; });
    if (!known) {
        LogLine("notifications: channel \"" + std::string(channelId) + "\" is not registered");
        return 0;
    }
    Impl::Entry e;
    e.id = impl->nextId++;
    e.notification = notification;
    // Truncates to whole seconds: with a timer service, 90.7 s gives a timer of 90 s, while 0.4 s
    // gives 0 and goes to the worker, as does a time already past.
    const auto wait =
        std::chrono::duration_cast<std::chrono::seconds>(notification.fireTime - impl->clock->Now());
    if (impl->hasTimer && wait.count() >= 1) {
        e.unit = impl->unitPrefix + std::to_string(e.id);
        e.viaTimer = true;
        // The job keeps the id rather than a pointer, because entries move when the vector grows.
        // The entry is added below under the same lock, so it is in the list before the worker can
        // run this.
        impl->jobs.push_back([i = impl.get(), command = impl->TimerCommand(e, wait.count()), id = e.id] {
            if (Spawn(command)) return;
            // No timer after all: the game shows it while it runs.
            std::lock_guard l(i->mutex);
            for (auto& entry : i->entries)
                if (entry.id == id) entry.viaTimer = false;
        });
    }
    impl->entries.push_back(std::move(e));
    impl->wake.notify_all();
    return impl->entries.back().id;
}

bool DesktopNotificationService::IsScheduled(int id) const {
    std::lock_guard lock(impl->mutex);
    // An entry shown by a timer is not marked delivered, as nothing reports back; for it the clock
    // alone tells that the time has come.
    for (const auto& e : impl->entries)
        if (e.id == id) return !e.cancelled && !e.delivered && impl->clock->Now() < e.notification.fireTime;
    return false;
}

void DesktopNotificationService::Cancel(int id) {
    std::lock_guard lock(impl->mutex);
    for (auto& e : impl->entries) {
        if (e.id != id || e.cancelled || e.delivered || impl->clock->Now() >= e.notification.fireTime)
            continue;
        e.cancelled = true;
        // Queued behind the job that starts the timer, so the two programs are launched in that
        // order.
        if (e.viaTimer)
            impl->jobs.push_back([unit = e.unit] {
                Spawn({"systemctl", "--user", "stop", unit + ".timer"});
            });
    }
    impl->wake.notify_all();
}

void DesktopNotificationService::CancelAllDisplayed() {
    std::lock_guard lock(impl->mutex);
    std::vector<uint32_t> ids;
    // Taking the ids out under the lock keeps a second call from closing them again.
    ids.swap(impl->shown);
    if (ids.empty()) return;
    impl->jobs.push_back([i = impl.get(), ids = std::move(ids)] { i->CloseShown(ids); });
    impl->wake.notify_all();
}

bool DesktopNotificationService::Flush(double timeoutSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    std::unique_lock lock(impl->mutex);
    // Due reminders count as unfinished work, so a caller that moves the clock forward can wait
    // until the worker has handled them. The result is false if the time runs out first.
    return impl->wake.wait_until(lock, until,
                                 [&] { return impl->jobs.empty() && !impl->busy && !impl->HasDue(); });
}

}  // namespace platform
