#pragma once
// The game's maths conventions on top of GLM: left-handed, y up, z forward, Euler angles in degrees
// applied z, then x, then y (so yaw +90 turns +z into +x). Only the renderer converts to GL's clip space.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};

[[nodiscard]] inline Quat Identity() { return Quat(1, 0, 0, 0); }
/// Euler angles in degrees, applied z, then x, then y.
[[nodiscard]] Quat Euler(const Vec3& degrees);
[[nodiscard]] inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// Euler angles in degrees of q, each in [0, 360).
[[nodiscard]] Vec3 EulerAngles(const Quat& q);
[[nodiscard]] Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose +z points along forward and +y as close to up as possible; identity for a zero forward.
[[nodiscard]] Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Normalised linear interpolation of rotations, t clamped to [0, 1], along the shorter arc.
[[nodiscard]] Quat Nlerp(const Quat& a, const Quat& b, float t);
[[nodiscard]] Quat Slerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations.
[[nodiscard]] float Angle(const Quat& a, const Quat& b);
/// Rotates from towards to by at most maxDegrees.
[[nodiscard]] Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

[[nodiscard]] inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
[[nodiscard]] inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
[[nodiscard]] float InverseLerp(float a, float b, float v);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in [-180, 180].
[[nodiscard]] float DeltaAngle(float current, float target);
[[nodiscard]] bool Approximately(float a, float b);
/// Rounds to the nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4, -0.5 → 0).
[[nodiscard]] int RoundHalfEven(double v);
[[nodiscard]] int FloorToInt(float v);
/// Angle in degrees between two vectors, 0 when either is zero.
[[nodiscard]] float Angle(const Vec3& a, const Vec3& b);
[[nodiscard]] float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
[[nodiscard]] Vec3 Normalized(const Vec3& v);  // zero stays zero
[[nodiscard]] float Magnitude(const Vec3& v);
[[nodiscard]] Vec3 ClampMagnitude(const Vec3& v, float maxLength);
[[nodiscard]] Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

/// One step of critically damped smoothing towards goal, carrying velocity between calls:
/// ω = 2/smoothTime, k = ω·dt, e = 1/(1 + k + 0.48k² + 0.235k³); the result never passes the goal.
[[nodiscard]] float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt);
[[nodiscard]] Vec3 SmoothDamp(const Vec3& current, const Vec3& goal, Vec3& velocity, float smoothTime,
                              float dt);

}  // namespace math
}  // namespace engine
