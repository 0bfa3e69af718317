#pragma once
// The frame loop around a World: window or none, renderer (GL or null), audio device (card or null),
// platform events. Headless runs use a null renderer and a null audio device behind the same API.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"
#include "engine/core/World.h"

union SDL_Event;

namespace engine {

class GlWindow;
class Renderer;
class Mixer;
class AudioDevice;
class SdlInput;

struct RuntimeOptions {
    bool isHeadless = false;
    bool isFullscreen = false;
    int width = 1280;
    int height = 720;
    /// Run this long on the run clock (frames × 1/60 s) at a fixed 60 frames a second, then quit.
    std::optional<double> seconds;
    /// Quit after this many frames (start-up measurements).
    std::optional<int> frames;
    std::string screenshotFile;  // written once the run clock reaches screenshotAt
    /// The user's data folder: linked shader programs are kept in its "programs" folder (empty: not kept).
    std::string dataFolder;
    double screenshotAt = 0.0;
    /// Frames of exactly 1/60 s in a window too (UI scripts: the same steps as headless).
    bool isFixedStep = false;
    /// Headless runs skip the draw list, trail meshes and bone poses (nobody sees them) unless a
    /// screenshot is asked for or this is set (render statistics from the null renderer).
    bool isDrawnHeadless = false;
    /// Log a summary of the steady frames at the end of Run (see FrameStatsSummary).
    bool isReportingStats = false;
};

/// What a run's steady frames cost: those more than half a second after a scene load.
struct FrameStatsSummary {
    int frames = 0;        // steady frames
    double seconds = 0.0;  // wall time of those frames
    FrameStats total;      // sums of every field over them
    int framesWithoutAllocation = 0;
    long long mostAllocations = 0;  // in one frame
    [[nodiscard]] double FramesPerSecond() const { return seconds > 0.0 ? frames / seconds : 0.0; }
    [[nodiscard]] double AllocationsPerFrame() const {
        return frames > 0 ? static_cast<double>(total.allocations) / frames : 0.0;
    }
    /// "Frame stats: ..." — one line, also parsed by the benchmarks.
    [[nodiscard]] std::string Line() const;
};

/// Largest resident size of this process so far, in bytes (0 where the system does not tell).
[[nodiscard]] long long PeakResidentBytes();

class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Opens the window (unless headless) and the audio device; false when the window cannot open.
    bool Init();
    /// Loops until quit (or the run's length); returns the process exit code.
    int Run();
    /// One frame of dt seconds: events, the world's step, audio pump, drawing, screenshot; publishes
    /// its FrameStats.
    void Frame(double dt);
    void RequestQuit() { quitRequested = true; }
    /// Writes a PNG of the next frame drawn to file, then calls done(ok) (false headless: nothing is drawn).
    void RequestScreenshot(std::string file, std::function<void(bool ok)> done);
    [[nodiscard]] bool IsQuitRequested() const { return quitRequested; }

    [[nodiscard]] World& world() { return gameWorld; }
    [[nodiscard]] Renderer& renderer() { return *renderBackend; }
    [[nodiscard]] Mixer& mixer() { return *audioMixer; }
    [[nodiscard]] bool IsHeadless() const { return options.isHeadless; }
    [[nodiscard]] GlWindow* window() { return glWindow.get(); }
    [[nodiscard]] double RunClock() const { return runClock; }
    [[nodiscard]] const FrameStatsSummary& statsSummary() const { return summary; }

    /// Every platform event passes here first (the input layer subscribes).
    using EventListener = std::function<void(const SDL_Event&)>;
    void AddEventListener(EventListener listener) { eventListeners.push_back(std::move(listener)); }

private:
    void PollEvents();
    void TakeOpenedDevice();
    void UpdateWindowSize();
    void Summarise(const FrameStats& stats);

    RuntimeOptions options;
    World gameWorld;
    std::unique_ptr<GlWindow> glWindow;
    std::unique_ptr<Renderer> renderBackend;
    std::unique_ptr<Mixer> audioMixer;
    std::unique_ptr<AudioDevice> audioDevice;
    std::future<std::unique_ptr<AudioDevice>> openingDevice;  // the sound card, opened off the main thread
    std::unique_ptr<SdlInput> sdlInput;
    std::vector<EventListener> eventListeners;
    struct ShotRequest {
        std::string file;
        std::function<void(bool)> done;
    };
    std::vector<ShotRequest> shotRequests;
    bool quitRequested = false;
    bool screenshotDone = false;
    bool controllersStarted = false;
    double runClock = 0.0;
    FrameStatsSummary summary;
    int framesSinceLoad = 0;
};

}  // namespace engine
