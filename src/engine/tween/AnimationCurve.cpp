/*
 * Keeps keyframes in time order and finds a value by locating the segment around the asked time
 * and blending its two ends with their tangents. The constructor, which the three factories go
 * through, sorts once, and AddKey inserts in place, so Evaluate can use a binary search.
 * SmoothTangents works from the keys present when it is called, so call it again after adding
 * more.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyframes(std::move(keys)) {
    // Stable, so keys sharing a time stay in the order given and can form a jump: with values 1
    // and then 5 at time 1, the curve nears 1 from the left and is 5 at time 1 itself.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float dt = t1 - t0;
    const float slope = dt != 0.f ? (v1 - v0) / dt : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Goes after keys of equal time, matching the constructor's order for duplicates.
    auto it = std::upper_bound(keyframes.begin(), keyframes.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keyframes.insert(it, key);
    return int(it - keyframes.begin());
}

void AnimationCurve::SmoothTangents() {
    const size_t n = keyframes.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0.f;
        if (i > 0 && i + 1 < n) {
            // Keys (0, 0), (1, 5), (4, 8) give the middle one a slope of 8 / 4 = 2; its own value
            // plays no part.
            const float dt = keyframes[i + 1].time - keyframes[i - 1].time;
            if (dt > 0.f) slope = (keyframes[i + 1].value - keyframes[i - 1].value) / dt;
        }
        keyframes[i].inTangent = keyframes[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keyframes.empty()) return 0.f;
    if (time <= keyframes.front().time) return keyframes.front().value;
    if (time >= keyframes.back().time) return keyframes.back().value;
    // For a time strictly between the end keys, hi is neither the first key nor the end, so hi - 1
    // is valid.
    auto hi = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    // An infinite tangent authors a step: hold the left value until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs 0 to 1, hence the factor dt. Linear(0, 0,
    // 2, 4) at time 1 has s = 0.5 and slopes of 2: 0.5 + 2 - 0.5 = 2.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
