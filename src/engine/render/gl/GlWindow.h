#pragma once
// The SDL2 window with its GL context: resizable, high-DPI (sizes in drawable pixels), vsync,
// borderless fullscreen. Desktop asks for GL 3.3 core; `useGles` asks for OpenGL ES 3.0 instead.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/render/gl/GlDriverPreload.h"

struct SDL_Window;

namespace engine {

struct WindowDesc {
    std::string title = "Mano a Mano";
    int width = 1280;
    int height = 720;
    bool isFullscreen = false;
    bool isHidden = false;  // tests and off-screen rendering
    bool hasVsync = true;
    bool useGles = false;
};

class GlWindow {
public:
    /// Opens the window and its context and loads GL; null and a clear error line when it cannot
    /// (the caller exits with code 1).
    [[nodiscard]] static std::unique_ptr<GlWindow> Create(const WindowDesc& desc);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    [[nodiscard]] glm::ivec2 DrawableSize() const;
    [[nodiscard]] glm::ivec2 WindowSize() const;
    [[nodiscard]] bool IsFullscreen() const;
    /// Borderless fullscreen on the current display, or back to the window.
    void SetFullscreen(bool isFullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void Swap();
    [[nodiscard]] bool IsGles() const { return isGles; }
    [[nodiscard]] SDL_Window* native() const { return window; }

private:
    GlWindow() = default;
    std::unique_ptr<DriverPreload> preload;  // first, so it goes last
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool ownsVideo = false;
    bool isGles = false;
};

}  // namespace engine
