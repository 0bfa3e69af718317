#pragma once
// The device's clock and its locale's date-and-time text. Saved dates (the energy recharge, the wheel
// refill) are written in the locale's general form in local time and read back with the same locale;
// a text that no longer reads in it (the locale changed, the value was damaged) is tried once more in
// the invariant form before it counts as unreadable.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using TimePoint = std::chrono::system_clock::time_point;

class DeviceClock {
public:
    /// localeName and timeZone empty: the user's own (ICU names: "es_ES", "Europe/Madrid").
    explicit DeviceClock(std::string localeName = "", std::string timeZone = "");
    virtual ~DeviceClock();
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    /// Now, on the device's clock.
    [[nodiscard]] virtual TimePoint Now() const;
    /// The locale's general date-and-time form in local time: short date, then the time with seconds.
    [[nodiscard]] std::string FormatGeneral(TimePoint moment) const;
    /// What FormatGeneral writes (whole seconds), else the invariant "MM/dd/yyyy HH:mm:ss"; nullopt
    /// when neither reads the whole text.
    [[nodiscard]] std::optional<TimePoint> ParseGeneral(std::string_view text) const;
    /// The invariant form, the same on every device.
    [[nodiscard]] std::string FormatInvariant(TimePoint moment) const;

private:
    struct Formats;
    std::unique_ptr<Formats> formats;
};

/// A clock whose time a test sets and advances by hand.
class ManualClock final : public DeviceClock {
public:
    explicit ManualClock(TimePoint start, std::string localeName = "es_ES",
                         std::string timeZone = "Europe/Madrid")
        : DeviceClock(std::move(localeName), std::move(timeZone)), now(start) {}
    [[nodiscard]] TimePoint Now() const override { return now; }
    void Set(TimePoint moment) { now = moment; }
    void Advance(std::chrono::system_clock::duration by) { now += by; }

private:
    TimePoint now;
};

/// The clock the game uses unless a component was given another: the device's, in the user's locale.
[[nodiscard]] std::shared_ptr<DeviceClock> DefaultDeviceClock();
/// Replaces the default (a test's manual clock, a headless run's fixed start); null restores the device's.
void SetDefaultDeviceClock(std::shared_ptr<DeviceClock> clock);

}  // namespace platform
