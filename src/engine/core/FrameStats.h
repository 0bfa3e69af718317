#pragma once
// What one frame cost, as the diagnostics overlay, the quality setting and the benchmarks read it:
// CPU time by phase, what was drawn, heap allocations. Each figure is added where its work happens
// into the frame in progress (Current()); EndFrame() publishes it as Last() and starts the next. The
// runtime ends its frames itself; a world stepped without a runtime (tests, tools) ends one at the
// start of each step. Main thread only, except the allocation reader. A frame costs a few clock
// reads; nothing is allocated.
#include <chrono>
#include <cstdint>

namespace engine {

struct FrameStats {
    uint64_t frame = 0;  // Time::frameCount() of the frame
    // CPU milliseconds by phase.
    double eventsMs = 0.0;     // platform events
    double stepMs = 0.0;       // the world's whole step: the four below and the rest of the frame's logic
    double updateMs = 0.0;     // components' Update and LateUpdate, routines
    double physicsMs = 0.0;    // fixed steps: FixedUpdate, the physics step and its events
    double animationMs = 0.0;  // animators and skinning poses
    double interfaceMs = 0.0;  // interface layout and 2D triggers
    double audioMs = 0.0;      // the audio device's pump
    double drawListMs = 0.0;   // collecting cameras, meshes, bones and canvases
    double renderMs = 0.0;     // the renderer issuing the draw list (GL calls)
    double presentMs = 0.0;    // the buffer swap: the wait for the GPU and the display
    double frameMs = 0.0;      // from this frame's start to the next one's (real time)
    int fixedSteps = 0;
    // What the renderer did (0 while nothing is drawn).
    int cameras = 0;
    int drawCalls = 0;  // mesh draws, shadow draws and interface batches
    long long triangles = 0;
    int shadowCasters = 0;
    int stateChanges = 0;  // program and material switches
    /// Heap allocations made during the frame (any thread); -1 when no allocation reader is installed.
    long long allocations = -1;

    /// The frame that finished last (zeros before the first one ends).
    [[nodiscard]] static const FrameStats& Last();
    /// The frame in progress: phases and counters add to it.
    [[nodiscard]] static FrameStats& Current();
    /// Ends the frame in progress (its frameMs, frame number and allocations filled in), publishes it
    /// as Last() and starts the next.
    static void EndFrame();
    /// Set by a runtime that ends its frames itself; a world's step then leaves the frame alone.
    static void SetEndedByRuntime(bool value);
    [[nodiscard]] static bool IsEndedByRuntime();

    /// A process that counts its allocations (the game, benchmarks) installs a reader of the running
    /// total; the frames then carry `allocations`. Null removes it.
    using AllocationReader = long long (*)();
    static void SetAllocationReader(AllocationReader reader);
    /// The running total, or -1 without a reader.
    [[nodiscard]] static long long ReadAllocations();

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

/// Whether anyone sees or reads back the frames. A headless run with neither a screenshot nor render
/// statistics switches it off, and work whose only product is a picture is skipped: the draw list,
/// trail meshes, bone poses. Game state never depends on it.
class Presentation {
public:
    [[nodiscard]] static bool IsObserved() { return isObserved; }
    static void SetObserved(bool value) { isObserved = value; }

private:
    static inline bool isObserved = true;
};

/// The process's resident memory in bytes (0 where the platform does not tell). Reads a file on
/// Linux: call a few times a second at most.
[[nodiscard]] std::int64_t ResidentMemoryBytes();

}  // namespace engine
