#pragma once
// Binds a skinned mesh's bone names to the bones that move it: the bones of a skeleton (pose buffer)
// or the transforms below a root object (a figure's bone objects), matched by name. A name that is
// not found is reported in one log line and follows the root, so the mesh still renders; the other
// bones map as usual.
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Skeleton;
class Transform;

class SkinBinding {
public:
    /// Maps onto skeleton bone indices; missing names map to bone 0. Returns true when all were found.
    bool Bind(const std::vector<std::string>& meshBones, const Skeleton& skeleton,
              const std::string& meshName = {});
    /// Maps onto transforms below root (root excluded) by name; missing names map to root itself.
    bool Bind(const std::vector<std::string>& meshBones, Transform& root, const std::string& meshName = {});

    [[nodiscard]] int boneCount() const { return int(names.size()); }
    /// Skeleton bone per mesh bone (skeleton binding).
    [[nodiscard]] const std::vector<int>& boneIndices() const { return indices; }
    /// Transform per mesh bone (transform binding).
    [[nodiscard]] const std::vector<Ref<Transform>>& boneTransforms() const { return transforms; }
    /// The mesh bone names that were not found, in mesh order.
    [[nodiscard]] const std::vector<std::string>& missingBones() const { return missing; }

    /// skin[i] = boneModel[index i] × meshInverseBind[i] (identity past the end of meshInverseBind).
    void ComputeSkinMatrices(const std::vector<glm::mat4>& boneModel,
                             const std::vector<glm::mat4>& meshInverseBind,
                             std::vector<glm::mat4>& out) const;
    /// skin[i] = meshWorldToLocal × bone i's local-to-world × meshInverseBind[i]; a bone destroyed
    /// since binding follows the root (or identity once the root is gone too).
    void ComputeSkinMatrices(const glm::mat4& meshWorldToLocal, const std::vector<glm::mat4>& meshInverseBind,
                             std::vector<glm::mat4>& out) const;

private:
    void Report(const std::string& meshName, const std::string& target) const;
    std::vector<std::string> names;
    std::vector<int> indices;
    std::vector<Ref<Transform>> transforms;
    Ref<Transform> rootTransform;
    std::vector<std::string> missing;
};

}  // namespace engine
