/*
 * Saves screenshots through the virtual ReadPixels and implements the headless renderer. Its
 * Render empties the GPU release queue, then walks the draw list to count draws and triangles,
 * adding them to the shared FrameStats as well as its own per-frame figures.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

bool Renderer::SaveScreenshot(const std::string& path) {
    Bitmap image;
    if (!ReadPixels(image)) {
        Log::Error("Screenshot not taken (nothing on screen): ", path);
        return false;
    }
    return image.WritePng(path);
}

void NullRenderer::Render(const DrawList& frame) {
    frameStats = {};
    // Nothing ever reaches a GPU here, but the queue must not grow without bound.
    released.clear();
    GpuGarbage::Drain(released);
    frameStats.cameras = static_cast<int>(frame.cameras().size());
    for (const CameraDesc& cam : frame.cameras()) {
        for (const DrawItem& item : frame.items()) {
            // An item counts once for each camera whose mask has its layer bit: layer 3 needs bit
            // value 8.
            if ((cam.cullingMask >> item.layer) & 1u) {
                ++frameStats.drawCalls;
                frameStats.triangles += static_cast<long long>(item.mesh->indices.size() / 3);
                FrameStats::Current().triangles += static_cast<long long>(item.mesh->indices.size() / 3);
            }
        }
    }
    for (const CanvasDraw* c : frame.canvases()) {
        frameStats.drawCalls += static_cast<int>(c->batch.commands().size());
        frameStats.uiQuads += static_cast<int>(c->batch.QuadCount());
        FrameStats::Current().triangles += static_cast<std::int64_t>(c->batch.indices().size() / 3);
    }
    FrameStats::Current().drawCalls += frameStats.drawCalls;
}

// The bitmap becomes opaque black at the screen size, but the false result makes SaveScreenshot
// log an error and write no file.
bool NullRenderer::ReadPixels(Bitmap& out) {
    out.Resize(size.x, size.y, {0, 0, 0, 255});
    return false;
}

}  // namespace engine
