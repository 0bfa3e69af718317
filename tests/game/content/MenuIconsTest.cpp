// The main menu's icons: each a sticker of its own (an opaque shape on a clear ground), drawn once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/content/MenuIcons.h"

namespace game {
namespace {

TEST(MenuIcons, EachIsItsOwnOpaqueShapeOnAClearGround) {
    constexpr int kSize = 64;
    std::set<std::string> names;
    std::set<std::string> pictures;
    // Stops before kCount, so an icon added to the enum is tested without a change here.
    for (int k = 0; k < int(MenuIcon::kCount); ++k) {
        const auto icon = MenuIcon(k);
        const engine::Bitmap& img = MenuIconImage(icon, kSize);
        ASSERT_EQ(img.width, kSize) << ToName(icon);
        int opaque = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) opaque += img.At(x, y).a > 200 ? 1 : 0;
        // Of 4096 pixels, more than 682 and fewer than 3686 must be opaque: neither a speck nor a
        // filled square.
        EXPECT_GT(opaque, kSize * kSize / 6) << ToName(icon);
        EXPECT_LT(opaque, kSize * kSize * 9 / 10) << ToName(icon);
        EXPECT_EQ(img.At(0, 0).a, 0) << ToName(icon);
        EXPECT_EQ(&MenuIconImage(icon, kSize), &img) << "cached: " << ToName(icon);
        names.insert(ToName(icon));
        // The raw bytes serve as the key, so two icons with the same picture fall together and the
        // size check below fails.
        pictures.insert(std::string(img.rgba.begin(), img.rgba.end()));
    }
    EXPECT_EQ(names.size(), size_t(MenuIcon::kCount));
    EXPECT_EQ(pictures.size(), size_t(MenuIcon::kCount));
    // The end marker is no icon, and its name is empty.
    EXPECT_STREQ(ToName(MenuIcon::kCount), "");
}

}  // namespace
}  // namespace game
