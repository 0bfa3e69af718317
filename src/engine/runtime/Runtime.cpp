/*
 * Runs the main loop and the services around a world: window, renderer, input, audio and frame
 * statistics. Init must succeed before Run or Frame, since Frame uses the renderer without
 * checking for it. Run picks a time step and calls Frame, which handles events, steps the world,
 * feeds audio, draws if the presentation is observed, serves screenshots and presents. The stages
 * are timed into the current FrameStats, and Summarise adds the closed frame to the totals that
 * Line formats at the end.
 */
#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/scene/RenderScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/render/UiRenderer.h"

namespace engine {

namespace {
/// Flushes the preference store at the end of every frame.
class PrefsFlush final : public Subsystem {
public:
    int Priority() const override { return 1000; }
    void OnEndOfFrame() override { PlayerPrefs::EndFrame(); }
};
}  // namespace

Runtime::Runtime(RuntimeOptions o) : options(std::move(o)) {
    FrameStats::SetEndedByRuntime(true);
    const StartupProfile::Scope profile("engine");
    // Every subsystem exists before the first frame, so none is added while the world iterates them.
    gameWorld.AddSubsystem<PrefsFlush>();
    gameWorld.AddSceneLoadedListener([this](const std::string&) {
        framesSinceLoad = 0;
#if defined(__GLIBC__)
        // The last scene's objects are gone: hand their pages back rather than carry them resident.
        malloc_trim(0);
#endif
    });
    (void)Physics::WorldPhysics();
    (void)TweenSystem::Of(gameWorld);
    (void)AnimationSystem::Of(gameWorld);
    (void)RenderScene::For(gameWorld);
    (void)InstallInterface(gameWorld);
}

Runtime::~Runtime() {
    FrameStats::SetEndedByRuntime(false);
    Presentation::SetObserved(true);
    sdlInput.reset();
    // The order matters: the service lets go of the mixer first, then the opening thread, which
    // holds a raw pointer to the mixer, is waited for, then a device that was never taken is
    // dropped with its future, and last the device in use is closed while the mixer still exists.
    AudioService::Install(nullptr);
    if (openingDevice.valid()) openingDevice.wait();
    openingDevice = {};
    audioDevice.reset();
    // Components may hold GPU objects: the world goes before the renderer and window (members in reverse).
}

bool Runtime::Init() {
    if (!options.isHeadless) {
        WindowDesc desc;
        desc.width = options.width;
        desc.height = options.height;
        desc.isFullscreen = options.isFullscreen;
        SdlInput::ConfigureHints();
        glWindow = GlWindow::Create(desc);
        if (!glWindow) return false;
        {
            const StartupProfile::Scope profile("renderer");
            auto gl = std::make_unique<GlRenderer>(*glWindow);
            if (!options.dataFolder.empty()) gl->SetProgramCacheFolder(options.dataFolder + "/programs");
            renderBackend = std::move(gl);
        }
        sdlInput = std::make_unique<SdlInput>(gameWorld.GetSubsystem<InputSystem>()->input());
        // Needs both the window and sdlInput, so it comes after the two exist; before that it
        // returns without doing anything.
        UpdateWindowSize();
    } else {
        renderBackend = std::make_unique<NullRenderer>(glm::ivec2(options.width, options.height));
    }
    // A headless run is still drawn when something needs the result: a request to draw, statistics
    // or a screenshot. Otherwise Frame skips Collect and Render, and trails skip building their
    // strips.
    Presentation::SetObserved(!options.isHeadless || options.isDrawnHeadless || options.isReportingStats ||
                              !options.screenshotFile.empty());
    audioMixer = std::make_unique<Mixer>();
    AudioService::Install(audioMixer.get());
    if (options.isHeadless) {
        audioDevice = OpenAudioDevice(*audioMixer, true);
    } else {
        // Opening the sound card can take a tenth of a second (several drivers are tried): the first
        // frames are drawn meanwhile and sounds started then wait in the mixer until it pulls.
        openingDevice = std::async(std::launch::async,
                                   [mixer = audioMixer.get()] { return OpenAudioDevice(*mixer, false); });
    }
    return true;
}

void Runtime::UpdateWindowSize() {
    if (!glWindow || !sdlInput) return;
    const glm::ivec2 w = glWindow->WindowSize(), d = glWindow->DrawableSize();
    sdlInput->SetWindowSize(w.x, w.y, d.x, d.y);
}

void Runtime::PollEvents() {
    if (options.isHeadless) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Listeners see an event before the input and the switch below do. They must not add or
        // remove listeners while this loop runs.
        for (auto& l : eventListeners) l(e);
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateWindowSize();
        if (sdlInput) sdlInput->Handle(e);
        switch (e.type) {
            case SDL_QUIT:
                // Sets a flag and no more: the current frame is finished and Run stops before the
                // next.
                quitRequested = true;
                break;
            case SDL_KEYDOWN: {
                const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
                if ((e.key.keysym.sym == SDLK_F11 || altEnter) && !e.key.repeat && glWindow)
                    glWindow->ToggleFullscreen();
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) gameWorld.SetApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) gameWorld.SetApplicationFocus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                gameWorld.SetApplicationPause(true);
                // A mobile system may end a background app without another event, so preferences
                // are written now.
                PlayerPrefs::Save();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                gameWorld.SetApplicationPause(false);
                break;
            default:
                break;
        }
    }
}

void Runtime::TakeOpenedDevice() {
    // A wait of zero seconds polls without blocking the frame. get empties the future, so valid is
    // false afterwards and the device is taken once.
    if (openingDevice.valid() && openingDevice.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        audioDevice = openingDevice.get();
}

namespace {
using FrameClock = std::chrono::steady_clock;
double MillisecondsBetween(FrameClock::time_point from, FrameClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

void Runtime::Frame(double dt) {
    // The world's phases add to the frame in progress; the laps below set the runtime's own.
    FrameStats& stats = FrameStats::Current();
    const auto began = FrameClock::now();
    TakeOpenedDevice();
    auto mark = began;
    // Each lap assigns the time since the last mark and moves the mark, so consecutive stages
    // share no time and leave no gap.
    auto lap = [&mark](double& into) {
        const auto now = FrameClock::now();
        into = MillisecondsBetween(mark, now);
        mark = now;
    };
    {
        const StartupProfile::Scope profile("step");
        PollEvents();
        lap(stats.eventsMs);
        gameWorld.Step(dt);
        // Counts stepped time, not wall time, so screenshotAt and the run length follow the
        // clamped or fixed steps.
        runClock += dt;
        lap(stats.stepMs);
        if (audioDevice) audioDevice->Pump(dt);
        lap(stats.audioMs);
    }
    if (Presentation::IsObserved()) {
        const StartupProfile::Scope profile("draw");
        RenderScene& scene = RenderScene::For(gameWorld);
        scene.Collect(renderBackend->ScreenSize());
        lap(stats.drawListMs);
        renderBackend->Render(scene.frame());
        lap(stats.renderMs);
        const RenderStats& drawn = renderBackend->stats();
        stats.cameras = drawn.cameras;
        stats.drawCalls = drawn.drawCalls;
        stats.triangles = drawn.triangles;
        stats.shadowCasters = drawn.shadowCasters;
        stats.stateChanges = drawn.stateChanges;
    }
    // The margin absorbs rounding: six steps of 1/60 count as 0.1 even if their sum falls just
    // short. The flag is set before saving, so a failed attempt is not repeated.
    if (!screenshotDone && !options.screenshotFile.empty() && runClock + 1e-9 >= options.screenshotAt) {
        screenshotDone = true;
        if (renderBackend->SaveScreenshot(options.screenshotFile))
            Log::Info("screenshot written: ", options.screenshotFile);
    }
    if (!shotRequests.empty()) {
        std::vector<ShotRequest> requests;
        // Swapped out first, so a callback may request another screenshot without disturbing this
        // loop; that one is served in the next frame.
        requests.swap(shotRequests);
        for (ShotRequest& r : requests) {
            const bool ok = !options.isHeadless && renderBackend->SaveScreenshot(r.file);
            if (ok) Log::Info("screenshot written: ", r.file);
            if (r.done) r.done(ok);
        }
    }
    // Moves the mark past the screenshots, whose cost would otherwise count as present time.
    mark = FrameClock::now();
    {
        const StartupProfile::Scope profile("swap");
        renderBackend->Present();
    }
    lap(stats.presentMs);
    if (glWindow)
        StartupProfile::FirstFramePresented();
    else
        StartupProfile::Stop();
    // Game controllers once the first frame is up: looking for them takes tens of milliseconds.
    if (sdlInput && !controllersStarted) {
        controllersStarted = true;
        sdlInput->StartControllers();
    }
    FrameStats::EndFrame();
    Summarise(FrameStats::Last());
}

void Runtime::Summarise(const FrameStats& s) {
    // Half a second after a load: the frames of a load fill caches and pools and say nothing of play.
    if (++framesSinceLoad <= 30) return;
    FrameStats& t = summary.total;
    ++summary.frames;
    summary.seconds += s.frameMs / 1000.0;
    t.eventsMs += s.eventsMs;
    t.stepMs += s.stepMs;
    t.audioMs += s.audioMs;
    t.drawListMs += s.drawListMs;
    t.renderMs += s.renderMs;
    t.presentMs += s.presentMs;
    t.frameMs += s.frameMs;
    t.cameras += s.cameras;
    t.drawCalls += s.drawCalls;
    t.triangles += s.triangles;
    t.shadowCasters += s.shadowCasters;
    t.stateChanges += s.stateChanges;
    if (s.allocations >= 0) {
        // A negative total stands for not counted and is lifted to 0 before adding: from -1, a
        // first frame with 12 allocations gives 12, not 11.
        t.allocations = std::max(0LL, t.allocations) + s.allocations;
        summary.mostAllocations = std::max(summary.mostAllocations, s.allocations);
        if (s.allocations == 0) ++summary.framesWithoutAllocation;
    }
}

std::string FrameStatsSummary::Line() const {
    // At least 1, so a run too short to reach steady frames does not divide by zero; a double, so
    // counts such as draw calls average to fractions.
    const double n = std::max(1, frames);
    const FrameStats& t = total;
    char allocations[96] = "allocations not counted";
    if (t.allocations >= 0)
        std::snprintf(allocations, sizeof allocations,
                      "allocations per frame %.3f (%d frames without, at most %lld)", AllocationsPerFrame(),
                      framesWithoutAllocation, mostAllocations);
    char text[640];
    std::snprintf(
        text, sizeof text,
        "Frame stats: %d steady frames, %.1f per second; ms per frame: events %.3f, step %.3f, audio "
        "%.3f, draw list %.3f, render %.3f, present %.3f; per frame: draw calls %.1f, triangles %.0f, "
        "shadow casters %.1f, state changes %.1f; %s; peak resident %.1f MiB",
        frames, FramesPerSecond(), t.eventsMs / n, t.stepMs / n, t.audioMs / n, t.drawListMs / n,
        t.renderMs / n, t.presentMs / n, t.drawCalls / n, static_cast<double>(t.triangles) / n,
        t.shadowCasters / n, t.stateChanges / n, allocations,
        static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0));
    return text;
}

long long PeakResidentBytes() {
#if defined(__APPLE__)
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? static_cast<long long>(usage.ru_maxrss) : 0;
#elif defined(__unix__)
    // Linux reports ru_maxrss in KiB and macOS in bytes, hence the factor here and none above. A
    // result of 0 means that the figure is not available.
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? static_cast<long long>(usage.ru_maxrss) * 1024 : 0;
#else
    return 0;
#endif
}

void Runtime::RequestScreenshot(std::string file, std::function<void(bool ok)> done) {
    // Served in Frame after drawing and before presenting; a request made during the world's step
    // is met in the same frame.
    shotRequests.push_back(ShotRequest{std::move(file), std::move(done)});
}

int Runtime::Run() {
    using Clock = std::chrono::steady_clock;
    // With any of these the step is 1/60 s whatever the wall clock says, so the same number of
    // frames covers the same game time.
    const bool fixed = options.isHeadless || options.seconds.has_value() || options.isFixedStep;
    const double length = options.seconds.value_or(1e18);
    auto last = Clock::now();
    // Stops at a quit, at the requested length or at the frame count, whichever comes first. With
    // a length of 1 s, the margin keeps rounding in the sum from adding a 61st frame.
    for (int frame = 0;
         !quitRequested && runClock < length - 1e-9 && frame < options.frames.value_or(INT_MAX); ++frame) {
        double dt = 1.0 / 60.0;
        if (!fixed) {
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            // Moved even when dt is cut below, so the lost time is not made up later: a stall of 2
            // s advances the game by 0.1 s.
            last = now;
            if (dt > 0.1) dt = 0.1;  // a stall (window drag, breakpoint) must not explode the step
        }
        Frame(dt);
    }
    if (options.isReportingStats) Log::Info(summary.Line());
    PlayerPrefs::Save();
    return 0;
}

}  // namespace engine
