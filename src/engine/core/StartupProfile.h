#pragma once
// Where the time from process start to the first presented frame goes. Phases (SDL, window, GL,
// programs, scene build, first frame...) and asset kinds (meshes, pieces, fonts, sounds...) add
// their time to named buckets; nested scopes count only their own time, so the buckets add up to
// the elapsed time. Recording stops at the first presented frame, which logs one summary line.
// Main thread only: scopes on other threads are ignored.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StartupProfile {
public:
    using Clock = std::chrono::steady_clock;

    /// The clock everything is measured from: call first thing in main (later calls are ignored;
    /// without a call the first use of the profile starts it).
    static void MarkProcessStart();
    [[nodiscard]] static double MillisecondsSinceStart();
    /// True until FirstFramePresented.
    [[nodiscard]] static bool IsRecording();

    /// Times its lifetime into a bucket, less the time of scopes opened inside it.
    class Scope {
    public:
        explicit Scope(const char* bucket);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const char* bucket;
        Clock::time_point began;
        double nested = 0.0;  // milliseconds of scopes inside this one
        Scope* outer = nullptr;
        bool isActive = false;
    };

    struct Bucket {
        std::string name;
        double milliseconds = 0.0;
    };
    /// The buckets so far, in the order they were first used.
    [[nodiscard]] static std::vector<Bucket> Buckets();

    /// Logs "Start-up: first frame presented after N ms (bucket n, ...)" once and stops recording;
    /// the time not in any bucket shows as "other". Later calls do nothing.
    static void FirstFramePresented();
    /// Stops recording without a summary (a headless run presents nothing).
    static void Stop();
    /// The summary line as FirstFramePresented writes it (tests, tools).
    [[nodiscard]] static std::string SummaryLine();

    /// Forgets the buckets and records again from now (tests).
    static void ResetForTest();
};

}  // namespace engine
