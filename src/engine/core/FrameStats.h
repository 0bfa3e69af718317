#pragma once
// Counters of one frame: where its CPU time went, what it drew and how often it touched the heap.
// The runtime fills them at the end of every frame; benchmarks and the diagnostics overlay read the
// last finished frame through FrameStats::Last(). Main thread only.
#include <cstdint>

namespace engine {

struct FrameStats {
    uint64_t frame = 0;  // Time::frameCount() of the frame
    // CPU milliseconds per phase.
    double eventsMs = 0.0;    // platform events
    double stepMs = 0.0;      // the world's step: scripts, physics, animation, interface
    double audioMs = 0.0;     // the audio device's pump
    double drawListMs = 0.0;  // collecting cameras, meshes, bones and canvases
    double renderMs = 0.0;    // handing the draw list to the renderer (GL calls)
    double presentMs = 0.0;   // the buffer swap
    double frameMs = 0.0;     // the whole frame
    // What the renderer did (0 while nothing is drawn).
    int cameras = 0;
    int drawCalls = 0;  // mesh draws, shadow draws and interface batches
    long long triangles = 0;
    int shadowCasters = 0;
    int stateChanges = 0;  // program and material switches
    /// Heap allocations made during the frame; -1 when no allocation reader is installed.
    long long allocations = -1;

    /// The last frame the runtime finished.
    [[nodiscard]] static const FrameStats& Last();
    static void Publish(const FrameStats& stats);

    /// A process that counts its allocations (benchmarks, diagnostics builds) installs a reader of the
    /// running total; the runtime then fills `allocations`. Null removes it.
    using AllocationReader = long long (*)();
    static void SetAllocationReader(AllocationReader reader);
    /// The running total, or -1 without a reader.
    [[nodiscard]] static long long ReadAllocations();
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

}  // namespace engine
