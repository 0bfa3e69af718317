/*
 * Maps a mesh's bone names either to skeleton indices or to scene transforms, then turns that map
 * into one skinning matrix per mesh bone. Each Bind replaces the whole previous map, and only the
 * ComputeSkinMatrices overload of the same kind yields matrices afterwards. Entries stay in mesh
 * bone order, so a bone that was not found still takes its place.
 */
#include "engine/anim/SkinBinding.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
const glm::mat4 kIdentity{1.f};
// Hands out a reference into list or to the constant, so no matrix is copied.
const glm::mat4& InverseBind(const std::vector<glm::mat4>& list, size_t i) {
    return i < list.size() ? list[i] : kIdentity;
}
}  // namespace

void SkinBinding::Report(const std::string& meshName, const std::string& target) const {
    if (missing.empty()) return;
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    Log::Error("skinned mesh '", meshName, "': bones not found in '", target,
               "', they follow the root: ", list);
}

bool SkinBinding::Bind(const std::vector<std::string>& meshBones, const Skeleton& skeleton,
                       const std::string& meshName) {
    names = meshBones;
    indices.clear();
    transforms.clear();
    rootTransform = nullptr;
    missing.clear();
    for (const std::string& n : meshBones) {
        const int i = skeleton.FindBone(n);
        if (i < 0) missing.push_back(n);
        // Index 0 keeps the later entries aligned with the mesh; if boneModel is empty as well,
        // the matrix step uses identity.
        indices.push_back(i < 0 ? 0 : i);
    }
    Report(meshName, skeleton.BoneCount() > 0 ? skeleton.bone(0).name : std::string("empty skeleton"));
    return missing.empty();
}

bool SkinBinding::Bind(const std::vector<std::string>& meshBones, Transform& root,
                       const std::string& meshName) {
    names = meshBones;
    indices.clear();
    transforms.clear();
    rootTransform = &root;
    missing.clear();
    for (const std::string& n : meshBones) {
        // An empty name is never searched for; it is listed as (unnamed) and tied to root.
        Transform* t = n.empty() ? nullptr : root.FindDeep(n);
        if (!t) missing.push_back(n.empty() ? std::string("(unnamed)") : n);
        transforms.emplace_back(t ? t : &root);
    }
    Report(meshName, root.HasOwner() ? root.gameObject().name : std::string("?"));
    return missing.empty();
}

void SkinBinding::ComputeSkinMatrices(const std::vector<glm::mat4>& boneModel,
                                      const std::vector<glm::mat4>& meshInverseBind,
                                      std::vector<glm::mat4>& out) const {
    out.resize(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        const size_t b = size_t(indices[i]);
        // Read right to left: from the mesh's bind pose into the bone's space, then to where the
        // bone is now. out must not be boneModel itself, or matrices still to be read would be
        // overwritten.
        out[i] = (b < boneModel.size() ? boneModel[b] : kIdentity) * InverseBind(meshInverseBind, i);
    }
}

void SkinBinding::ComputeSkinMatrices(const glm::mat4& meshWorldToLocal,
                                      const std::vector<glm::mat4>& meshInverseBind,
                                      std::vector<glm::mat4>& out) const {
    out.resize(transforms.size());
    Transform* root = rootTransform.get();
    for (size_t i = 0; i < transforms.size(); ++i) {
        Transform* t = transforms[i].get();
        if (!t) t = root;
        out[i] = t ? meshWorldToLocal * t->localToWorldMatrix() * InverseBind(meshInverseBind, i) : kIdentity;
    }
}

}  // namespace engine
