/*
 * Builds transforms, repeatable pseudo-random values and sphere directions from plain numbers,
 * with no state.
 */
#include "game/content/LookMath.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace game {

glm::mat4 Trs(const engine::Vec3& position, const engine::Vec3& eulerDegrees, const engine::Vec3& scale) {
    // Points are scaled first, then rotated, then moved, so the position is not affected by the
    // scale.
    glm::mat4 m = glm::translate(glm::mat4(1.f), position);
    m = m * glm::mat4_cast(engine::math::Euler(eulerDegrees));
    return glm::scale(m, scale);
}

float Hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // A float holds 24 bits exactly, so the largest result, 16777215 / 16777216, stays below 1.
    return float(n & 0xFFFFFFu) / float(0x1000000);
}

engine::Vec3 SphereDir(float polarDegrees, float azimuthDegrees) {
    const float p = polarDegrees * engine::math::kDeg2Rad, a = azimuthDegrees * engine::math::kDeg2Rad;
    // Polar 90 with azimuth 90 gives (1, 0, 0), apart from rounding.
    return {std::sin(p) * std::sin(a), std::cos(p), std::sin(p) * std::cos(a)};
}

}  // namespace game
