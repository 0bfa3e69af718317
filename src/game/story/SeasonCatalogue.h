#pragma once
// The season map's levels as authored in assets/season1.json: each level's id and kind, the match it
// plays (rules and rival outfits by uid) or the training it runs (by training id), its reward and its
// music, and the season's two awarding dialogs. Loaded once per process; never throws.
//
// A level with a fault in its match, training or reward keeps its place on the map (the map's order
// is the progress saved) and loses only that part, with one line: a level with neither a match nor a
// training shows as not playable.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataReader.h"
#include "game/match/PowerUpTypes.h"
#include "game/story/DialogCatalogue.h"
#include "game/story/Reward.h"

namespace game {

class ObjectCatalogue;
class RivalCatalogue;

enum class LevelType { match = 0, training = 1, special = 2 };

/// The rules of a level's match; rivals by outfit uid (rivals.json).
struct SeasonMatch {
    std::string rival;                // the single rival, when rivals is empty
    std::vector<std::string> rivals;  // several rivals in turn, the first one first
    int goalsPerRival = 0;            // goals that send the next rival in
    int goalsToWin = 3;
    int playerStartGoals = 0;
    int aiStartGoals = 0;
    bool timedMatch = false;
    int secondsLeft = 60;
};

struct SeasonLevel {
    std::string id;
    LevelType type = LevelType::match;
    std::optional<SeasonMatch> match;
    std::string trainingId;  // empty: none
    Reward reward;           // none when both parts are empty
    std::string levelMusic;  // a music loop's name; empty: none
};

class SeasonCatalogue {
public:
    static constexpr std::string_view kFile = "season1.json";

    [[nodiscard]] static SeasonCatalogue FromJson(std::string_view text, const ObjectCatalogue& objects,
                                                  const RivalCatalogue& rivals,
                                                  std::string_view fileName = "assets/season1.json");
    [[nodiscard]] static SeasonCatalogue Load();
    /// The season of the data folder, loaded at the first call.
    [[nodiscard]] static const SeasonCatalogue& Shared();

    /// In map order: a level's index is its rawId.
    [[nodiscard]] std::span<const SeasonLevel> Levels() const { return levels; }
    /// The two awarding dialogs (ids "season1Basic", "season1AllStars"), played over the podium.
    [[nodiscard]] const DialogScriptable& BasicDialog() const { return basicDialog; }
    [[nodiscard]] const DialogScriptable& AllStarsDialog() const { return allStarsDialog; }
    [[nodiscard]] const data::LoadReport& Report() const { return report; }

private:
    void Read(const engine::Json& root, const ObjectCatalogue& objects, const RivalCatalogue& rivals);

    std::vector<SeasonLevel> levels;
    DialogScriptable basicDialog, allStarsDialog;
    data::LoadReport report;
};

/// Whether a level carries a reward.
[[nodiscard]] inline bool HasReward(const Reward& r) {
    return !r.objectId.empty() || r.powerUp != PowerUp::none;
}

/// The member names of LevelType, indexed by value.
[[nodiscard]] std::span<const std::string_view> LevelTypeNames();

}  // namespace game
