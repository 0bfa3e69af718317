/*
 * Builds skeletons bone by bone or from an object hierarchy, and turns local poses into
 * model-space matrices. AddBone accepts only a parent that is already in the list, so parents come
 * before their children. ComputeModelMatrices relies on that order to finish in a single forward
 * pass.
 */
#include "engine/anim/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Scaling the columns of the rotation puts scale first, then rotation, then translation. With
// scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
glm::mat4 ToMatrix(const BonePose& p) {
    glm::mat4 m = glm::mat4_cast(p.rotation);
    m[0] *= p.scale.x;
    m[1] *= p.scale.y;
    m[2] *= p.scale.z;
    m[3] = glm::vec4(p.position, 1.f);
    return m;
}

BonePose Blend(const BonePose& a, const BonePose& b, float w) {
    if (w <= 0.f) return a;
    if (w >= 1.f) return b;
    BonePose out;
    out.position = a.position + (b.position - a.position) * w;
    out.scale = a.scale + (b.scale - a.scale) * w;
    // Normalizing removes the rounding error of slerp, as ToMatrix expects a unit quaternion.
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, w));
    return out;
}

int Skeleton::AddBone(std::string name, int parent, const BonePose& bindPose) {
    if (parent < -1 || parent >= BoneCount()) {
        Log::Error("skeleton: bone '", name, "' has no parent ", parent);
        return -1;
    }
    if (FindBone(name) >= 0) {
        Log::Error("skeleton: bone '", name, "' is already defined");
        return -1;
    }
    const glm::mat4 local = ToMatrix(bindPose);
    const glm::mat4 model = parent >= 0 ? bindModel[size_t(parent)] * local : local;
    // bindModel and boneList grow together, so one index serves both; the checks above return
    // before either is touched.
    bindModel.push_back(model);
    boneList.push_back(Bone{std::move(name), parent, bindPose, glm::inverse(model)});
    return BoneCount() - 1;
}

int Skeleton::FindBone(std::string_view name) const {
    for (size_t i = 0; i < boneList.size(); ++i)
        if (boneList[i].name == name) return int(i);
    return -1;
}

Pose Skeleton::BindPose() const {
    Pose p;
    p.reserve(boneList.size());
    for (const Bone& b : boneList) p.push_back(b.bindPose);
    return p;
}

void Skeleton::ComputeModelMatrices(const Pose& local, std::vector<glm::mat4>& out) const {
    out.resize(boneList.size());
    for (size_t i = 0; i < boneList.size(); ++i) {
        const glm::mat4 m = i < local.size() ? ToMatrix(local[i]) : ToMatrix(boneList[i].bindPose);
        const int parent = boneList[i].parent;
        // The parent's entry is already final here. A pose shorter than the bone list is completed
        // from the bind pose.
        out[i] = parent >= 0 ? out[size_t(parent)] * m : m;
    }
}

namespace {
void AddChildren(Skeleton& s, const Transform& t, int parentIndex) {
    for (Transform* child : t.Children()) {
        const std::string& name = child->gameObject().name;
        int index = -1;
        if (s.FindBone(name) >= 0)
            Log::Error("skeleton: a second bone named '", name, "' is skipped");
        else
            index = s.AddBone(name, parentIndex,
                              BonePose{child->localPosition(), child->localRotation(), child->localScale()});
        // The children of a skipped object are not visited, as they would have no parent bone to
        // attach to.
        if (index >= 0) AddChildren(s, *child, index);
    }
}
}  // namespace

std::shared_ptr<Skeleton> Skeleton::FromHierarchy(const Transform& root) {
    auto s = std::make_shared<Skeleton>();
    // Objects directly below root become root bones, so model space is the local space of root.
    AddChildren(*s, root, -1);
    return s;
}

}  // namespace engine
