#pragma once
// A clip: keyframed tracks per bone name (positions and scales interpolated linearly, rotations by
// slerp), a length in seconds, a looping flag and optional named events. A procedural clip computes
// its pose from the time instead of (or after) its tracks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"

namespace engine {

struct VectorKey {
    float time = 0.f;
    Vec3 value{0.f};
};
struct RotationKey {
    float time = 0.f;
    Quat value{1.f, 0.f, 0.f, 0.f};
};
struct BoneTrack {
    std::string bone;
    std::vector<VectorKey> positions;  // each list sorted by time; an empty one leaves that part alone
    std::vector<RotationKey> rotations;
    std::vector<VectorKey> scales;
};
struct AnimationEvent {
    float time = 0.f;  // seconds into the clip
    std::string name;
};

class AnimationClip {
public:
    /// Writes the pose at a time into out (already holding a base pose, bind or previous).
    using Procedural = std::function<void(float time, const Skeleton& skeleton, Pose& out)>;

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool isLooping)
        : name(std::move(name)), length(length), isLooping(isLooping) {}

    std::string name;
    float length = 1.f;  // seconds; at least the last key's time
    bool isLooping = false;
    std::vector<AnimationEvent> events;
    Procedural procedural;

    /// The track of a bone, made on first use.
    BoneTrack& Track(std::string_view bone);
    [[nodiscard]] const std::vector<BoneTrack>& tracks() const { return trackList; }
    /// Keys are inserted in time order; a key past the length extends it.
    void AddPositionKey(std::string_view bone, float time, const Vec3& value);
    void AddRotationKey(std::string_view bone, float time, const Quat& value);
    void AddScaleKey(std::string_view bone, float time, const Vec3& value);

    /// Skeleton bone index per track (-1 where the skeleton lacks the bone); compute once per skeleton.
    [[nodiscard]] std::vector<int> Bind(const Skeleton& skeleton) const;
    /// Samples at time seconds, clamped to [0, length]; bones without a track keep their value in out.
    void Sample(const Skeleton& skeleton, const std::vector<int>& binding, float time, Pose& out) const;
    /// Same, binding by name on the way (tools, tests).
    void Sample(const Skeleton& skeleton, float time, Pose& out) const {
        Sample(skeleton, Bind(skeleton), time, out);
    }

private:
    std::vector<BoneTrack> trackList;
};

}  // namespace engine
