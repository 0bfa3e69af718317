/*
 * Pins the power-up names and the preference keys built from them, because a stored value is found
 * again only under exactly the same key.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/match/PowerUpKeys.h"
#include "game/match/PowerUpTypes.h"

namespace game {
namespace {

namespace k = savedKeys;

TEST(PowerUpKeys, EnumerationNamesAsDeclared) {
    std::string powerUps;
    for (auto p : allPowerUps) powerUps += std::string(ToName(p)) + " ";
    // Joining the names in list order makes a reordered, renamed or added entry fail here.
    EXPECT_EQ(powerUps, "none hyperSpeed freezeRival ballTeleport wallBlock giantGoal ");
    EXPECT_EQ(int(PowerUp::giantGoal), 5);
    EXPECT_EQ(ToName(SpecialPowerUp::slipperyMoveRival), "slipperyMoveRival");
}

TEST(PowerUpKeys, TypedKeysAreTheCataloguesKeysByName) {
    for (auto p : allPowerUps) {
        EXPECT_EQ(k::PowerUpUnlocked(p).Name(), k::PowerUpUnlocked(ToName(p)).Name());
        EXPECT_EQ(k::PowerUpUsable(p).Name(), k::PowerUpUsable(ToName(p)).Name());
    }
    EXPECT_EQ(k::PowerUpUnlocked(PowerUp::hyperSpeed).Name(), "gameData_powerUps_hyperSpeed");
    EXPECT_EQ(k::PowerUpUsable(PowerUp::giantGoal).Name(), "gameData_storyMode_powerUps_usable_giantGoal");

    // The store is opened before the first access. Writing the usable key must leave the unlocked
    // key of the same power-up at 0.
    engine::PlayerPrefs::Open("");
    k::PowerUpUsable(PowerUp::wallBlock).Set(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gameData_storyMode_powerUps_usable_wallBlock"), 1);
    EXPECT_EQ(k::PowerUpUnlocked(PowerUp::wallBlock).Get(), 0);
}

}  // namespace
}  // namespace game
