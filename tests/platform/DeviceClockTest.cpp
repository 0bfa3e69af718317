// Saved dates in the locale's general form: written and read back in the same locale and zone, the
// invariant form read in any locale, and damaged or foreign texts refused.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/DeviceClock.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// In UTC. On this day Madrid is one hour ahead, 14:05:09, and New York, already on summer time,
// four hours behind, 9:05:09.
const TimePoint kMoment = std::chrono::sys_days{std::chrono::year{2024} / 3 / 14} + 13h + 5min + 9s;

TEST(DeviceClock, TheGeneralFormReadsBackInItsOwnLocale) {
    struct Case {
        const char* locale;
        const char* zone;
    };
    for (const Case c : {Case{"es_ES", "Europe/Madrid"}, Case{"en_US", "America/New_York"},
                         Case{"de_DE", "Europe/Berlin"}, Case{"ja_JP", "Asia/Tokyo"}}) {
        SCOPED_TRACE(c.locale);
        // One clock both writes and reads, because the text names neither its locale nor its zone.
        // The moment has whole seconds, as the text holds nothing finer.
        const ManualClock clock(kMoment, c.locale, c.zone);
        const std::string text = clock.FormatGeneral(kMoment);
        const auto back = clock.ParseGeneral(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, kMoment);
    }
}

TEST(DeviceClock, TheSpanishFormIsDateThenTimeWithSecondsInLocalTime) {
    const ManualClock clock(kMoment, "es_ES", "Europe/Madrid");
    EXPECT_EQ(clock.FormatGeneral(kMoment), "14/3/24, 14:05:09");
}

TEST(DeviceClock, TheGeneralFormUsesPlainSpacesAndReadsNarrowOnes) {
    const ManualClock clock(kMoment, "en_US", "America/New_York");
    const std::string text = clock.FormatGeneral(kMoment);
    EXPECT_EQ(text, "3/14/24, 9:05:09 AM");
    // U+202F is the narrow no-break space that some locale data puts before AM and PM. Writing
    // gives a plain space, but reading takes both.
    EXPECT_EQ(clock.ParseGeneral("3/14/24, 9:05:09\u202FAM"), kMoment);
}

TEST(DeviceClock, TheInvariantFormReadsInEveryLocale) {
    const ManualClock spanish(kMoment, "es_ES", "Europe/Madrid");
    // Only the locale differs. The zone must match, since the invariant text is local time too and
    // does not say which zone.
    const ManualClock american(kMoment, "en_US", "Europe/Madrid");
    EXPECT_EQ(spanish.FormatInvariant(kMoment), "03/14/2024 14:05:09");
    EXPECT_EQ(american.ParseGeneral(spanish.FormatInvariant(kMoment)), kMoment);
}

TEST(DeviceClock, DamagedTextsDoNotRead) {
    const ManualClock clock(kMoment, "es_ES", "Europe/Madrid");
    // Among these are a date without a time, a 31 February, an hour 25, words after a valid date,
    // and the invariant form without its seconds. Each must be refused whole, not rolled over or
    // read in part.
    for (const char* bad : {"", "none", "garbage", "14/3/24", "31/2/24, 10:00:00", "14/3/24, 25:00:00",
                            "14/3/24, 14:05:09 y más", "03/14/2024 14:05"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(clock.ParseGeneral(bad));
    }
}

}  // namespace
