/*
 * Draws integers, floats and points in or on the unit circle and sphere from one shared 64-bit
 * Mersenne Twister. The generator is built from gSeed on first use, and the vector draws are made
 * of float draws, so they all advance the same sequence.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {
uint64_t gSeed = 12345;
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(gSeed);
    return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    gSeed = seed;
    Gen().seed(seed);
}
uint64_t Random::CurrentSeed() { return gSeed; }
std::mt19937_64& Random::Engine() { return Gen(); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Here hi > lo, so the closed interval is valid; Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(lo, int64_t(hi) - 1);
    return int(d(Gen()));
}

float Random::Range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    // 24 bits of mantissa, endpoints included.
    const uint64_t r = Gen()() >> 40;
    // r runs from 0 to 2^24 - 1, so t can reach exactly 1.
    const double t = double(r) / double((1u << 24) - 1);
    return float(lo + (double(hi) - double(lo)) * t);
}

float Random::Value() { return Range(0.f, 1.f); }

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        float l2 = glm::dot(p, p);
        // Rejecting the cube's corners keeps directions uniform; the lower bound avoids dividing
        // by a length near zero.
        if (l2 > 1e-6f && l2 <= 1.f) return p / std::sqrt(l2);
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
