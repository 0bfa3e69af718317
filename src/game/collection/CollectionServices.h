#pragma once
// Narrow interfaces the inventory reaches on its own object ("Manager"): the fortune wheel that spins a
// wheel-spin consumable, and the reward screen that presents an outfit given as a reward. Components
// implement them beside engine::Component; the inventory finds them with GetService.
#include <span>
#include <string>

#include "game/data/ObjectCatalogue.h"

namespace game {

/// Where a spin comes from: an advert counts towards the daily spins, a pass reward does not.
enum class SpinSource { ad = 0, passReward };

class WheelSpinner {
public:
    virtual ~WheelSpinner() = default;
    /// Builds and starts a spin of the wheel of that rareness ("common", "rare", "ultrarare", "random").
    virtual void SpinTheWheel(const std::string& rareness, SpinSource source) = 0;
};

class RewardGiver {
public:
    virtual ~RewardGiver() = default;
    /// Grants the objects and presents them one by one.
    virtual void GiveRewards(std::span<const UnlockableObject* const> objects) = 0;
};

}  // namespace game
