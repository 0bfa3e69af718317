#include "engine/core/FrameStats.h"

namespace engine {

namespace {
FrameStats gLast;
FrameStats::AllocationReader gReader = nullptr;
}  // namespace

const FrameStats& FrameStats::Last() { return gLast; }

void FrameStats::Publish(const FrameStats& stats) { gLast = stats; }

void FrameStats::SetAllocationReader(AllocationReader reader) { gReader = reader; }

long long FrameStats::ReadAllocations() { return gReader ? gReader() : -1; }

}  // namespace engine
