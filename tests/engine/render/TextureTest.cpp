#include <gtest/gtest.h>

#include "engine/render/Texture.h"

using namespace engine;

TEST(HalveLevel, EachTexelIsTheMeanOfItsBlockAndSidesRoundDownToOne) {
    struct Case {
        int width, height, channels;
        std::vector<std::uint8_t> pixels;
        int outWidth, outHeight;
        std::vector<std::uint8_t> expected;
    };
    const std::vector<Case> cases = {
        // 2×2 RGBA to one texel: the mean, rounded to nearest.
        {2,
         2,
         4,
         {0, 10, 255, 255, 100, 20, 255, 0, 200, 30, 0, 255, 255, 41, 0, 0},
         1,
         1,
         {139, 25, 128, 128}},
        // 4×2 coverage: two blocks side by side.
        {4, 2, 1, {0, 0, 255, 255, 0, 0, 255, 255}, 2, 1, {0, 255}},
        // An odd width repeats its last column; a single row stays one row.
        {3, 1, 1, {10, 20, 90}, 1, 1, {15}},
        {1, 5, 1, {0, 40, 80, 120, 160}, 1, 2, {20, 100}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        HalveLevel(c.pixels.data(), c.width, c.height, c.channels, out);
        EXPECT_EQ(out, c.expected) << c.width << "x" << c.height << "x" << c.channels;
        EXPECT_EQ(out.size(), std::size_t(c.outWidth * c.outHeight * c.channels));
    }
}
