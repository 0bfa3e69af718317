#pragma once
// An authored curve: keyframes (time, value, in and out tangents) joined by cubic Hermite segments.
// Before the first key and after the last the curve holds the end values.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope arriving at the key
    float outTangent = 0.f;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Flat tangents at both ends: a smooth start and stop.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float value);

    /// Inserts a key, keeping time order; returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
    /// Sets both tangents of every key to the slope between its neighbours (flat at the ends).
    void SmoothTangents();

    /// Value at time; 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keyframes; }
    [[nodiscard]] int length() const { return int(keyframes.size()); }
    [[nodiscard]] bool empty() const { return keyframes.empty(); }
    /// Time of the first and last keys (0, 0 when empty).
    [[nodiscard]] float StartTime() const { return keyframes.empty() ? 0.f : keyframes.front().time; }
    [[nodiscard]] float EndTime() const { return keyframes.empty() ? 0.f : keyframes.back().time; }

private:
    std::vector<Keyframe> keyframes;
};

}  // namespace engine
