/*
 * Checks how start-up time is split into named buckets by scope objects, and how the first
 * presented frame ends recording. The profile is shared static state, so each test resets it
 * before opening a scope.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"

using namespace engine;

namespace {
double Bucket(const char* name) {
    for (const auto& b : StartupProfile::Buckets())
        if (b.name == name) return b.milliseconds;
    // A negative result means no such bucket, which a recorded time of zero could not express.
    return -1.0;
}
}  // namespace

TEST(StartupProfile, NestedScopesCountOnlyTheirOwnTimeAndOtherThreadsAreIgnored) {
    StartupProfile::ResetForTest();
    using namespace std::chrono_literals;
    const auto began = StartupProfile::Clock::now();
    {
        const StartupProfile::Scope outer("outer");
        std::this_thread::sleep_for(5ms);
        // Opened inside outer and destroyed before it, so outer should keep about 5 ms and inner
        // about 20, adding up to 25 rather than 45.
        const StartupProfile::Scope inner("inner");
        std::this_thread::sleep_for(20ms);
    }
    const double total =
        std::chrono::duration<double, std::milli>(StartupProfile::Clock::now() - began).count();
    std::thread([] { const StartupProfile::Scope elsewhere("worker"); }).join();
    EXPECT_GE(Bucket("inner"), 20.0);
    EXPECT_GE(Bucket("outer"), 5.0);
    EXPECT_NEAR(Bucket("outer") + Bucket("inner"), total, 1.0) << "the inner time is not counted twice";
    EXPECT_EQ(Bucket("worker"), -1.0);
}

TEST(StartupProfile, TheFirstFrameLogsOneSummaryAndStopsRecording) {
    StartupProfile::ResetForTest();
    { const StartupProfile::Scope s("window"); }
    LogCapture log;
    StartupProfile::FirstFramePresented();
    // The second call must not log again, hence the single line expected below.
    StartupProfile::FirstFramePresented();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Start-up: first frame presented after ", 0), 0u);
    EXPECT_NE(log.lines[0].find("(window "), std::string::npos);
    EXPECT_NE(log.lines[0].find(", other "), std::string::npos);
    EXPECT_FALSE(StartupProfile::IsRecording());
    { const StartupProfile::Scope s("later"); }
    EXPECT_EQ(Bucket("later"), -1.0);
}
