#pragma once
// The renderer behind the engine: draws a DrawList. The GL backend (engine/render/gl) and the null
// renderer (headless: no window, no GL call) share this interface; game code cannot tell them apart
// except by asking IsHeadless().
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;  // mesh draws plus interface batches
    int culled = 0;     // mesh draws skipped by frustum culling
    int shadowCasters = 0;
    int uiQuads = 0;
    int uploads = 0;  // meshes and textures sent to the GPU this frame
    long long triangles = 0;
    int stateChanges = 0;  // program and material switches
};

class Renderer {
public:
    virtual ~Renderer() = default;
    [[nodiscard]] virtual bool IsHeadless() const = 0;
    /// Size of the screen in pixels (the drawable size on high-DPI screens).
    [[nodiscard]] virtual glm::ivec2 ScreenSize() const = 0;
    /// Draws every camera of the frame, then the screen canvases.
    virtual void Render(const DrawList& frame) = 0;
    /// Shows the frame (swaps buffers).
    virtual void Present() = 0;
    /// Reads back what the screen shows now (rows top to bottom); false when there is nothing to read.
    virtual bool ReadPixels(Bitmap& out) = 0;
    [[nodiscard]] virtual const RenderStats& stats() const = 0;

    /// Reads the screen and writes a PNG; false and an error line when it cannot.
    bool SaveScreenshot(const std::string& path);
};

/// Headless renderer: counts what it would draw and keeps the screen size it was given.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(glm::ivec2 screenSize = {1280, 720}) : size(screenSize) {}
    [[nodiscard]] bool IsHeadless() const override { return true; }
    [[nodiscard]] glm::ivec2 ScreenSize() const override { return size; }
    void Render(const DrawList& frame) override;
    void Present() override {}
    bool ReadPixels(Bitmap& out) override;
    [[nodiscard]] const RenderStats& stats() const override { return frameStats; }

private:
    glm::ivec2 size;
    RenderStats frameStats;
    std::vector<GpuRelease> released;
};

}  // namespace engine
