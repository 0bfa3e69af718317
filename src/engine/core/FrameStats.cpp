/*
 * Collects the cost of the frame in progress and publishes it when the frame ends. Timers and
 * counters write into building, while readers see published, which stays unchanged until the next
 * EndFrame. The state is shared and has no locking. A separate function reports the process's
 * resident memory.
 */
#include "engine/core/FrameStats.h"

#include <cstdio>

#include "engine/core/Time.h"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

namespace {
FrameStats published;
FrameStats building;
FrameStats::AllocationReader reader = nullptr;
long long allocationsAtStart = 0;
std::chrono::steady_clock::time_point frameStart{};
bool isEndedByRuntime = false;
}  // namespace

const FrameStats& FrameStats::Last() { return published; }
FrameStats& FrameStats::Current() { return building; }

void FrameStats::EndFrame() {
    const auto now = std::chrono::steady_clock::now();
    const long long allocated = ReadAllocations();
    // The first call has no start time to measure from, so it publishes nothing and only opens a
    // frame.
    if (frameStart != std::chrono::steady_clock::time_point{}) {
        building.frame = Time::frameCount();
        building.frameMs = std::chrono::duration<double, std::milli>(now - frameStart).count();
        // The reader gives a running total, so the frame's share is a difference: 1500 now and
        // 1200 at the start give 300.
        building.allocations = allocated >= 0 ? allocated - allocationsAtStart : -1;
        published = building;
    }
    building = FrameStats{};
    allocationsAtStart = allocated;
    frameStart = now;
}

void FrameStats::SetEndedByRuntime(bool value) { isEndedByRuntime = value; }
bool FrameStats::IsEndedByRuntime() { return isEndedByRuntime; }

void FrameStats::SetAllocationReader(AllocationReader r) {
    reader = r;
    // Takes a new baseline, so allocations made before the reader was installed are not charged to
    // the current frame.
    allocationsAtStart = ReadAllocations();
}

long long FrameStats::ReadAllocations() { return reader ? reader() : -1; }

FrameStats::Timer::~Timer() {
    // Adds instead of assigning, so several timers on one phase sum up. The time goes to whichever
    // frame is in progress when the timer ends.
    building.*slot +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

std::int64_t ResidentMemoryBytes() {
#if defined(__linux__)
    // statm: total and resident sizes in pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<std::int64_t>(resident) * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
#else
    return 0;
#endif
}

}  // namespace engine
