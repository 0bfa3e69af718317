#pragma once
// Seedable uniform random draws: integer ranges include the lower and exclude the upper bound,
// float ranges include both.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    [[nodiscard]] static uint64_t CurrentSeed();
    /// [lo, hi); returns lo when hi <= lo.
    static int Range(int lo, int hi);
    /// [lo, hi], both included.
    static float Range(float lo, float hi);
    /// [0, 1].
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();
    static glm::vec3 InsideUnitSphere();
    static std::mt19937_64& Engine();
};

}  // namespace engine
