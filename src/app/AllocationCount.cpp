// Counts the process's heap allocations for the frame counters (FrameStats::allocations): the global
// operator new is replaced by one that bumps a relaxed counter before malloc. The sanitizers bring
// their own operator new, so their builds count nothing.
#include "app/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/FrameStats.h"

#if defined(__SANITIZE_ADDRESS__)
#define MM_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MM_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef MM_COUNTS_ALLOCATIONS
#define MM_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<long long> gAllocationCount{0};
long long ReadAllocationCount() { return gAllocationCount.load(std::memory_order_relaxed); }
}  // namespace

#if MM_COUNTS_ALLOCATIONS
// GCC cannot see that these new and delete pair up through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace app {

void InstallAllocationCount() {
    if (MM_COUNTS_ALLOCATIONS) engine::FrameStats::SetAllocationReader(&ReadAllocationCount);
}

}  // namespace app
