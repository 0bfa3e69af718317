#pragma once
// Small helpers shared by the animation tests.
#include <cmath>
#include <glm/mat4x4.hpp>

namespace animtest {

/// The animation tests step their worlds 64 times a second.
constexpr double kFrame = 1.0 / 64.0;

inline bool NearMatrix(const glm::mat4& a, const glm::mat4& b, float eps = 1e-4f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > eps) return false;
    return true;
}

}  // namespace animtest
