/*
 * Holds one object's pose on a shared skeleton and links it to the object's transforms. Reset
 * drops the old links, BindTransforms finds new ones by bone name, and changes to local reach
 * transforms and matrices only through the two methods at the end.
 */
#include "engine/anim/SkeletonInstance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void SkeletonInstance::Reset(std::shared_ptr<const Skeleton> skeleton) {
    shared = std::move(skeleton);
    local = shared ? shared->BindPose() : Pose{};
    transforms.clear();
    model.clear();
    skin.clear();
    isBound = false;
}

int SkeletonInstance::BindTransforms(const Transform& root) {
    transforms.assign(local.size(), Ref<Transform>());
    // Records that the search was made, not that it found every bone; a missing one stays null and
    // is skipped when writing.
    isBound = true;
    if (!shared) return 0;
    int found = 0;
    for (int i = 0; i < shared->BoneCount(); ++i) {
        Transform* t = root.FindDeep(shared->bone(i).name);
        if (t == &root) t = nullptr;
        transforms[size_t(i)] = t;
        found += t != nullptr;
    }
    return found;
}

void SkeletonInstance::WriteToTransforms() const {
    const size_t n = std::min(transforms.size(), local.size());
    for (size_t i = 0; i < n; ++i)
        if (Transform* t = transforms[i].get()) {
            const BonePose& p = local[i];
            t->SetLocalPositionAndRotation(p.position, p.rotation);
            t->SetLocalScale(p.scale);
        }
}

void SkeletonInstance::UpdateMatrices() {
    if (!shared) return;
    shared->ComputeModelMatrices(local, model);
    skin.resize(model.size());
    // Undoes the bind placement, then applies the current one: a bone bound at x = 2 and now at x
    // = 5 moves its vertices by 3.
    for (size_t i = 0; i < model.size(); ++i) skin[i] = model[i] * shared->bone(int(i)).inverseBind;
}

}  // namespace engine
