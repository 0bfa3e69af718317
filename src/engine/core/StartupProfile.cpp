/*
 * Charges the main thread's start-up time to named buckets through nested scopes. One static State
 * holds the start time, the buckets and the innermost open scope; a closing scope reports its
 * total to the scope around it, which leaves that time out of its own share.
 */
#include "engine/core/StartupProfile.h"

#include <algorithm>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::once_flag started;
    StartupProfile::Clock::time_point start;
    std::thread::id mainThread;
    bool isRecording = true;
    StartupProfile::Scope* innermost = nullptr;
    std::vector<StartupProfile::Bucket> buckets;
};

// The first call fixes both the start time and the thread that counts as main.
State& S() {
    static State s;
    std::call_once(s.started, [] {
        s.start = StartupProfile::Clock::now();
        s.mainThread = std::this_thread::get_id();
    });
    return s;
}

double Ms(StartupProfile::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void AddTo(State& s, const char* bucket, double ms) {
    // Names are compared by text, and a new one goes to the end, which keeps the order of first
    // use.
    for (auto& b : s.buckets)
        if (b.name == bucket) {
            b.milliseconds += ms;
            return;
        }
    s.buckets.push_back({bucket, ms});
}

}  // namespace

void StartupProfile::MarkProcessStart() { (void)S(); }

double StartupProfile::MillisecondsSinceStart() { return Ms(Clock::now() - S().start); }

bool StartupProfile::IsRecording() { return S().isRecording; }

StartupProfile::Scope::Scope(const char* name) : bucket(name) {
    State& s = S();
    // isActive stays false on this path, so the destructor does nothing either.
    if (!s.isRecording || std::this_thread::get_id() != s.mainThread) return;
    isActive = true;
    outer = s.innermost;
    s.innermost = this;
    began = Clock::now();
}

StartupProfile::Scope::~Scope() {
    if (!isActive) return;
    State& s = S();
    const double total = Ms(Clock::now() - began);
    // Scopes must close in the reverse order of opening, or innermost would point at the wrong
    // one.
    s.innermost = outer;
    if (outer) outer->nested += total;
    // With 100 ms in total and an inner scope of 30 ms, this bucket gets 70 ms.
    AddTo(s, bucket, total - nested);
}

std::vector<StartupProfile::Bucket> StartupProfile::Buckets() { return S().buckets; }

std::string StartupProfile::SummaryLine() {
    State& s = S();
    const double elapsed = MillisecondsSinceStart();
    double inBuckets = 0.0;
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(0);
    line << "Start-up: first frame presented after " << elapsed << " ms (";
    for (const Bucket& b : s.buckets) {
        line << b.name << ' ' << b.milliseconds << ", ";
        inBuckets += b.milliseconds;
    }
    // The own time of a scope that is still open is in no bucket yet and counts as other.
    line << "other " << std::max(0.0, elapsed - inBuckets) << ')';
    return line.str();
}

void StartupProfile::FirstFramePresented() {
    State& s = S();
    if (!s.isRecording) return;
    Log::Info(SummaryLine());
    s.isRecording = false;
}

void StartupProfile::Stop() { S().isRecording = false; }

void StartupProfile::ResetForTest() {
    State& s = S();
    s.start = Clock::now();
    s.mainThread = std::this_thread::get_id();
    s.isRecording = true;
    s.innermost = nullptr;
    s.buckets.clear();
}

}  // namespace engine
