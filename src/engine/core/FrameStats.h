#pragma once
// What the last whole frame cost, as the overlay and the benchmarks read it: CPU time by phase, draw
// calls and triangles sent to the GPU, heap allocations. Each figure is added where its work happens
// (World::Step, the animation and interface passes, RenderScene, the renderers, the runtime) into the
// frame in progress; World::Step publishes it as last() when the next frame begins. Main thread only,
// except the allocation count. A plain frame costs a few clock reads; nothing is allocated.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

struct FrameStats {
    // CPU milliseconds by phase.
    double updateMs = 0.0;     // components' Update and LateUpdate, routines
    double physicsMs = 0.0;    // fixed steps: FixedUpdate, the physics step and its events
    double animationMs = 0.0;  // animators and skinning poses
    double interfaceMs = 0.0;  // interface layout and 2D triggers
    double drawListMs = 0.0;   // filling the draw list (scene and interface batches)
    double renderMs = 0.0;     // the renderer issuing the draw list
    double swapMs = 0.0;       // presenting: the wait for the GPU and the display
    double frameMs = 0.0;      // from this frame's start to the next one's (real time)
    int drawCalls = 0;         // mesh draws (shadow pass included) plus interface batches
    std::int64_t triangles = 0;
    std::int64_t allocations = 0;  // heap allocations (any thread); -1 when nothing counts them
    int fixedSteps = 0;

    /// The frame that finished last (zeros before the second frame).
    [[nodiscard]] static const FrameStats& last();
    /// The frame in progress: phases add to it.
    [[nodiscard]] static FrameStats& current();
    /// Ends the frame in progress and starts the next (World::Step calls it first thing).
    static void BeginFrame();

    /// Called by a replacement operator new (the game's executable, the benchmarks): makes the
    /// allocation figure meaningful. Any thread.
    static void CountAllocation();

    /// Adds the milliseconds of its lifetime to a phase of the frame in progress.
    class Timer {
    public:
        explicit Timer(double FrameStats::*phase) : slot(phase), began(std::chrono::steady_clock::now()) {}
        ~Timer();
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

    private:
        double FrameStats::*slot;
        std::chrono::steady_clock::time_point began;
    };
};

namespace frame_stats_detail {
inline FrameStats published;
inline FrameStats building;
inline std::atomic<std::int64_t> allocationCount{0};
inline std::atomic<bool> isCountingAllocations{false};
}  // namespace frame_stats_detail

inline const FrameStats& FrameStats::last() { return frame_stats_detail::published; }
inline FrameStats& FrameStats::current() { return frame_stats_detail::building; }
inline void FrameStats::CountAllocation() {
    frame_stats_detail::isCountingAllocations.store(true, std::memory_order_relaxed);
    frame_stats_detail::allocationCount.fetch_add(1, std::memory_order_relaxed);
}
inline FrameStats::Timer::~Timer() {
    frame_stats_detail::building.*slot +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

/// The process's resident memory in bytes (0 where the platform does not tell). Reads a file on
/// Linux: call a few times a second at most.
[[nodiscard]] std::int64_t ResidentMemoryBytes();

}  // namespace engine
