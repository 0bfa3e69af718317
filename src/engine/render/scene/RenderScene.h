#pragma once
// The world's rendering registry: cameras, renderers and lights register while enabled, and Collect
// turns them into this frame's DrawList (no allocation in the steady state). Other systems (the
// interface) add their canvases through overlays; Render hands the frame to a Renderer.
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class SkinnedMeshRenderer;

class RenderScene final : public Subsystem {
public:
    /// The world's registry, created on first use.
    [[nodiscard]] static RenderScene& For(World& world);
    [[nodiscard]] static RenderScene* Find(const World& world);

    /// Ambient, fog and the light's defaults (the light itself comes from the first enabled Light).
    RenderEnvironment environment;

    /// Fills frame() from the registered components, then runs the overlays; screenSize in pixels.
    void Collect(glm::ivec2 screenSize);
    /// Collect at the renderer's screen size, then renderer.Render.
    void Render(Renderer& renderer);
    /// Runs at the end of every Collect with the frame to add to (interface canvases).
    int AddOverlay(std::function<void(DrawList&)> overlay);
    void RemoveOverlay(int id);

    [[nodiscard]] DrawList& frame() { return drawList; }
    [[nodiscard]] glm::ivec2 screenSize() const { return screen; }
    [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameraList; }
    /// The enabled camera tagged "MainCamera", else the enabled screen camera of lowest depth; may be null.
    [[nodiscard]] Camera* MainCamera() const;

    void Add(Camera& c) { AddUnique(cameraList, &c); }
    void Remove(Camera& c) { RemoveFrom(cameraList, &c); }
    void Add(MeshRenderer& r) { AddUnique(rendererList, &r); }
    void Remove(MeshRenderer& r) { RemoveFrom(rendererList, &r); }
    void Add(SkinnedMeshRenderer& r) { AddUnique(skinnedList, &r); }
    void Remove(SkinnedMeshRenderer& r) { RemoveFrom(skinnedList, &r); }
    void Add(Light& l) { AddUnique(lightList, &l); }
    void Remove(Light& l) { RemoveFrom(lightList, &l); }

private:
    template <class T>
    static void AddUnique(std::vector<T*>& v, T* p) {
        for (T* q : v)
            if (q == p) return;
        v.push_back(p);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& v, T* p) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == p) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    DrawList drawList;
    glm::ivec2 screen{1280, 720};
    std::vector<Camera*> cameraList;
    std::vector<MeshRenderer*> rendererList;
    std::vector<SkinnedMeshRenderer*> skinnedList;
    std::vector<Light*> lightList;
    std::vector<glm::mat4> boneScratch;
    std::vector<std::pair<int, std::function<void(DrawList&)>>> overlays;
    int nextOverlay = 1;
};

}  // namespace engine
