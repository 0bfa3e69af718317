/*
 * Turns progress into an eased fraction by clamping it and then choosing a formula in one switch;
 * the longer formulas sit in helpers that rely on that clamp. In-out curves are built from two
 * half-size pieces that meet at 0.5. Name and Parse share one table indexed by the numeric value
 * of Ease, so the enum and the table must keep the same order. Nothing here holds state between
 * calls.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine::easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

float PowIn(float t, float p) { return std::pow(t, p); }
// PowIn turned half round: both time and value are mirrored, so the fast part comes first.
float PowOut(float t, float p) { return 1.f - std::pow(1.f - t, p); }
float PowInOut(float t, float p) {
    // The factor 2^(p-1) brings the first half to exactly 0.5 at the middle: for p = 3, 4 * 0.125
    // = 0.5. The second half starts there too, at 1 - 1 / 2.
    return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

// Four parabolas that touch 1 where they join. As n is d squared, the first reaches 1 at t = 1 /
// d. Each later piece shifts t to the middle of its arc and adds the arc's lowest value: the
// second spans 1 / d to 2 / d, dips to 0.75 and ends at 0.25 + 0.75 = 1.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float ElasticIn(float t) {
    // Pinned because the swing has not died out at the far end: at t = 0 the formula gives about
    // -0.0005. ElasticOut has the same remainder at t = 1.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
}
float ElasticOut(float t) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
}
float ElasticInOut(float t) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // With this period the sine is -1 at t = 0.5 (-1.125 * 80 degrees = -90), so both halves give
    // 0.5 there.
    const float c = 2.f * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                    : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
}

// A settling overshoot: quick rise, a few shrinking swings about the target.
float Spring(float t) {
    // The power fades the sine out by t = 1 and the last factor falls from 2.2 to 1, so the ends
    // come out at 0 and 1. A t above 1 would raise a negative base to a fractional power and give
    // NaN.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) *
           (1.f + 1.2f * (1.f - t));
}
// Four swings that die out linearly; the (1 - t) factor makes the end exactly 0.
float Shake(float t) { return std::sin(8.f * kPi * t) * (1.f - t); }
// One hit towards the target (peaking at 1 near t = 0.09), then damped rebounds back to 0.
float Punch(float t) { return std::sin(5.f * kPi * t) * (1.f - t) * (1.f - t) / 0.81804f; }

// Must follow the order of Ease. Too many names fail to compile, but too few leave empty entries
// without an error. kEaseCount is taken from punch, so a value added after punch is not counted.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",    "inQuad",     "outQuad",      "inOutQuad",   "inCubic",   "outCubic",   "inOutCubic",
    "inQuart",   "outQuart",   "inOutQuart",   "inQuint",     "outQuint",  "inOutQuint", "inSine",
    "outSine",   "inOutSine",  "inExpo",       "outExpo",     "inOutExpo", "inCirc",     "outCirc",
    "inOutCirc", "inBounce",   "outBounce",    "inOutBounce", "inBack",    "outBack",    "inOutBack",
    "inElastic", "outElastic", "inOutElastic", "spring",      "shake",     "punch",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Also keeps the square roots of the circular curves and the power in Spring away from
    // negative arguments.
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::inQuad:
            return PowIn(t, 2);
        case Ease::outQuad:
            return PowOut(t, 2);
        case Ease::inOutQuad:
            return PowInOut(t, 2);
        case Ease::inCubic:
            return PowIn(t, 3);
        case Ease::outCubic:
            return PowOut(t, 3);
        case Ease::inOutCubic:
            return PowInOut(t, 3);
        case Ease::inQuart:
            return PowIn(t, 4);
        case Ease::outQuart:
            return PowOut(t, 4);
        case Ease::inOutQuart:
            return PowInOut(t, 4);
        case Ease::inQuint:
            return PowIn(t, 5);
        case Ease::outQuint:
            return PowOut(t, 5);
        case Ease::inOutQuint:
            return PowInOut(t, 5);
        case Ease::inSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::outSine:
            return std::sin(t * kPi / 2.f);
        case Ease::inOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        // The exponential curves are pinned at their ends: 2^-10 is not 0.
        case Ease::inExpo:
            return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
        case Ease::outExpo:
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::inOutExpo:
            // After the clamp t is exactly 0 or 1 here, so returning it pins both ends.
            if (t <= 0.f || t >= 1.f) return t;
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::inCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::outCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::inOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
        case Ease::inBounce:
            // The out curve mirrored in time and value, so the small bounces come first.
            return 1.f - BounceOut(1.f - t);
        case Ease::outBounce:
            return BounceOut(t);
        case Ease::inOutBounce:
            return t < 0.5f ? (1.f - BounceOut(1.f - 2.f * t)) / 2.f : (1.f + BounceOut(2.f * t - 1.f)) / 2.f;
        case Ease::inBack:
            // Negative until t passes kBack / (kBack + 1), about 0.63, with a dip of about 0.1
            // below the start.
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::outBack: {
            const float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::inOutBack: {
            // Each half is drawn at half height, so the larger constant keeps the dip at about
            // 0.1.
            const float c = kBack * 1.525f;
            return t < 0.5f
                       ? (4.f * t * t * ((c + 1.f) * 2.f * t - c)) / 2.f
                       : ((2.f * t - 2.f) * (2.f * t - 2.f) * ((c + 1.f) * (2.f * t - 2.f) + c) + 2.f) / 2.f;
        }
        case Ease::inElastic:
            return ElasticIn(t);
        case Ease::outElastic:
            return ElasticOut(t);
        case Ease::inOutElastic:
            return ElasticInOut(t);
        case Ease::spring:
            return Spring(t);
        case Ease::shake:
            return Shake(t);
        case Ease::punch:
            return Punch(t);
    }
    // Reached only by a number cast to Ease that is not an enumerator; it acts as linear, as in
    // Name.
    return t;
}

std::string_view Name(Ease ease) {
    const int i = int(ease);
    return i >= 0 && i < kEaseCount ? kNames[size_t(i)] : std::string_view("linear");
}

std::optional<Ease> Parse(std::string_view name) {
    // "easeOutBack" becomes "OutBack" and matches outBack. A bare "ease" is not stripped and finds
    // no match.
    if (name.size() > 4 && EqualsIgnoreCase(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (int i = 0; i < kEaseCount; ++i)
        if (EqualsIgnoreCase(kNames[size_t(i)], name)) return Ease(i);
    return std::nullopt;
}

}  // namespace engine::easing
