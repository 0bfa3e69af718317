/*
 * Collects one frame's cameras, mesh draws, bones and canvases into flat arrays. Clear must run
 * before each new frame is filled; it empties the lists but keeps the pooled canvases, which
 * NextCanvas hands out again. Mesh and material are stored as pointers, so they must outlive the
 * list's use.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    cameraList.clear();
    itemList.clear();
    bonePool.clear();
    // Only the count goes back to zero: canvasPool keeps its objects, and each batch is Reset when
    // its canvas is next handed out.
    canvasCount = 0;
    canvasOrder.clear();
}

int DrawList::AddCamera(const CameraDesc& camera) {
    cameraList.push_back(camera);
    return static_cast<int>(cameraList.size() - 1);
}

void DrawList::Submit(const Mesh* mesh, const Material* material, const glm::mat4& world, std::uint32_t layer,
                      std::span<const glm::mat4> bones) {
    if (mesh == nullptr || mesh->indices.empty()) return;
    DrawItem item;
    item.mesh = mesh;
    item.material = material;
    item.world = world;
    // Wraps the layer into 0..31, so 33 becomes 1.
    item.layer = layer & 31u;
    if (!bones.empty()) {
        // Taken before the insert, so it is the index of this draw's first matrix. It is an index
        // because bonePool may reallocate as it grows.
        item.firstBone = static_cast<std::uint32_t>(bonePool.size());
        // Matrices past kMaxBones are dropped: of 60 bones the first 56 are copied.
        item.boneCount = static_cast<std::uint32_t>(std::min<std::size_t>(bones.size(), kMaxBones));
        bonePool.insert(bonePool.end(), bones.begin(), bones.begin() + item.boneCount);
    }
    itemList.push_back(item);
}

CanvasDraw& DrawList::NextCanvas() {
    // The pool grows only when a frame uses more canvases than any before. Each canvas is
    // allocated separately, so growth does not move it and batch references already returned stay
    // valid.
    if (canvasCount == canvasPool.size()) canvasPool.push_back(std::make_unique<CanvasDraw>());
    CanvasDraw& c = *canvasPool[canvasCount++];
    canvasOrder.push_back(&c);
    return c;
}

UiBatch& DrawList::AddScreenCanvas(Vec2 canvasSize, int sortOrder, float pixelScale) {
    CanvasDraw& c = NextCanvas();
    c.sortOrder = sortOrder;
    c.isWorldSpace = false;
    c.world = glm::mat4(1.f);
    c.batch.Reset(canvasSize, pixelScale);
    // Insertion keeps equal orders in arrival order without the temporary buffer of stable_sort.
    for (std::size_t i = canvasOrder.size() - 1; i > 0 && canvasOrder[i - 1]->sortOrder > sortOrder; --i)
        std::swap(canvasOrder[i - 1], canvasOrder[i]);
    return c.batch;
}

UiBatch& DrawList::AddWorldCanvas(Vec2 canvasSize, const glm::mat4& canvasToWorld, std::uint32_t layer) {
    CanvasDraw& c = NextCanvas();
    c.sortOrder = 0;
    c.isWorldSpace = true;
    c.world = canvasToWorld;
    c.layer = layer & 31u;
    c.batch.Reset(canvasSize, 1.f);
    return c.batch;
}

}  // namespace engine
