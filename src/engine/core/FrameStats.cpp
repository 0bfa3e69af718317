#include "engine/core/FrameStats.h"

#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

namespace {
std::int64_t allocationsAtStart = 0;
std::chrono::steady_clock::time_point frameStart{};
}  // namespace

void FrameStats::BeginFrame() {
    using namespace frame_stats_detail;
    const auto now = std::chrono::steady_clock::now();
    const std::int64_t allocated = allocationCount.load(std::memory_order_relaxed);
    if (frameStart != std::chrono::steady_clock::time_point{}) {
        building.frameMs = std::chrono::duration<double, std::milli>(now - frameStart).count();
        building.allocations =
            isCountingAllocations.load(std::memory_order_relaxed) ? allocated - allocationsAtStart : -1;
        published = building;
    }
    building = FrameStats{};
    allocationsAtStart = allocated;
    frameStart = now;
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
