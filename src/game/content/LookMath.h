#pragma once
// Small helpers shared by the generators: transforms from position, Euler degrees and scale;
// smoothstep; a deterministic hash for scattering details without a random stream.
#include <cstdint>
#include <glm/mat4x4.hpp>

#include "engine/core/MathUtil.h"

namespace game {

[[nodiscard]] glm::mat4 Trs(const engine::Vec3& position, const engine::Vec3& eulerDegrees = engine::Vec3(0),
                            const engine::Vec3& scale = engine::Vec3(1));
[[nodiscard]] inline float Smooth(float e0, float e1, float x) {
    const float t = engine::math::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}
/// A value in [0, 1) from an integer, the same on every run.
[[nodiscard]] float Hash01(std::uint32_t n);
/// Direction on a sphere from the polar angle (0 = up) and azimuth (0 = +z, 90 = +x), degrees.
[[nodiscard]] engine::Vec3 SphereDir(float polarDegrees, float azimuthDegrees);

}  // namespace game
