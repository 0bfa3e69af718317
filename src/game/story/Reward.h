#pragma once
// A reward as the authors write it and the reward screen grants it: a collectable object (by its id in
// assets/objects.json), a power-up, or both. In a data file a reward is written
//   {"object": "cap-red"}   {"powerUp": "hyperSpeed"}   {"object": "…", "powerUp": "…"}
// and a list of them under one member (ReadRewards). What a power-up looks like on the screen comes
// from the scene (RewardManager::powerUpLook), so the record stays plain data.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/DataReader.h"
#include "game/match/PowerUpTypes.h"

namespace game {

class ObjectCatalogue;

struct Reward {
    std::string objectId;             // a collectable object's id; empty: none
    PowerUp powerUp = PowerUp::none;  // none: no power-up

    [[nodiscard]] static Reward Object(std::string id) { return {std::move(id), PowerUp::none}; }
    [[nodiscard]] static Reward PowerUpReward(PowerUp p) { return {{}, p}; }
    /// Says what it is in log lines: "object 'cap-red'", "power-up 'hyperSpeed'".
    [[nodiscard]] std::string Describe() const;
    bool operator==(const Reward&) const = default;
};

/// The power-up of that member name ("hyperSpeed"), or none.
[[nodiscard]] PowerUp PowerUpByName(std::string_view name);

/// Reads the array member `field` of a record as rewards. An element that is not an object, names a
/// power-up that does not exist, or names nothing is a fault of the record; an object id is checked
/// against objects when given (unknown: a fault). Returns whether the member was there and read.
bool ReadRewards(data::RecordReader& record, std::string_view field, std::vector<Reward>& out,
                 const ObjectCatalogue* objects = nullptr);

}  // namespace game
