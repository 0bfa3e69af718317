#pragma once
// The graphics driver is the biggest library the game loads (Mesa's software renderer brings LLVM
// with it, a hardware driver is tens of megabytes too), and it is loaded only when the first window
// asks for GL. DriverPreload loads it on a worker while SDL connects to the display: it opens a
// display of its own that needs no window (EGL's surfaceless platform), which maps the same driver
// file the window's display will use. When the window's context exists, that display is let go;
// the driver stays, held by the window. Where the platform is missing nothing is loaded and nothing
// changes but the time.
#include <memory>

namespace engine {

class DriverPreload {
public:
    /// Starts loading on a worker (does nothing when the environment variable MM_NO_DRIVER_PRELOAD is set).
    DriverPreload();
    /// Lets the worker's display go and waits for the worker.
    ~DriverPreload();
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

    /// The window's context exists: the worker may let its display go (without waiting for it).
    void Release();

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace engine
