#pragma once
// The rival footballers as authored in assets/rivals.json: each one's template name, outfit
// (`RivalCustomizationScriptable`) and optional tuning (`AIStats`). Loaded once per process and turned
// into templates that stay loaded for the whole run (a match description refers to them by id).
#include <optional>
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
class RivalCustomizationScriptable;

/// The numbers of an `AIStats`, as a plain record.
struct RivalTuning {
    RivalDifficulty difficultyType = RivalDifficulty::none;
    float speed = 8.5f;
    float minFollowDelay = 0.f, maxFollowDelay = 0.f;
    float minGoToGoalDelay = 0.f, maxGoToGoalDelay = 0.f;
    float minGoToDefendGoalDelay = 0.f, maxGoToDefendGoalDelay = 0.f;
    float minDefendGoalDelay = 0.f, maxDefendGoalDelay = 0.f;
    float accuracy = 0.f;
};

/// One rival footballer: its template's name, its outfit and, when authored, its tuning.
struct RivalDefinition {
    std::string name;         // the template's object name
    std::string uid;          // the outfit's identifier, unique
    std::string displayName;  // the Spanish name the quick match shows; empty: not written
    std::string headGear, faceGear, chestGear, legsGear, footGear;  // object ids, "none" or "" for nothing
    std::vector<std::string> items;                                 // when not empty, worn instead
    SkinColors skinColor = SkinColors::lightSkin;
    std::optional<RivalTuning> stats;
};

class RivalCatalogue {
public:
    static constexpr std::string_view kFile = "rivals.json";

    /// Reads rivals from text, checking every object id against objects (the id must exist and be of
    /// the slot's category). Entries with a fault are left out with one line each; never throws.
    [[nodiscard]] static RivalCatalogue FromJson(std::string_view text, const ObjectCatalogue& objects,
                                                 std::string_view fileName = "assets/rivals.json");
    /// Reads the data folder's file against the shared object catalogue.
    [[nodiscard]] static RivalCatalogue Load();
    /// The catalogue of the data folder, loaded at the first call.
    [[nodiscard]] static const RivalCatalogue& Shared();

    [[nodiscard]] std::span<const RivalDefinition> All() const { return rivals; }
    [[nodiscard]] const RivalDefinition* FindByUid(std::string_view uid) const;
    /// The quick match's outfits in the order it offers them: those the file's `rivalList` names, or
    /// every rival when the list is missing or names none of them.
    [[nodiscard]] std::vector<const RivalDefinition*> QuickMatchRivals() const;
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    std::vector<RivalDefinition> rivals;
    std::vector<std::size_t> quickMatch;  // indices into rivals
    data::LoadReport report;
};

/// A template named after the definition, carrying its `RivalCustomizationScriptable` and, when it
/// has a tuning, its `AIStats`.
engine::GameObject& CreateRivalTemplate(engine::World& world, const RivalDefinition& rival);

/// The templates of every rival of the shared catalogue, made once per world (found by name when
/// made before), in the catalogue's order.
std::vector<engine::GameObject*> EnsureRivalTemplates(engine::World& world);
/// The name the player sees for an outfit: its authored display name, else its template's name.
[[nodiscard]] std::string RivalDisplayName(const RivalCustomizationScriptable& fit);

/// The member names of `RivalDifficulty`, indexed by value.
[[nodiscard]] std::span<const std::string_view> RivalDifficultyNames();

}  // namespace game
