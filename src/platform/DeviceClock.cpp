/*
 * Turns moments into date-and-time text and back through two ICU formats built once in the
 * constructor: the locale's general one and a fixed root-locale one. Both get the same time zone
 * and strict parsing, and moments pass to ICU as milliseconds since the epoch. Reading tries the
 * general format first and the fixed one only when that fails. The shared default clock is made on
 * first use, under a mutex.
 */
#include "platform/DeviceClock.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <mutex>

namespace platform {

struct DeviceClock::Formats {
    std::unique_ptr<icu::DateFormat> general;
    std::unique_ptr<icu::SimpleDateFormat> invariant;
};

namespace {

std::unique_ptr<icu::TimeZone> MakeZone(const std::string& id) {
    if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
}

// The parse must use up the text: "01/02/2024 10:00:00x" stops at index 19 of 20 and gives
// nullopt. Failure is read from the position because ICU returns date 0 on error, which is also a
// valid moment. A null format reads nothing.
std::optional<TimePoint> ParseWhole(const icu::DateFormat* format, const icu::UnicodeString& text) {
    if (!format || text.isEmpty()) return std::nullopt;
    icu::ParsePosition pos(0);
    const UDate date = format->parse(text, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != text.length()) return std::nullopt;
    const auto ms = std::chrono::milliseconds(static_cast<int64_t>(std::floor(date)));
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(ms));
}

UDate ToUDate(TimePoint moment) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch());
    return static_cast<UDate>(ms.count());
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

DeviceClock::DeviceClock(std::string localeName, std::string timeZone)
    : formats(std::make_unique<Formats>()) {
    const icu::Locale locale =
        localeName.empty() ? icu::Locale::getDefault() : icu::Locale(localeName.c_str());
    formats->general.reset(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
    UErrorCode status = U_ZERO_ERROR;
    formats->invariant = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("MM/dd/yyyy HH:mm:ss"),
                                                                 icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) formats->invariant.reset();
    // Some locales separate the time from its AM/PM with a narrow no-break space: written with a plain
    // one, the text stays readable after passing through stores that keep only ASCII.
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(formats->general.get())) {
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        pattern.findAndReplace(icu::UnicodeString(char16_t(0x202F)), icu::UnicodeString(" "));
        pattern.findAndReplace(icu::UnicodeString(char16_t(0x00A0)), icu::UnicodeString(" "));
        simple->applyPattern(pattern);
    }
    for (icu::DateFormat* f :
         {formats->general.get(), static_cast<icu::DateFormat*>(formats->invariant.get())}) {
        if (!f) continue;
        // The format takes ownership of its zone, hence release() and a zone made anew for each.
        // Strict parsing refuses 02/30/2024, which a lenient format would roll over to 1 March.
        f->adoptTimeZone(MakeZone(timeZone).release());
        f->setLenient(false);
    }
}

DeviceClock::~DeviceClock() = default;

TimePoint DeviceClock::Now() const { return std::chrono::system_clock::now(); }

std::string DeviceClock::FormatGeneral(TimePoint moment) const {
    // The fallback text is still readable by ParseGeneral, which tries the invariant form second.
    if (!formats->general) return FormatInvariant(moment);
    icu::UnicodeString out;
    formats->general->format(ToUDate(moment), out);
    return ToUtf8(out);
}

std::string DeviceClock::FormatInvariant(TimePoint moment) const {
    if (!formats->invariant) return {};
    icu::UnicodeString out;
    formats->invariant->format(ToUDate(moment), out);
    return ToUtf8(out);
}

std::optional<TimePoint> DeviceClock::ParseGeneral(std::string_view text) const {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The same replacement as in the constructor's pattern, so a text saved with the narrow space
    // still matches. The order of the two attempts matters: in a day-first locale 03/04 means 3
    // April, in the invariant form 4 March.
    unicode.findAndReplace(icu::UnicodeString(char16_t(0x202F)), icu::UnicodeString(" "));
    unicode.findAndReplace(icu::UnicodeString(char16_t(0x00A0)), icu::UnicodeString(" "));
    if (auto t = ParseWhole(formats->general.get(), unicode)) return t;
    return ParseWhole(formats->invariant.get(), unicode);
}

namespace {
std::mutex defaultMutex;
std::shared_ptr<DeviceClock> defaultClock;
}  // namespace

std::shared_ptr<DeviceClock> DefaultDeviceClock() {
    std::lock_guard lock(defaultMutex);
    if (!defaultClock) defaultClock = std::make_shared<DeviceClock>();
    return defaultClock;
}

void SetDefaultDeviceClock(std::shared_ptr<DeviceClock> clock) {
    std::lock_guard lock(defaultMutex);
    // Components already holding the old clock keep it; only later calls to DefaultDeviceClock see
    // the new one.
    defaultClock = std::move(clock);
}

}  // namespace platform
