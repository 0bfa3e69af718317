/*
 * Checks the bounds of both Range overloads and that reseeding repeats the sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, IntegerRangeExcludesUpperFloatIncludesBoth) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = Random::Range(-1.5f, 1.6f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 1.6f);
    }
    // All four values 1 to 4 must turn up, so the lower bound is reachable.
    EXPECT_EQ(seen.size(), 4u);
    // An empty integer range returns its bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a[size_t(i)], Random::Range(0, 1000));
}
