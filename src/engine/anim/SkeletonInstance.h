#pragma once
// One animated copy of a skeleton: its current local pose, the bone transforms it drives (objects
// below the animated object named like the bones, so anything parented under a bone follows), and
// the model-space and skinning matrices the renderer reads.
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

class SkeletonInstance {
public:
    /// Starts from the bind pose; forgets the bound transforms.
    void Reset(std::shared_ptr<const Skeleton> skeleton);
    [[nodiscard]] const Skeleton* skeleton() const { return shared.get(); }
    [[nodiscard]] const std::shared_ptr<const Skeleton>& sharedSkeleton() const { return shared; }

    /// Finds each bone's transform by name below root (root excluded, inactive included); bones
    /// without one are only posed in the buffer. Returns how many were found.
    int BindTransforms(const Transform& root);
    [[nodiscard]] bool HasBoundTransforms() const { return isBound; }
    /// Copies the local pose onto the bound transforms that still exist.
    void WriteToTransforms() const;
    /// Recomputes model and skinning (model × inverse bind) matrices from the local pose.
    void UpdateMatrices();

    Pose local;  // the current local pose, one entry per bone
    [[nodiscard]] const std::vector<glm::mat4>& modelMatrices() const { return model; }
    [[nodiscard]] const std::vector<glm::mat4>& skinningMatrices() const { return skin; }
    [[nodiscard]] const std::vector<Ref<Transform>>& boneTransforms() const { return transforms; }

private:
    std::shared_ptr<const Skeleton> shared;
    std::vector<Ref<Transform>> transforms;
    std::vector<glm::mat4> model;
    std::vector<glm::mat4> skin;
    bool isBound = false;
};

}  // namespace engine
