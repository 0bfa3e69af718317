#pragma once
// Every key the game keeps between runs, with its type, its store (plain or secure) and its default.
// Read and write saved values only through these objects: a key's store is part of its type, so it
// cannot be read through the wrong one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/collection/ObjectTypes.h"
#include "game/collection/PackType.h"

namespace game {

enum class Store { plain, secure };

template <class T, Store S>
class SavedKey {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, std::string>,
                  "saved values are integers, floats, bools or texts");

public:
    using Value = T;
    static constexpr Store store = S;

    SavedKey(std::string name, T defaultValue)
        : name(std::move(name)), defaultValue(std::move(defaultValue)) {}

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const T& Default() const { return defaultValue; }
    /// The stored value; the default when the key is missing or its value unreadable.
    [[nodiscard]] T Get() const;
    void Set(const T& value) const;
    [[nodiscard]] bool Exists() const;

private:
    std::string name;
    T defaultValue;
};

/// A flag is an integer: 1 when set, 0 (or missing) otherwise.
using PlainInt = SavedKey<int32_t, Store::plain>;
using PlainFlag = SavedKey<int32_t, Store::plain>;
using PlainText = SavedKey<std::string, Store::plain>;
using SecureInt = SavedKey<int32_t, Store::secure>;
using SecureFlag = SavedKey<int32_t, Store::secure>;
using SecureText = SavedKey<std::string, Store::secure>;
using SecureBool = SavedKey<bool, Store::secure>;

extern template class SavedKey<int32_t, Store::plain>;
extern template class SavedKey<std::string, Store::plain>;
extern template class SavedKey<float, Store::plain>;
extern template class SavedKey<bool, Store::plain>;
extern template class SavedKey<int32_t, Store::secure>;
extern template class SavedKey<std::string, Store::secure>;
extern template class SavedKey<float, Store::secure>;
extern template class SavedKey<bool, Store::secure>;

// Names of the keys and patterns are part of the save format: never change a spelling.
namespace savedKeys {

// Currencies and collection.
inline const SecureInt normicoins{"gameData_normicoins", 0};
inline const SecureInt brunzic{"gameData_brunzic", 0};
[[nodiscard]] SecureFlag UnlockableObject(std::string_view objectId);
[[nodiscard]] SecureText Equipped(ObjectCategory category);
[[nodiscard]] SecureInt Packs(PackType type);
inline const SecureInt dailySpins{"gameData_dailySpins", 0};
/// A date in the locale's general date-and-time form.
inline const SecureText nextSpin{"gameData_nextSpin", ""};
/// JSON of QuickMatchSettings.
inline const PlainText quickMatchSettings{"gameData_quickMatch_settings", ""};
/// The product's own id is its bought flag.
[[nodiscard]] SecureFlag ShopProductBought(std::string_view productId);

// Match hand-over.
/// JSON of MatchSettings.
inline const PlainText matchSettings{"gameData_match_matchSettings", ""};
/// A power-up by its member name ("hyperSpeed"); game/match/PowerUpKeys.h takes the enumeration.
[[nodiscard]] PlainFlag PowerUpUnlocked(std::string_view powerUpName);
[[nodiscard]] PlainFlag PowerUpUsable(std::string_view powerUpName);

// Season map and stories.
inline const PlainInt storyModeCurrentLevel{"gameData_storyMode_currentLevel", 0};
[[nodiscard]] PlainInt HighestStars(int32_t levelRawId);
inline const PlainText storyModeJustPlayed{"gameData_storyMode_justPlayed", "none"};
[[nodiscard]] PlainFlag CompletedSeason(int32_t season);
[[nodiscard]] PlainFlag CompletedAllStarsSeason(int32_t season);
[[nodiscard]] PlainFlag RewardedSeason(int32_t season);
[[nodiscard]] PlainFlag RewardedAllStarsSeason(int32_t season);
[[nodiscard]] PlainFlag RewardedLevel(int32_t levelRawId);
[[nodiscard]] SecureFlag StoryPartCompleted(std::string_view storyId, int32_t partId);
[[nodiscard]] PlainFlag UnlockedByAd(std::string_view storyId, int32_t partId);
/// Holds the pass marker text once the story's reward pass was bought.
[[nodiscard]] SecureText StoryPassBought(std::string_view storyId);
[[nodiscard]] PlainFlag PassClaimStatus(std::string_view storyId, std::string_view itemKey);
/// The item key of a consumable pass reward: "{rewardId}*{partId}".
[[nodiscard]] std::string ConsumableItemKey(std::string_view rewardId, int32_t partId);
[[nodiscard]] SecureInt PlayerEnergy(int32_t defaultEnergy = 5);
/// A date in the locale's general date-and-time form, or "none" while no recharge runs.
inline const SecureText dateToRecharge{"gameData_storyMode_dateToRecharge", "none"};
[[nodiscard]] PlainInt EnergyDrinkStock(int32_t drinkStartingStock = 1);
enum class UiStat { firstSession, mainPlayBtn, levelBtn, wakeUpBtn };
[[nodiscard]] std::string_view ToName(UiStat stat);
[[nodiscard]] PlainFlag UiStats(UiStat stat);

// Tutorial.
inline const PlainFlag statsPlayedBefore{"gameData_stats_playedBefore", 0};

// World Cup.
inline const PlainFlag worldCupPlayedInitialAnimation{
    "gameData_specialEvents_worldCup_playedInitialAnimation", 0};
inline const PlainInt worldCupTimesWon{"gameData_specialEvents_worldCup_timesWon", 0};
inline const PlainText worldCupLastMatch{"gameData_specialEvents_worldCup_lastMatch", ""};
/// Team ids joined by "*".
inline const PlainText worldCupTeamsInRoundOf16{"gameData_specialEvents_worldCup_teamsInRoundOf16", ""};
inline const SecureInt worldCupStage{"gameData_specialEvents_worldCup_stage", 0};
inline const SecureText worldCupSelectedTeam{"gameData_specialEvents_worldCup_selectedTeam", ""};
inline const SecureText worldCupTeamsInQualy{"gameData_specialEvents_worldCup_teamsInQualy", ""};
inline const SecureText worldCupPlayedTeamsInQualy{"gameData_specialEvents_worldCup_playedTeamsInQualy", ""};
inline const SecureText worldCupPlayedTeamsInGroups{"gameData_specialEvents_worldCup_playedTeamsInGroups",
                                                    ""};
inline const SecureText worldCupPlayedTeamsInPlayOffs{"gameData_specialEvents_worldCup_playedTeamsInPlayOffs",
                                                      ""};
inline const SecureInt worldCupPlayedMatchesQualy{"gameData_specialEvents_worldCup_playedMatchesQualy", 0};
inline const SecureInt worldCupPlayedMatchesGroups{"gameData_specialEvents_worldCup_playedMatchesGroups", 0};
inline const SecureInt worldCupWonMatchesQualy{"gameData_specialEvents_worldCup_wonMatchesQualy", 0};
inline const SecureInt worldCupWonMatchesGroups{"gameData_specialEvents_worldCup_wonMatchesGroups", 0};
[[nodiscard]] SecureText WorldCupRivalStage(int32_t stage);
inline const SecureFlag worldCupPlayOffRivalsSet{"gameData_specialEvents_worldCup_rival_playOffRivalsSet", 0};
inline const SecureInt worldCupRoundCompletedAtStage{"gameData_specialEvents_worldCup_roundCompletedAtStage",
                                                     -1};
inline const SecureBool worldCupWon{"gameData_specialEvents_worldCup_won", false};

// Timed events and nodes.
[[nodiscard]] PlainInt EventRound(std::string_view eventId);
[[nodiscard]] PlainInt EventWonMatchesInRound(std::string_view eventId, int32_t round);
[[nodiscard]] PlainInt EventPoints(std::string_view eventId);
[[nodiscard]] PlainInt EventTokens(std::string_view eventId);
[[nodiscard]] PlainFlag EventNodeBought(std::string_view eventId, std::string_view nodeId);

// Menus and services.
inline const PlainFlag musicStatus{"gameSettings_musicStatus", 1};
inline const PlainFlag soundStatus{"gameSettings_soundStatus", 1};
inline const PlainInt adPlayCount{"gameData_adData_playCount", 0};
inline const PlainFlag adFirstAdShown{"gameData_adData_firstAdShown", 0};
/// How the desktop's house adverts behave: "on", "off", "fail" or "slow".
inline const PlainText adsMode{"gameSettings_adsMode", "on"};

}  // namespace savedKeys

/// One row of the catalogue: "{}" in a pattern stands for one or more characters.
struct SavedKeyPattern {
    std::string_view pattern;
    Store store;
    std::string_view type;  // "int", "flag", "text", "date", "json", "teamList", "bool"
    std::string_view defaultValue;
};

/// Every key and pattern above, fixed keys first (the installation number and shop product ids,
/// which have no pattern, are not listed).
[[nodiscard]] std::span<const SavedKeyPattern> SavedKeyCatalogue();
/// The catalogue row a stored key belongs to, if any.
[[nodiscard]] const SavedKeyPattern* FindSavedKeyPattern(std::string_view key);

/// What the first start of a fresh installation writes: the installation number, the three skin
/// colours unlocked and the skin colour "light" equipped (kept when one is already equipped).
void WriteFreshInstallationKeys();

}  // namespace game
