/*
 * Opens an SDL2 window with a desktop GL or GL ES context and hands both back as one owning
 * object. Create runs in stages that build on each other: video subsystem, context attributes,
 * window, context, GL functions, swap interval. Each resource is stored in the object as soon as
 * it exists, so an early null return lets the destructor undo just the stages that were reached.
 * The other methods query or command the stored window directly.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/StartupProfile.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

std::unique_ptr<GlWindow> GlWindow::Create(const WindowDesc& desc) {
    std::unique_ptr<GlWindow> w(new GlWindow());
    // The driver loads on a worker while SDL connects to the display.
    w->preload = std::make_unique<DriverPreload>();
    StartupProfile::Scope sdlProfile("sdl");
    // When video is already running, ownsVideo stays false and the destructor leaves the subsystem
    // to whoever started it. A failed init also returns before the flag is set, so nothing is quit
    // that never started.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("Cannot open a window: no video device (", SDL_GetError(), ")");
            return nullptr;
        }
        w->ownsVideo = true;
    }
    // With no display SDL falls back to a driver that shows nothing; a game nobody can see is no success.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL reads this hint from the SDL_VIDEODRIVER environment variable too, so a run that names
    // "dummy" or "offscreen" on purpose passes the check below, while an unset or empty value does
    // not.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || *asked == '\0')) {
        Log::Error("Cannot open a window: no display answered (SDL offers only its invisible '", driver,
                   "' driver; SDL_VIDEODRIVER=", driver, " runs on it anyway)");
        return nullptr;
    }
    // GL attributes are global SDL state read while the window and context are created, so
    // leftovers are cleared here and the new values must be set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    if (desc.useGles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.isHidden) flags |= SDL_WINDOW_HIDDEN;
    if (desc.isFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const StartupProfile::Scope windowProfile("window");
    w->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 desc.width, desc.height, flags);
    if (w->window == nullptr) {
        Log::Error("Cannot open a ", desc.width, "x", desc.height, " window: ", SDL_GetError());
        return nullptr;
    }
    const StartupProfile::Scope contextProfile("context");
    w->context = SDL_GL_CreateContext(w->window);
    if (w->context == nullptr) {
        Log::Error("Cannot create an ", desc.useGles ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                   " context: ", SDL_GetError());
        return nullptr;
    }
    w->preload->Release();
    w->isGles = desc.useGles;
    // Needs a current context, which SDL_GL_CreateContext has just provided; the glGetString calls
    // further down depend on these loaded functions.
    if (!gl::LoadFunctions()) {
        Log::Error("The graphics driver lacks functions the game needs");
        return nullptr;
    }
    // Adaptive vsync first, then plain vsync; without either the loop still runs (uncapped).
    if (desc.hasVsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!desc.hasVsync) SDL_GL_SetSwapInterval(0);
    Log::Info("Graphics: ", reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER)), ", ",
              reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)));
    return w;
}

// Runs for half-built windows as well, hence the checks. The context goes before its window and
// video last; preload is a member, so it is destroyed only after this body.
GlWindow::~GlWindow() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

bool GlWindow::IsFullscreen() const {
    // The desktop flag is two bits (0x1001) and includes the plain fullscreen bit (0x1), so the
    // whole mask is compared; a simple non-zero test would also accept exclusive fullscreen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GlWindow::SetFullscreen(bool isFullscreen) {
    if (SDL_SetWindowFullscreen(window, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Error("Cannot switch fullscreen: ", SDL_GetError());
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace engine
