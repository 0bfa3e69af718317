#include "engine/render/GpuResource.h"

namespace engine {

namespace {
std::vector<GpuRelease>& Pending() {
    // Never destroyed: textures and meshes held by other statics release into it at exit.
    static auto* pending = new std::vector<GpuRelease>();
    return *pending;
}
}  // namespace

void GpuGarbage::Queue(GpuKind kind, const GpuHandle& handle) {
    if (handle.IsLive()) Pending().push_back({kind, handle});
}

void GpuGarbage::Drain(std::vector<GpuRelease>& out) {
    out.insert(out.end(), Pending().begin(), Pending().end());
    Pending().clear();
}

}  // namespace engine
