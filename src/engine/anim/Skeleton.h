#pragma once
// A skeleton: named bones in parent-first order, each with a bind pose (local position, rotation,
// scale) and the inverse of its bind matrix in model space. Shared, read-only, by every instance.
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Transform;

struct BonePose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
};
/// Local poses indexed like the skeleton's bones.
using Pose = std::vector<BonePose>;

[[nodiscard]] glm::mat4 ToMatrix(const BonePose& p);
/// Linear blend of positions and scales, shorter-arc slerp of rotations; w = 0 gives a.
[[nodiscard]] BonePose Blend(const BonePose& a, const BonePose& b, float w);

struct Bone {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    BonePose bindPose;
    glm::mat4 inverseBind{1.f};
};

class Skeleton {
public:
    /// Appends a bone; its parent must already exist (-1 for a root). A duplicate name or a bad
    /// parent logs an error and returns -1, leaving the skeleton unchanged.
    int AddBone(std::string name, int parent, const BonePose& bindPose = {});
    /// Bone index by name, -1 when absent.
    [[nodiscard]] int FindBone(std::string_view name) const;
    [[nodiscard]] const Bone& bone(int index) const { return boneList[size_t(index)]; }
    [[nodiscard]] const std::vector<Bone>& bones() const { return boneList; }
    [[nodiscard]] int BoneCount() const { return int(boneList.size()); }
    [[nodiscard]] Pose BindPose() const;
    /// Model-space matrices of a local pose (one per bone).
    void ComputeModelMatrices(const Pose& local, std::vector<glm::mat4>& out) const;

    /// A skeleton of every object below root (root excluded), depth first, bind pose = the current
    /// local values. Names must be unique; later duplicates are skipped with a log line.
    [[nodiscard]] static std::shared_ptr<Skeleton> FromHierarchy(const Transform& root);

private:
    std::vector<Bone> boneList;
    std::vector<glm::mat4> bindModel;  // model-space bind matrices, to derive children's
};

}  // namespace engine
