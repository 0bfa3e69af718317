/*
 * Keeps mesh renderers registered with their world's RenderScene while enabled, and manages their
 * materials and bones. For skinned meshes, BindBones resolves names to transforms, and
 * ComputeBoneMatrices later combines those with bindPoses by index, so both lists must follow the
 * same bone order.
 */
#include "engine/render/scene/MeshRenderer.h"

#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/RenderScene.h"

namespace engine {

Material& MeshRenderer::material() {
    // Clones once; later calls return the same copy, so edits stay off the shared material. A null
    // material is replaced by a copy of the fallback.
    if (!hasPrivateCopy) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : MaterialLibrary::Fallback()->Clone();
        hasPrivateCopy = true;
    }
    return *sharedMaterial;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    // The new material may be shared, so the next material() call has to clone again.
    hasPrivateCopy = false;
}

void MeshRenderer::OnEnable() { RenderScene::For(gameObject().world()).Add(*this); }
void MeshRenderer::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject().world())) s->Remove(*this);
}
void MeshRenderer::OnDestroy() { MeshRenderer::OnDisable(); }

int SkinnedMeshRenderer::BindBones(const Transform& skeletonRoot, const std::vector<std::string>& boneNames) {
    // Sized to the names up front, so a missing bone leaves a null slot and later bones keep their
    // index.
    bones.assign(boneNames.size(), Ref<Transform>());
    int found = 0;
    for (std::size_t i = 0; i < boneNames.size(); ++i) {
        Transform* t = skeletonRoot.name == boneNames[i] ? const_cast<Transform*>(&skeletonRoot)
                                                         : skeletonRoot.FindDeep(boneNames[i]);
        if (t == nullptr) {
            Log::Error("Bone '", boneNames[i], "' not found under '", skeletonRoot.gameObject().name,
                       "' for '", HasOwner() ? gameObject().name : std::string("?"), "'");
            continue;
        }
        bones[i] = t;
        ++found;
    }
    return found;
}

void SkinnedMeshRenderer::ComputeBoneMatrices(std::vector<glm::mat4>& out) const {
    out.resize(bones.size());
    const glm::mat4 worldToMesh = HasOwner() ? transform().worldToLocalMatrix() : glm::mat4(1.f);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Transform* bone = bones[i].get();
        if (bone == nullptr || i >= bindPoses.size()) {
            out[i] = glm::mat4(1.f);  // an unmapped bone keeps its vertices where they were bound
            continue;
        }
        // Read right to left: mesh space to the bone's bind space, out to the world by its current
        // pose, then back to mesh space. A bone still in its bind pose yields the identity.
        out[i] = worldToMesh * bone->localToWorldMatrix() * bindPoses[i];
    }
}

// Repeated here so Add receives a SkinnedMeshRenderer; the inherited version would pass *this as a
// plain MeshRenderer.
void SkinnedMeshRenderer::OnEnable() { RenderScene::For(gameObject().world()).Add(*this); }
void SkinnedMeshRenderer::OnDisable() {
    if (RenderScene* s = RenderScene::Find(gameObject().world())) s->Remove(*this);
}
void SkinnedMeshRenderer::OnDestroy() { SkinnedMeshRenderer::OnDisable(); }

}  // namespace engine
