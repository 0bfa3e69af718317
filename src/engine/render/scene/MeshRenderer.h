#pragma once
// Mesh renderers: draw a mesh with a material at the object's transform, on the object's layer.
// `sharedMaterial` may be shared by many renderers (a library material); `material()` makes this
// renderer's private copy the first time it is asked for, as a per-object colour change needs.
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {

class Transform;

class MeshRenderer : public Component {
    MM_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;

    /// This renderer's own material (copied from the shared one on first use; never null).
    [[nodiscard]] Material& material();
    void SetMaterial(std::shared_ptr<Material> m);
    [[nodiscard]] bool HasPrivateMaterial() const { return hasPrivateCopy; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] std::uint32_t Hooks() const override { return 0; }

private:
    bool hasPrivateCopy = false;
};

/// A skinned mesh: vertices follow bones. bones[i] pairs with bindPoses[i] (the inverse of bone i's
/// mesh-space pose when the mesh was bound). A missing bone leaves its vertices in the bind pose.
class SkinnedMeshRenderer final : public MeshRenderer {
    MM_COMPONENT(SkinnedMeshRenderer)
public:
    std::vector<Ref<Transform>> bones;
    std::vector<glm::mat4> bindPoses;

    /// Points bones at the transforms of those names under skeletonRoot (several meshes can share
    /// one skeleton this way). Logs each missing name; returns how many were found.
    int BindBones(const Transform& skeletonRoot, const std::vector<std::string>& boneNames);
    /// Bone matrices from mesh space to mesh space for this frame, written to out (resized).
    void ComputeBoneMatrices(std::vector<glm::mat4>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
