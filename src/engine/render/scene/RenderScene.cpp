/*
 * Turns the components registered with a world into one frame's draw list and passes it to a
 * renderer. Collect starts from a fresh copy of the environment, so what the light writes lasts
 * one frame, then submits cameras, plain meshes, skinned meshes and finally the overlays.
 */
#include "engine/render/scene/RenderScene.h"

#include "engine/core/FrameStats.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"

namespace engine {

RenderScene& RenderScene::For(World& world) {
    if (RenderScene* s = world.GetSubsystem<RenderScene>()) return *s;
    return world.AddSubsystem<RenderScene>();
}

RenderScene* RenderScene::Find(const World& world) { return world.GetSubsystem<RenderScene>(); }

Camera* RenderScene::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameraList) {
        if (c->targetTexture) continue;
        // The first tagged camera in registration order wins whatever its depth; among the rest,
        // the strict comparison below keeps the earlier one on a tie.
        if (c->CompareTag("MainCamera")) return c;
        if (best == nullptr || c->depth < best->depth) best = c;
    }
    return best;
}

void RenderScene::Collect(glm::ivec2 screenSize) {
    const FrameStats::Timer timer(&FrameStats::drawListMs);
    screen = screenSize;
    drawList.Clear();
    drawList.environment = environment;
    DirectionalLight& light = drawList.environment.light;
    if (!lightList.empty()) {
        lightList.front()->Apply(light);
        if (lightList.front()->shadowFollowsCamera && !light.hasShadowBounds) {
            if (const Camera* main = MainCamera()) {
                const Transform& t = main->transform();
                // Centres the shadow area half its extent ahead of the camera, then drops it to y
                // = 0: an extent of 40 starts from a point 20 units along the view direction.
                Vec3 ahead = t.position() + t.forward() * (light.shadowExtent * 0.5f);
                ahead.y = 0.f;
                light.shadowCentre = ahead;
            }
        }
    } else {
        light.intensity = 0.f;
        light.castsShadows = false;
    }
    for (Camera* c : cameraList) drawList.AddCamera(c->Describe());
    for (MeshRenderer* r : rendererList) {
        if (!r->mesh) continue;
        drawList.Submit(r->mesh.get(), r->sharedMaterial.get(), r->transform().localToWorldMatrix(),
                        static_cast<std::uint32_t>(r->gameObject().layer));
    }
    for (SkinnedMeshRenderer* r : skinnedList) {
        if (!r->mesh) continue;
        // One scratch vector serves each skinned renderer in turn and is overwritten by the next.
        r->ComputeBoneMatrices(boneScratch);
        drawList.Submit(r->mesh.get(), r->sharedMaterial.get(), r->transform().localToWorldMatrix(),
                        static_cast<std::uint32_t>(r->gameObject().layer), boneScratch);
    }
    // An overlay must not add or remove overlays from here, as that would invalidate this
    // iteration.
    for (auto& [id, overlay] : overlays) overlay(drawList);
}

void RenderScene::Render(Renderer& renderer) {
    Collect(renderer.ScreenSize());
    const FrameStats::Timer timer(&FrameStats::renderMs);
    renderer.Render(drawList);
}

int RenderScene::AddOverlay(std::function<void(DrawList&)> overlay) {
    overlays.emplace_back(nextOverlay, std::move(overlay));
    // Ids count up and are not reused, so a stale id removes nothing.
    return nextOverlay++;
}

void RenderScene::RemoveOverlay(int id) {
    for (std::size_t i = 0; i < overlays.size(); ++i)
        if (overlays[i].first == id) {
            overlays.erase(overlays.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

}  // namespace engine
