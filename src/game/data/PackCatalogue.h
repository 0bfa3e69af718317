#pragma once
// The item packs as authored in assets/packs.json: one pack per PackType with its pool of catalogue
// objects, how many it gives and its per-category limits, and the team outfits the full-team pack hands
// out. Loaded once per process; every pool is checked to hold enough objects for its draw even after
// the limits have taken out whole categories.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/collection/PackType.h"
#include "game/data/DataReader.h"
#include "game/data/ObjectCatalogue.h"

namespace game {

/// The categories a pack limits, in the order the draw checks them.
inline constexpr std::array kLimitedCategories{ObjectCategory::head,  ObjectCategory::face,
                                               ObjectCategory::beard, ObjectCategory::chest,
                                               ObjectCategory::legs,  ObjectCategory::foot};
inline constexpr int kNoLimit = -1;

struct PackDefinition {
    PackType type = PackType::wc3RandomItems;
    std::string displayName;  // Spanish
    int itemsPerPack = 3;
    std::vector<const UnlockableObject*> allItemsInPack;                  // into the object catalogue
    std::array<int, kLimitedCategories.size()> limits{1, 1, 1, 1, 1, 1};  // kNoLimit: none
};

/// One team's footballer outfit (worn pieces only, no skin colour).
struct TeamOutfit {
    std::string id;
    std::string displayName;
    std::vector<const UnlockableObject*> items;
};

/// The most objects one opening can give under the limits (every category taken to its limit).
[[nodiscard]] int DrawCapacity(const PackDefinition& pack);

class PackCatalogue {
public:
    static constexpr std::string_view kFile = "packs.json";

    /// Reads packs whose objects come from objects (which must outlive the result); never throws.
    [[nodiscard]] static PackCatalogue FromJson(std::string_view text, const ObjectCatalogue& objects,
                                                std::string_view fileName = "assets/packs.json");
    [[nodiscard]] static PackCatalogue Load(const ObjectCatalogue& objects);
    /// The data folder's packs over the shared object catalogue, loaded at the first call.
    [[nodiscard]] static const PackCatalogue& Shared();

    [[nodiscard]] const std::vector<PackDefinition>& Packs() const { return packs; }
    [[nodiscard]] const std::vector<TeamOutfit>& Teams() const { return teams; }
    [[nodiscard]] const PackDefinition* Find(PackType type) const;
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    void Read(const engine::Json& root, const ObjectCatalogue& objects);

    std::vector<PackDefinition> packs;
    std::vector<TeamOutfit> teams;
    data::LoadReport report;
};

}  // namespace game
