/*
 * Implements the rotation, interpolation, angle and smoothing helpers for the left-handed, y-up,
 * degree-based convention. The functions keep no state; SmoothDamp's velocity lives with the
 * caller and must be passed back on the next step. Degenerate input such as a zero axis or equal
 * range ends gets a fixed result instead of a division by zero. Normalized supports this by
 * returning an exact zero vector, which AngleAxis and LookRotation test for.
 */
#include "engine/core/MathUtil.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::math {

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

// The rightmost factor acts first, hence z, x, y; swapping factors would break EulerAngles, which
// inverts this order.
Quat Euler(const Vec3& d) { return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward); }

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5.
static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    if (a >= 360.f) a -= 360.f;
    // Tiny negative values round to 360 after the addition above.
    if (a >= 359.99995f) a = 0.f;
    return a;
}

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    Vec3 f = q * kForward, r = q * kRight, u = q * kUp;
    float x, y, z;
    // Looking straight up or down, yaw and roll turn about the same line. Roll is set to 0 and the
    // whole turn is read as yaw from the right vector.
    if (std::fabs(f.y) > 0.99999f) {
        x = f.y < 0 ? 90.f : -90.f;
        z = 0.f;
        y = std::atan2(-r.z, r.x) * kRad2Deg;
    } else {
        x = std::asin(Clamp(-f.y, -1.f, 1.f)) * kRad2Deg;
        y = std::atan2(f.x, f.z) * kRad2Deg;
        // r.y is cos x · sin z and u.y is cos x · cos z, so the shared positive cos x cancels in
        // atan2.
        z = std::atan2(r.y, u.y) * kRad2Deg;
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3(0)) return Identity();
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // forward parallel to up: pick any perpendicular right
        r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
        // Turns r into the part of the chosen axis perpendicular to f: for f = +y it ends as +x. A
        // zero up takes this branch too.
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign picks the shorter arc.
    Quat bb = glm::dot(a, b) < 0.f ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    float len = glm::length(r);
    return len > 1e-12f ? r / len : Identity();
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle, so 0.7071 gives 2 · 45 = 90 degrees. The
    // absolute value makes q and -q count as equal.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = d > 1.f ? 1.f : d;
    // Differences below about 0.16 degrees read as 0, which makes RotateTowards finish exactly on
    // its target.
    return d > 0.999999f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // For rotations 90 degrees apart and maxDegrees 30, this goes a third of the way.
    return glm::slerp(from, dot(from, to) < 0 ? -to : to, std::fmin(1.f, maxDegrees / angle));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the remainder is -340, which the lines below turn into +20.
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

bool Approximately(float a, float b) {
    // The tolerance is relative for large values, but at least 8e-6 so that values near zero can
    // still match.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }  // default rounding mode is to nearest-even

int FloorToInt(float v) { return int(std::floor(v)); }

Vec3 Normalized(const Vec3& v) {
    float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}

float Magnitude(const Vec3& v) { return glm::length(v); }

float Angle(const Vec3& a, const Vec3& b) {
    float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    return std::acos(Clamp(glm::dot(a, b) / den, -1.f, 1.f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // From +z to +x about +y gives +90. Opposite vectors have a zero cross product and give +180.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.f ? -a : a;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float l = glm::length(v);
    return l > maxLength && l > 0.f ? v / l * maxLength : v;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets normal have any length.
    return v - normal * (glm::dot(v, normal) / n2);
}

float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float k = omega * dt;
    // Approximates exp(-k). From 0 to 10 at rest, with smoothTime 1 and dt 0.5, k is 1, e about
    // 0.368 and the result about 2.63.
    float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    float c = current - goal;
    float t = (velocity + omega * c) * dt;
    velocity = (velocity - omega * t) * e;
    float result = goal + (c + t) * e;
    // True when the step went past the goal from either side; it then stops there with no velocity
    // left over.
    if ((goal - current > 0.f) == (result > goal)) {
        result = goal;
        velocity = 0.f;
    }
    return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& goal, Vec3& velocity, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float k = omega * dt;
    float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    Vec3 c = current - goal;
    Vec3 t = (velocity + omega * c) * dt;
    velocity = (velocity - omega * t) * e;
    Vec3 result = goal + (c + t) * e;
    // A positive dot product means the result lies beyond the goal as seen from the start.
    if (glm::dot(goal - current, result - goal) > 0.f) {
        result = goal;
        velocity = Vec3(0);
    }
    return result;
}

}  // namespace engine::math
