#pragma once

namespace app {

/// Lets the frame counters report heap allocations per frame (not in sanitizer builds).
void InstallAllocationCount();

}  // namespace app
