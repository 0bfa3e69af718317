/*
 * Defines the power-up values and their compile-time text names. PowerUpFromName walks allPowerUps
 * and compares each ToName result, so a new value must be added to the enumeration, the array and
 * the switch together, or its name is not recognised.
 */
#pragma once
// The power-up enumerations; saved keys hold the member names exactly as spelled here.
#include <array>
#include <string_view>

namespace game {

enum class PowerUp {
    none = 0,
    hyperSpeed = 1,
    freezeRival = 2,
    ballTeleport = 3,
    wallBlock = 4,
    giantGoal = 5
};
enum class SpecialPowerUp { none = 0, slipperyMoveRival = 1 };

// Includes none, so a loop over real power-ups has to skip it.
inline constexpr std::array allPowerUps{PowerUp::none,         PowerUp::hyperSpeed, PowerUp::freezeRival,
                                        PowerUp::ballTeleport, PowerUp::wallBlock,  PowerUp::giantGoal};

[[nodiscard]] constexpr std::string_view ToName(PowerUp p) {
    switch (p) {
        case PowerUp::none:
            return "none";
        case PowerUp::hyperSpeed:
            return "hyperSpeed";
        case PowerUp::freezeRival:
            return "freezeRival";
        case PowerUp::ballTeleport:
            return "ballTeleport";
        case PowerUp::wallBlock:
            return "wallBlock";
        case PowerUp::giantGoal:
            return "giantGoal";
    }
    // Reached only by a number cast to the enumeration that matches no member.
    return "";
}

[[nodiscard]] constexpr std::string_view ToName(SpecialPowerUp p) {
    switch (p) {
        case SpecialPowerUp::none:
            return "none";
        case SpecialPowerUp::slipperyMoveRival:
            return "slipperyMoveRival";
    }
    return "";
}

}  // namespace game
