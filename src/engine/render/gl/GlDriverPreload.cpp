/*
 * Opens an EGL display on a worker thread and keeps it until Release or the destructor lets it go.
 * The worker looks EGL's functions up by name at run time, initialises a surfaceless display if
 * the client extensions list that platform, then waits on the condition variable in State. Owner
 * and worker share State; its mutex guards isReleased, and the destructor joins the worker.
 */
#include "engine/render/gl/GlDriverPreload.h"

#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {

namespace {
// The few EGL names the preload needs, so the build does not depend on the EGL headers.
using EglDisplay = void*;
using EglGetProcAddress = void* (*)(const char*);
using EglQueryString = const char* (*)(EglDisplay, int);
using EglGetPlatformDisplay = EglDisplay (*)(unsigned, void*, const long*);
using EglInitialize = unsigned (*)(EglDisplay, int*, int*);
using EglTerminate = unsigned (*)(EglDisplay);
constexpr int kEglExtensions = 0x3055;
constexpr unsigned kEglPlatformSurfacelessMesa = 0x31DD;
}  // namespace

struct DriverPreload::State {
    std::mutex mutex;
    std::condition_variable released;
    // Stays true once set, so a Release that comes before the worker starts waiting is not missed.
    bool isReleased = false;
    std::thread worker;
};

DriverPreload::DriverPreload() {
    // Any value counts, even an empty one. state then stays null, which makes Release and the
    // destructor return at once.
    if (std::getenv("MM_NO_DRIVER_PRELOAD") != nullptr) return;
    state = std::make_shared<State>();
    state->worker = std::thread([s = state] {
        void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (egl == nullptr) return;
        auto getProc = reinterpret_cast<EglGetProcAddress>(dlsym(egl, "eglGetProcAddress"));
        auto query = reinterpret_cast<EglQueryString>(dlsym(egl, "eglQueryString"));
        auto initialize = reinterpret_cast<EglInitialize>(dlsym(egl, "eglInitialize"));
        auto terminate = reinterpret_cast<EglTerminate>(dlsym(egl, "eglTerminate"));
        // Asked without a display, EGL returns the client extensions, which can be read before any
        // display exists.
        const char* clientExtensions = query != nullptr ? query(nullptr, kEglExtensions) : nullptr;
        EglGetPlatformDisplay getDisplay =
            getProc != nullptr ? reinterpret_cast<EglGetPlatformDisplay>(getProc("eglGetPlatformDisplayEXT"))
                               : nullptr;
        EglDisplay display = nullptr;
        if (clientExtensions != nullptr &&
            std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") != nullptr &&
            getDisplay != nullptr && initialize != nullptr && terminate != nullptr) {
            display = getDisplay(kEglPlatformSurfacelessMesa, nullptr, nullptr);
            int major = 0, minor = 0;
            if (display != nullptr && initialize(display, &major, &minor) == 0) display = nullptr;
        }
        {
            // Held until the window's display has the driver too, so it is not unloaded in between.
            std::unique_lock lock(s->mutex);
            s->released.wait(lock, [&] { return s->isReleased; });
        }
        // terminate points into libEGL, so it must run before dlclose.
        if (display != nullptr) terminate(display);
        dlclose(egl);
    });
}

void DriverPreload::Release() {
    if (!state) return;
    const std::lock_guard lock(state->mutex);
    state->isReleased = true;
    state->released.notify_all();
}

// Release must come before the join, or a worker still waiting would never finish.
DriverPreload::~DriverPreload() {
    if (!state) return;
    Release();
    if (state->worker.joinable()) state->worker.join();
}

}  // namespace engine
