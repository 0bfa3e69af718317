/*
 * The producer alone moves the tail and the consumer alone moves the head. Each publishes its
 * index with a release store that the other side loads with acquire, so an item is complete before
 * it can be popped and copied out before its place is reused.
 */
#pragma once
// Fixed-capacity single-producer single-consumer ring; neither side ever blocks or allocates.
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine {

template <class T, size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    /// False when full; the item is then not queued.
    bool Push(const T& item) {
        const size_t tail = tailIndex.load(std::memory_order_relaxed);
        // Indices count up without wrapping to the capacity, so tail 1030 and head 6 in a
        // 1024-item ring mean full, while equal indices mean empty.
        if (tail - headIndex.load(std::memory_order_acquire) >= Capacity) return false;
        items[tail & (Capacity - 1)] = item;
        tailIndex.store(tail + 1, std::memory_order_release);
        return true;
    }

    std::optional<T> Pop() {
        const size_t head = headIndex.load(std::memory_order_relaxed);
        if (head == tailIndex.load(std::memory_order_acquire)) return std::nullopt;
        T item = items[head & (Capacity - 1)];
        headIndex.store(head + 1, std::memory_order_release);
        return item;
    }

private:
    std::array<T, Capacity> items{};
    alignas(64) std::atomic<size_t> headIndex{0};
    alignas(64) std::atomic<size_t> tailIndex{0};
};

}  // namespace engine
