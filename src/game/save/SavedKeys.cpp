/*
 * Gives saved values typed access by key name and keeps a catalogue of the key names with their
 * stores. The savedKeys functions build a name and pair it with a default; Get and Set on the
 * resulting SavedKey then go to PlayerPrefs or SecurePlayerPrefs according to its Store parameter.
 * FindSavedKeyPattern works the other way, from a raw name to its catalogue row. Names, stores and
 * defaults are thus written twice, in the functions and in the table, and the two must be changed
 * together.
 */
#include "game/save/SavedKeys.h"

#include <array>

#include "engine/prefs/PlayerPrefs.h"
#include "game/save/SecurePlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

// Store and type are both settled at compile time, so each instantiation keeps a single call. The
// key's own default is handed to the store, and the catalogue's default text is not consulted.
template <class T, Store S>
T SavedKey<T, S>::Get() const {
    if constexpr (S == Store::secure) {
        if constexpr (std::is_same_v<T, int32_t>) return SecurePlayerPrefs::GetInt(name, defaultValue);
        if constexpr (std::is_same_v<T, float>) return SecurePlayerPrefs::GetFloat(name, defaultValue);
        if constexpr (std::is_same_v<T, bool>) return SecurePlayerPrefs::GetBool(name, defaultValue);
        if constexpr (std::is_same_v<T, std::string>) return SecurePlayerPrefs::GetString(name, defaultValue);
    } else {
        if constexpr (std::is_same_v<T, int32_t>) return PlayerPrefs::GetInt(name, defaultValue);
        if constexpr (std::is_same_v<T, float>) return PlayerPrefs::GetFloat(name, defaultValue);
        // The plain store keeps a bool as an int, and just the value 1 reads as true; a stored 2
        // would give false.
        if constexpr (std::is_same_v<T, bool>) return PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1;
        if constexpr (std::is_same_v<T, std::string>) return PlayerPrefs::GetString(name, defaultValue);
    }
}

// Mirrors Get branch by branch. A type must use the same store and representation in both, or a
// value written here would not be read back.
template <class T, Store S>
void SavedKey<T, S>::Set(const T& value) const {
    if constexpr (S == Store::secure) {
        if constexpr (std::is_same_v<T, int32_t>) SecurePlayerPrefs::SetInt(name, value);
        if constexpr (std::is_same_v<T, float>) SecurePlayerPrefs::SetFloat(name, value);
        if constexpr (std::is_same_v<T, bool>) SecurePlayerPrefs::SetBool(name, value);
        if constexpr (std::is_same_v<T, std::string>) SecurePlayerPrefs::SetString(name, value);
    } else {
        if constexpr (std::is_same_v<T, int32_t>) PlayerPrefs::SetInt(name, value);
        if constexpr (std::is_same_v<T, float>) PlayerPrefs::SetFloat(name, value);
        if constexpr (std::is_same_v<T, bool>) PlayerPrefs::SetInt(name, value ? 1 : 0);
        if constexpr (std::is_same_v<T, std::string>) PlayerPrefs::SetString(name, value);
    }
}

// Looks up the name alone, whichever store the key belongs to, so it says nothing about whether a
// secure value can be decrypted.
template <class T, Store S>
bool SavedKey<T, S>::Exists() const {
    return PlayerPrefs::HasKey(name);
}

// The member templates are defined in this source file, so other files can link just the
// combinations instantiated here. A new value type needs a branch in Get and in Set as well as its
// lines in this list.
template class SavedKey<int32_t, Store::plain>;
template class SavedKey<std::string, Store::plain>;
template class SavedKey<float, Store::plain>;
template class SavedKey<bool, Store::plain>;
template class SavedKey<int32_t, Store::secure>;
template class SavedKey<std::string, Store::secure>;
template class SavedKey<float, Store::secure>;
template class SavedKey<bool, Store::secure>;

namespace savedKeys {
namespace {
// Appends the parts from left to right. It takes text only, so numbers go through Num first:
// Cat("level_", Num(12)) gives "level_12".
template <class... A>
std::string Cat(const A&... parts) {
    std::string s;
    (s.append(parts), ...);
    return s;
}
std::string Num(int32_t n) { return std::to_string(n); }
}  // namespace

// UnlockableObject("light") names the key "gameData_unlockableObject_light". The store in the
// return type has to agree with the catalogue row for the same prefix, because the save dump
// trusts the row.
SecureFlag UnlockableObject(std::string_view objectId) {
    return {Cat("gameData_unlockableObject_", objectId), 0};
}
SecureText Equipped(ObjectCategory category) { return {Cat("gameData_equipped_", ToName(category)), "none"}; }
SecureInt Packs(PackType type) { return {Cat("gameData_packs_", ToName(type)), 0}; }
// The product id is the whole key, with no prefix a catalogue pattern could recognise. The save
// dump therefore tries to decrypt such a value to find out which store it belongs to.
SecureFlag ShopProductBought(std::string_view productId) { return {std::string(productId), 0}; }
PlainFlag PowerUpUnlocked(std::string_view powerUpName) {
    return {Cat("gameData_powerUps_", powerUpName), 0};
}
PlainFlag PowerUpUsable(std::string_view powerUpName) {
    return {Cat("gameData_storyMode_powerUps_usable_", powerUpName), 0};
}
PlainInt HighestStars(int32_t levelRawId) {
    return {Cat("gameData_storyMode_highestStars_", Num(levelRawId)), 0};
}
PlainFlag CompletedSeason(int32_t season) {
    return {Cat("gameData_storyMode_completed_season_", Num(season)), 0};
}
PlainFlag CompletedAllStarsSeason(int32_t season) {
    return {Cat("gameData_storyMode_completedAllStars_season_", Num(season)), 0};
}
PlainFlag RewardedSeason(int32_t season) {
    return {Cat("gameData_storyMode_rewarded_season_", Num(season)), 0};
}
PlainFlag RewardedAllStarsSeason(int32_t season) {
    return {Cat("gameData_storyMode_rewardedAllStars_season_", Num(season)), 0};
}
PlainFlag RewardedLevel(int32_t levelRawId) {
    return {Cat("gameData_storyMode_rewarded_level_", Num(levelRawId)), 0};
}
// Both ids are part of the name, so each part of a story has its own flag: story "a", part 2 gives
// "gameData_story_a_part_2".
SecureFlag StoryPartCompleted(std::string_view storyId, int32_t partId) {
    return {Cat("gameData_story_", storyId, "_part_", Num(partId)), 0};
}
PlainFlag UnlockedByAd(std::string_view storyId, int32_t partId) {
    return {Cat("gameData_unlockedByAd_", storyId, "_part_", Num(partId)), 0};
}
SecureText StoryPassBought(std::string_view storyId) { return {Cat("brunzito_story_", storyId), ""}; }
PlainFlag PassClaimStatus(std::string_view storyId, std::string_view itemKey) {
    return {Cat("gameData_", storyId, "_", itemKey, "_claimStatus"), 0};
}
// Returns bare text and not a SavedKey: reward "r" in part 3 gives "r*3".
std::string ConsumableItemKey(std::string_view rewardId, int32_t partId) {
    return Cat(rewardId, "*", Num(partId));
}
// The caller supplies the default, so a player without a saved value starts with whatever is
// passed here, even if the catalogue row says 5.
SecureInt PlayerEnergy(int32_t defaultEnergy) { return {"gameData_storyMode_playerEnergy", defaultEnergy}; }
PlainInt EnergyDrinkStock(int32_t drinkStartingStock) {
    return {"gameData_consumables_energyDrink_stock", drinkStartingStock};
}
// These names end up inside saved keys, so changing one would orphan the values already stored. A
// value outside the enum gives empty text.
std::string_view ToName(UiStat stat) {
    switch (stat) {
        case UiStat::firstSession:
            return "firstSession";
        case UiStat::mainPlayBtn:
            return "mainPlayBtn";
        case UiStat::levelBtn:
            return "levelBtn";
        case UiStat::wakeUpBtn:
            return "wakeUpBtn";
    }
    return "";
}
// The catalogue lists these keys one by one and has no pattern for the prefix, so a new UiStat
// needs its own row there.
PlainFlag UiStats(UiStat stat) { return {Cat("gameData_uiStats_", ToName(stat)), 0}; }
SecureText WorldCupRivalStage(int32_t stage) {
    return {Cat("gameData_specialEvents_worldCup_rival_stage_", Num(stage)), ""};
}
PlainInt EventRound(std::string_view eventId) { return {Cat(eventId, "-round"), 0}; }
// Wins are counted separately for each round: event "cup", round 2 gives "cup-wmpr-2", while
// EventRound uses "cup-round".
PlainInt EventWonMatchesInRound(std::string_view eventId, int32_t round) {
    return {Cat(eventId, "-wmpr-", Num(round)), 0};
}
PlainInt EventPoints(std::string_view eventId) { return {Cat("gameData_", eventId, "_eventPoints"), 0}; }
// The spelling "eventokens" is part of the stored name and is repeated in the catalogue; altering
// it would lose touch with saved tokens.
PlainInt EventTokens(std::string_view eventId) { return {Cat("gameData_", eventId, "_eventokens"), 0}; }
PlainFlag EventNodeBought(std::string_view eventId, std::string_view nodeId) {
    return {Cat("gameData_", eventId, "_nodes_", nodeId), 0};
}

}  // namespace savedKeys

namespace {
constexpr Store plain = Store::plain;
constexpr Store secure = Store::secure;

// Fixed keys first, then patterns from the most specific to the most general.
constexpr SavedKeyPattern catalogue[] = {
    {"gameData_normicoins", secure, "int", "0"},
    {"gameData_brunzic", secure, "int", "0"},
    {"gameData_dailySpins", secure, "int", "0"},
    {"gameData_nextSpin", secure, "date", ""},
    {"gameData_quickMatch_settings", plain, "json", ""},
    {"gameData_match_matchSettings", plain, "json", ""},
    {"gameData_storyMode_currentLevel", plain, "int", "0"},
    {"gameData_storyMode_justPlayed", plain, "text", "none"},
    {"gameData_storyMode_playerEnergy", secure, "int", "5"},
    {"gameData_storyMode_dateToRecharge", secure, "date", "none"},
    {"gameData_consumables_energyDrink_stock", plain, "int", "1"},
    {"gameData_uiStats_firstSession", plain, "flag", "0"},
    {"gameData_uiStats_mainPlayBtn", plain, "flag", "0"},
    {"gameData_uiStats_levelBtn", plain, "flag", "0"},
    {"gameData_uiStats_wakeUpBtn", plain, "flag", "0"},
    {"gameData_stats_playedBefore", plain, "flag", "0"},
    {"gameData_specialEvents_worldCup_playedInitialAnimation", plain, "flag", "0"},
    {"gameData_specialEvents_worldCup_timesWon", plain, "int", "0"},
    {"gameData_specialEvents_worldCup_lastMatch", plain, "text", ""},
    {"gameData_specialEvents_worldCup_teamsInRoundOf16", plain, "teamList", ""},
    {"gameData_specialEvents_worldCup_stage", secure, "int", "0"},
    {"gameData_specialEvents_worldCup_selectedTeam", secure, "text", ""},
    {"gameData_specialEvents_worldCup_teamsInQualy", secure, "teamList", ""},
    {"gameData_specialEvents_worldCup_playedTeamsInQualy", secure, "teamList", ""},
    {"gameData_specialEvents_worldCup_playedTeamsInGroups", secure, "teamList", ""},
    {"gameData_specialEvents_worldCup_playedTeamsInPlayOffs", secure, "teamList", ""},
    {"gameData_specialEvents_worldCup_playedMatchesQualy", secure, "int", "0"},
    {"gameData_specialEvents_worldCup_playedMatchesGroups", secure, "int", "0"},
    {"gameData_specialEvents_worldCup_wonMatchesQualy", secure, "int", "0"},
    {"gameData_specialEvents_worldCup_wonMatchesGroups", secure, "int", "0"},
    {"gameData_specialEvents_worldCup_rival_playOffRivalsSet", secure, "flag", "0"},
    {"gameData_specialEvents_worldCup_roundCompletedAtStage", secure, "int", "-1"},
    {"gameData_specialEvents_worldCup_won", secure, "bool", "false"},
    {"gameSettings_musicStatus", plain, "flag", "1"},
    {"gameSettings_soundStatus", plain, "flag", "1"},
    {"gameData_adData_playCount", plain, "int", "0"},
    {"gameData_adData_firstAdShown", plain, "flag", "0"},
    {"gameSettings_adsMode", plain, "text", "on"},
    {"gameData_specialEvents_worldCup_rival_stage_{}", secure, "text", ""},
    {"gameData_unlockableObject_{}", secure, "flag", "0"},
    {"gameData_equipped_{}", secure, "text", "none"},
    {"gameData_packs_{}", secure, "int", "0"},
    {"gameData_storyMode_powerUps_usable_{}", plain, "flag", "0"},
    {"gameData_powerUps_{}", plain, "flag", "0"},
    {"gameData_storyMode_highestStars_{}", plain, "int", "0"},
    {"gameData_storyMode_completedAllStars_season_{}", plain, "flag", "0"},
    {"gameData_storyMode_completed_season_{}", plain, "flag", "0"},
    {"gameData_storyMode_rewardedAllStars_season_{}", plain, "flag", "0"},
    {"gameData_storyMode_rewarded_season_{}", plain, "flag", "0"},
    {"gameData_storyMode_rewarded_level_{}", plain, "flag", "0"},
    {"gameData_story_{}_part_{}", secure, "flag", "0"},
    {"gameData_unlockedByAd_{}_part_{}", plain, "flag", "0"},
    {"brunzito_story_{}", secure, "text", ""},
    {"gameData_{}_{}_claimStatus", plain, "flag", "0"},
    {"gameData_{}_eventPoints", plain, "int", "0"},
    {"gameData_{}_eventokens", plain, "int", "0"},
    {"gameData_{}_nodes_{}", plain, "flag", "0"},
    {"{}-wmpr-{}", plain, "int", "0"},
    {"{}-round", plain, "int", "0"},
};

/// Glob match where "{}" stands for one or more characters.
bool Matches(std::string_view pattern, std::string_view key) {
    // Compares the text before the first hole, then lets the hole take ever more characters until
    // the remaining pattern fits the remaining key. For "{}-wmpr-{}" and "cup-wmpr-2", the first
    // hole fails with "c" and "cu", succeeds with "cup", and the second hole takes "2".
    const auto hole = pattern.find("{}");
    if (hole == std::string_view::npos) return pattern == key;
    const auto head = pattern.substr(0, hole);
    // substr stops at the end of the key, so a key shorter than the head compares unequal and does
    // not throw.
    if (key.substr(0, head.size()) != head) return false;
    const auto rest = pattern.substr(hole + 2);
    key.remove_prefix(head.size());
    // Starting at 1 keeps a hole from being empty: "gameData_packs_" does not match
    // "gameData_packs_{}". Going up to key.size() lets a final hole take the whole remainder,
    // leaving empty text to match the empty pattern.
    for (size_t taken = 1; taken <= key.size(); ++taken)
        if (Matches(rest, key.substr(taken))) return true;
    return false;
}
}  // namespace

// The span views a constant table with static storage, so it and the row pointers taken from it
// stay valid while the program runs.
std::span<const SavedKeyPattern> SavedKeyCatalogue() { return catalogue; }

// The first matching row wins, which is why the table's order matters.
// "gameData_packs_x_eventPoints" fits both "gameData_packs_{}" and "gameData_{}_eventPoints" and
// gets the earlier, secure one. Returns null when no row fits.
const SavedKeyPattern* FindSavedKeyPattern(std::string_view key) {
    for (const auto& row : SavedKeyCatalogue())
        if (Matches(row.pattern, key)) return &row;
    return nullptr;
}

// Can be run again without changing the outcome: the three flags are simply set to 1 once more,
// and the skin choice is written back as it was read.
void WriteFreshInstallationKeys() {
    SecurePlayerPrefs::Init();
    for (const char* id : {"light", "brown", "dark"}) savedKeys::UnlockableObject(id).Set(1);
    const auto skin = savedKeys::Equipped(ObjectCategory::skinColor);
    // Reads through the store with "light" as the fallback, because skin.Get() would fall back to
    // the key's own default, "none". A skin already saved is kept.
    skin.Set(SecurePlayerPrefs::GetString(skin.Name(), "light"));
}

}  // namespace game
