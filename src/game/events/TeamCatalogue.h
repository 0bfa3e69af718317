#pragma once
// The national teams of the World Cup as authored in assets/worldcup.json: each one's id, Spanish name,
// group, flag (stripes drawn by our code) and kit (worn pieces of assets/objects.json in its colours),
// and how hard its footballer plays.
//
//   {"teams": [{"id": "ARG", "displayName": "Argentina", "group": 1,
//               "flag": {"layout": "horizontal", "colors": ["#75AADB", "#FFFFFF", "#75AADB"], "emblem":
//               "#F6B40E"}, "kit": ["shirt-sky-stripes", "short-navy", "boots-black"], "skinColor":
//               "lightSkin", "difficulty": "goat"}]}
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "game/collection/ObjectTypes.h"
#include "game/data/DataReader.h"
#include "game/match/MatchTypes.h"

namespace game {

class ObjectCatalogue;

/// A flag as stripes of equal width, with an optional disc in the middle.
struct FlagDesign {
    bool isVertical = false;       // stripes side by side (else stacked)
    std::vector<uint32_t> colors;  // 0xRRGGBB, 1 to 4, first at the top or the left
    uint32_t emblem = 0;           // 0xRRGGBB of the disc
    bool hasEmblem = false;
};

struct TeamDefinition {
    std::string id;           // unique, saved in the World Cup's lists
    std::string displayName;  // Spanish
    int group = 1;            // 1 to 8
    FlagDesign flag;
    std::vector<std::string> kit;  // object ids of worn categories
    SkinColors skinColor = SkinColors::lightSkin;
    RivalDifficulty difficulty = RivalDifficulty::regular;
};

class TeamCatalogue {
public:
    static constexpr std::string_view kFile = "worldcup.json";
    static constexpr int kGroups = 8;

    /// Reads teams from text, checking kit ids against objects. An entry with a fault is left out with
    /// one line; a file whose groups are not eight of four teams each is one more line. Never throws.
    [[nodiscard]] static TeamCatalogue FromJson(std::string_view text, const ObjectCatalogue& objects,
                                                std::string_view fileName = "assets/worldcup.json");
    [[nodiscard]] static TeamCatalogue Load();
    /// The catalogue of the data folder, loaded at the first call.
    [[nodiscard]] static const TeamCatalogue& Shared();

    [[nodiscard]] std::span<const TeamDefinition> All() const { return teams; }
    [[nodiscard]] const TeamDefinition* Find(std::string_view id) const;
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    std::vector<TeamDefinition> teams;
    data::LoadReport report;
};

}  // namespace game
