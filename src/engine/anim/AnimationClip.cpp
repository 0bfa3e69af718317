/*
 * Stores keyframes per bone and turns a time into a pose. Keys are inserted in time order, which
 * the binary search used in sampling relies on. Bind translates track names to bone indices once,
 * and Sample walks the tracks and that index list side by side, blends the two keys around the
 * time and writes only the parts that have keys. The clip's procedural function, if set, runs last
 * on the same pose.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// A key with the time of an existing one goes after it. Two keys at 1.0 between others thus make a
// jump: the motion runs towards the first and continues from the second.
template <class Key>
void Insert(std::vector<Key>& keys, const Key& key) {
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys.insert(it, key);
}

// Index of the last key at or before time (keys not empty), and the fraction to the next one.
template <class Key>
size_t Locate(const std::vector<Key>& keys, float time, float& fraction) {
    fraction = 0.f;
    if (time <= keys.front().time) return 0;
    if (time >= keys.back().time) return keys.size() - 1;
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // The two returns above leave a time strictly inside the keys, so i + 1 exists. With keys at
    // 0, 1 and 3, time 2 gives index 1 and fraction 0.5.
    const size_t i = size_t(hi - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    fraction = span > 0.f ? (time - keys[i].time) / span : 0.f;
    return i;
}

Vec3 SampleVector(const std::vector<VectorKey>& keys, float time) {
    float f;
    const size_t i = Locate(keys, time, f);
    // Also covers the last key, which has no successor to read.
    if (f <= 0.f) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Quat SampleRotation(const std::vector<RotationKey>& keys, float time) {
    float f;
    const size_t i = Locate(keys, time, f);
    if (f <= 0.f) return keys[i].value;
    // Normalizing removes rounding drift, so the result stays a unit rotation.
    return glm::normalize(glm::slerp(keys[i].value, keys[i + 1].value, f));
}

}  // namespace

// The reference holds only until another track is added, which may move the list's storage.
BoneTrack& AnimationClip::Track(std::string_view bone) {
    for (BoneTrack& t : trackList)
        if (t.bone == bone) return t;
    trackList.push_back(BoneTrack{std::string(bone), {}, {}, {}});
    return trackList.back();
}

void AnimationClip::AddPositionKey(std::string_view bone, float time, const Vec3& value) {
    Insert(Track(bone).positions, VectorKey{time, value});
    // Length only grows here: a key at 0.5 leaves a clip of 1 second as it is.
    length = std::max(length, time);
}

void AnimationClip::AddRotationKey(std::string_view bone, float time, const Quat& value) {
    Insert(Track(bone).rotations, RotationKey{time, value});
    length = std::max(length, time);
}

void AnimationClip::AddScaleKey(std::string_view bone, float time, const Vec3& value) {
    Insert(Track(bone).scales, VectorKey{time, value});
    length = std::max(length, time);
}

std::vector<int> AnimationClip::Bind(const Skeleton& skeleton) const {
    std::vector<int> binding;
    binding.reserve(trackList.size());
    // One entry per track, in track order; Sample depends on that pairing.
    for (const BoneTrack& t : trackList) binding.push_back(skeleton.FindBone(t.bone));
    return binding;
}

void AnimationClip::Sample(const Skeleton& skeleton, const std::vector<int>& binding, float time,
                           Pose& out) const {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    time = std::clamp(time, 0.f, std::max(length, 0.f));
    if (out.size() < size_t(skeleton.BoneCount())) out.resize(size_t(skeleton.BoneCount()));
    // Tracks added after the binding was made have no index yet and are passed over.
    const size_t n = std::min(binding.size(), trackList.size());
    for (size_t i = 0; i < n; ++i) {
        const int bone = binding[i];
        if (bone < 0) continue;
        const BoneTrack& t = trackList[i];
        BonePose& p = out[size_t(bone)];
        if (!t.positions.empty()) p.position = SampleVector(t.positions, time);
        if (!t.rotations.empty()) p.rotation = SampleRotation(t.rotations, time);
        if (!t.scales.empty()) p.scale = SampleVector(t.scales, time);
    }
    // Sees the pose with the tracks applied and may overwrite it; it gets the clamped time.
    if (procedural) procedural(time, skeleton, out);
}

}  // namespace engine
