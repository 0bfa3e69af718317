#pragma once
// The link between a CPU-side resource (mesh, texture, render texture) and its copy on the GPU.
// Resources upload lazily: the backend compares `uploadedVersion` with the resource's version.
// A resource destroyed while it has GPU objects queues them here; the backend frees them at the
// start of its next frame, so CPU code never needs a GL context to destroy a mesh.
#include <cstdint>
#include <vector>

namespace engine {

enum class GpuKind : std::uint8_t { Mesh, Texture, RenderTarget };

struct GpuHandle {
    std::uint32_t objects[4]{};  // backend-defined names (vertex array, buffers, texture, framebuffer)
    std::uint32_t uploadedVersion = 0;
    [[nodiscard]] bool IsLive() const { return objects[0] != 0 || objects[1] != 0; }
};

struct GpuRelease {
    GpuKind kind;
    GpuHandle handle;
};

class GpuGarbage {
public:
    static void Queue(GpuKind kind, const GpuHandle& handle);
    /// The backend takes the pending releases (and must free them with its context current).
    static void Drain(std::vector<GpuRelease>& out);
};

}  // namespace engine
