/*
 * Checks the typed keys of the saved game: how their names are spelled, what the catalogue says
 * about them, and what they read and write. The name and catalogue tests need no preference store
 * and use plain TEST; the others use the fixture, which gives each one an empty store. Secure and
 * plain keys share that one store, so several tests write a key through one interface and read it
 * through the other to show that the two do not mix.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SaveTestSupport.h"
#include "game/save/SavedKeys.h"

namespace game {
namespace {

using engine::PlayerPrefs;
namespace k = savedKeys;

class SavedKeysTest : public testing::SaveFixture {};

TEST(SavedKeyNames, PatternsSpellMemberNamesAndNumbers) {
    // These names are where players' values are stored, so a changed spelling would make existing
    // values read as missing. Variable parts go in unchanged: ConsumableItemKey("drink", 3) gives
    // drink*3, which then sits inside the claim status name. Shop products use their own name
    // without a prefix, and the event round keys begin with the event name.
    const std::pair<std::string, const char*> cases[] = {
        {k::UnlockableObject("light").Name(), "gameData_unlockableObject_light"},
        {k::Equipped(ObjectCategory::head).Name(), "gameData_equipped_head"},
        {k::Equipped(ObjectCategory::skinColor).Name(), "gameData_equipped_skinColor"},
        {k::Equipped(ObjectCategory::facePaint).Name(), "gameData_equipped_facePaint"},
        {k::Packs(PackType::wc6RandomItems).Name(), "gameData_packs_wc6RandomItems"},
        {k::Packs(PackType::wcRandomFullTeam).Name(), "gameData_packs_wcRandomFullTeam"},
        {k::ShopProductBought("pack_premium_1").Name(), "pack_premium_1"},
        {k::PowerUpUnlocked("hyperSpeed").Name(), "gameData_powerUps_hyperSpeed"},
        {k::PowerUpUsable("giantGoal").Name(), "gameData_storyMode_powerUps_usable_giantGoal"},
        {k::HighestStars(4).Name(), "gameData_storyMode_highestStars_4"},
        {k::CompletedSeason(1).Name(), "gameData_storyMode_completed_season_1"},
        {k::CompletedAllStarsSeason(1).Name(), "gameData_storyMode_completedAllStars_season_1"},
        {k::RewardedSeason(2).Name(), "gameData_storyMode_rewarded_season_2"},
        {k::RewardedAllStarsSeason(2).Name(), "gameData_storyMode_rewardedAllStars_season_2"},
        {k::RewardedLevel(0).Name(), "gameData_storyMode_rewarded_level_0"},
        {k::StoryPartCompleted("hermanos", 2).Name(), "gameData_story_hermanos_part_2"},
        {k::UnlockedByAd("hermanos", 2).Name(), "gameData_unlockedByAd_hermanos_part_2"},
        {k::StoryPassBought("hermanos").Name(), "brunzito_story_hermanos"},
        {k::PassClaimStatus("hermanos", "boots1").Name(), "gameData_hermanos_boots1_claimStatus"},
        {k::PassClaimStatus("hermanos", k::ConsumableItemKey("drink", 3)).Name(),
         "gameData_hermanos_drink*3_claimStatus"},
        {k::PlayerEnergy().Name(), "gameData_storyMode_playerEnergy"},
        {k::EnergyDrinkStock().Name(), "gameData_consumables_energyDrink_stock"},
        {k::UiStats(k::UiStat::wakeUpBtn).Name(), "gameData_uiStats_wakeUpBtn"},
        {k::WorldCupRivalStage(5).Name(), "gameData_specialEvents_worldCup_rival_stage_5"},
        {k::EventRound("copaVerano").Name(), "copaVerano-round"},
        {k::EventWonMatchesInRound("copaVerano", 3).Name(), "copaVerano-wmpr-3"},
        {k::EventPoints("copaVerano").Name(), "gameData_copaVerano_eventPoints"},
        {k::EventTokens("copaVerano").Name(), "gameData_copaVerano_eventokens"},
        {k::EventNodeBought("copaVerano", "n7").Name(), "gameData_copaVerano_nodes_n7"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(name, expected);
}

// Key names are built from these enumeration names, so renaming an enumerator also renames the
// stored keys. The joined text fixes both the spelling and the order of the lists, and each name
// is followed by a space, including the last one.
TEST(SavedKeyNames, EnumerationNamesAsDeclared) {
    std::string categories;
    for (auto c : allObjectCategories) categories += std::string(ToName(c)) + " ";
    EXPECT_EQ(categories,
              "head face chest legs foot background ball skinColor wheelSpin skin facePaint beard ");
    std::string packs;
    for (auto p : allPackTypes) packs += std::string(ToName(p)) + " ";
    EXPECT_EQ(packs, "wc6RandomItems wc3RandomItems wc2RandomItems wc1RandomItems wcRandomFullTeam ");
    // The twelve categories count from 0, so the last one has the value 11.
    EXPECT_EQ(int(ObjectCategory::beard), 11);
}

// Looks up the catalogue row that matches a concrete key name and compares it with the key's own
// store and the expected type and default. When no row is found, the ASSERT leaves only this
// helper, so the calling test goes on with its remaining keys.
template <class K>
void ExpectListed(const K& key, std::string_view type, std::string_view defaultText) {
    const SavedKeyPattern* row = FindSavedKeyPattern(key.Name());
    ASSERT_NE(row, nullptr) << key.Name();
    EXPECT_EQ(row->store, K::store) << key.Name();
    EXPECT_EQ(row->type, type) << key.Name();
    EXPECT_EQ(row->defaultValue, defaultText) << key.Name();
}

TEST(SavedKeyCatalogue, EveryKeyIsListedWithItsStoreTypeAndDefault) {
    // The catalogue holds defaults as text whatever the type, so 0 is compared as "0". Arguments
    // such as "x" or 3 are samples that only have to fit the variable part of a pattern.
    ExpectListed(k::normicoins, "int", "0");
    ExpectListed(k::brunzic, "int", "0");
    ExpectListed(k::UnlockableObject("x"), "flag", "0");
    for (auto c : allObjectCategories) ExpectListed(k::Equipped(c), "text", "none");
    for (auto p : allPackTypes) ExpectListed(k::Packs(p), "int", "0");
    ExpectListed(k::dailySpins, "int", "0");
    ExpectListed(k::nextSpin, "date", "");
    ExpectListed(k::quickMatchSettings, "json", "");
    ExpectListed(k::matchSettings, "json", "");
    ExpectListed(k::PowerUpUnlocked("wallBlock"), "flag", "0");
    ExpectListed(k::PowerUpUsable("wallBlock"), "flag", "0");
    ExpectListed(k::storyModeCurrentLevel, "int", "0");
    ExpectListed(k::HighestStars(3), "int", "0");
    ExpectListed(k::storyModeJustPlayed, "text", "none");
    ExpectListed(k::CompletedSeason(1), "flag", "0");
    ExpectListed(k::CompletedAllStarsSeason(1), "flag", "0");
    ExpectListed(k::RewardedSeason(1), "flag", "0");
    ExpectListed(k::RewardedAllStarsSeason(1), "flag", "0");
    ExpectListed(k::RewardedLevel(9), "flag", "0");
    ExpectListed(k::StoryPartCompleted("s", 0), "flag", "0");
    ExpectListed(k::UnlockedByAd("s", 0), "flag", "0");
    ExpectListed(k::StoryPassBought("s"), "text", "");
    ExpectListed(k::PassClaimStatus("s", k::ConsumableItemKey("r", 1)), "flag", "0");
    ExpectListed(k::PlayerEnergy(), "int", "5");
    // The two date keys differ in their defaults: this one has the word none, while nextSpin has
    // an empty text.
    ExpectListed(k::dateToRecharge, "date", "none");
    ExpectListed(k::EnergyDrinkStock(), "int", "1");
    for (auto s :
         {k::UiStat::firstSession, k::UiStat::mainPlayBtn, k::UiStat::levelBtn, k::UiStat::wakeUpBtn})
        ExpectListed(k::UiStats(s), "flag", "0");
    ExpectListed(k::statsPlayedBefore, "flag", "0");
    ExpectListed(k::worldCupPlayedInitialAnimation, "flag", "0");
    ExpectListed(k::worldCupTimesWon, "int", "0");
    ExpectListed(k::worldCupLastMatch, "text", "");
    ExpectListed(k::worldCupTeamsInRoundOf16, "teamList", "");
    ExpectListed(k::worldCupStage, "int", "0");
    ExpectListed(k::worldCupSelectedTeam, "text", "");
    ExpectListed(k::worldCupTeamsInQualy, "teamList", "");
    ExpectListed(k::worldCupPlayedTeamsInQualy, "teamList", "");
    ExpectListed(k::worldCupPlayedTeamsInGroups, "teamList", "");
    ExpectListed(k::worldCupPlayedTeamsInPlayOffs, "teamList", "");
    ExpectListed(k::worldCupPlayedMatchesQualy, "int", "0");
    ExpectListed(k::worldCupPlayedMatchesGroups, "int", "0");
    ExpectListed(k::worldCupWonMatchesQualy, "int", "0");
    ExpectListed(k::worldCupWonMatchesGroups, "int", "0");
    for (int stage = 0; stage <= 5; ++stage) ExpectListed(k::WorldCupRivalStage(stage), "text", "");
    ExpectListed(k::worldCupPlayOffRivalsSet, "flag", "0");
    // The default is -1 because stages count from 0, so 0 would already name a stage.
    ExpectListed(k::worldCupRoundCompletedAtStage, "int", "-1");
    // A bool key lists its default as false, whereas a flag is an integer key listed with 0 or 1.
    ExpectListed(k::worldCupWon, "bool", "false");
    ExpectListed(k::EventRound("e"), "int", "0");
    ExpectListed(k::EventWonMatchesInRound("e", 1), "int", "0");
    ExpectListed(k::EventPoints("e"), "int", "0");
    ExpectListed(k::EventTokens("e"), "int", "0");
    ExpectListed(k::EventNodeBought("e", "n"), "flag", "0");
    ExpectListed(k::musicStatus, "flag", "1");
    ExpectListed(k::soundStatus, "flag", "1");
    ExpectListed(k::adPlayCount, "int", "0");
    ExpectListed(k::adFirstAdShown, "flag", "0");
    // A variable part must not be empty: the bare prefix matches no row, and neither does the
    // round suffix without an event name before it.
    EXPECT_EQ(FindSavedKeyPattern("gameData_"), nullptr);
    EXPECT_EQ(FindSavedKeyPattern("-round"), nullptr);
}

TEST_F(SavedKeysTest, FreshInstallation) {
    // Writes just five keys: the installation number, the equipped skin colour and three unlocked
    // colours. The other values read below come from the defaults built into the keys, so a new
    // default takes effect without anything being written.
    WriteFreshInstallationKeys();
    std::vector<std::string> expected{testing::testSettings.randKey, "gameData_equipped_skinColor",
                                      "gameData_unlockableObject_brown", "gameData_unlockableObject_dark",
                                      "gameData_unlockableObject_light"};
    // Sorting here keeps the comparison independent of where the installation number's key name
    // falls in the order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PlayerPrefs::Keys(), expected);

    EXPECT_EQ(k::normicoins.Get(), 0);
    EXPECT_EQ(k::brunzic.Get(), 0);
    for (const char* id : {"light", "brown", "dark"}) EXPECT_EQ(k::UnlockableObject(id).Get(), 1) << id;
    EXPECT_EQ(k::UnlockableObject("boots_red").Get(), 0);
    // Skin colour is the one category that starts with something equipped; the others read none.
    for (auto c : allObjectCategories)
        EXPECT_EQ(k::Equipped(c).Get(), c == ObjectCategory::skinColor ? "light" : "none") << ToName(c);
    for (auto p : allPackTypes) EXPECT_EQ(k::Packs(p).Get(), 0);
    EXPECT_EQ(k::dailySpins.Get(), 0);
    EXPECT_EQ(k::PlayerEnergy().Get(), 5);
    EXPECT_EQ(k::EnergyDrinkStock().Get(), 1);
    EXPECT_EQ(k::musicStatus.Get(), 1);
    EXPECT_EQ(k::soundStatus.Get(), 1);
    EXPECT_EQ(k::statsPlayedBefore.Get(), 0);  // the tutorial opens first
    EXPECT_EQ(k::worldCupRoundCompletedAtStage.Get(), -1);
    EXPECT_FALSE(k::worldCupWon.Get());
    EXPECT_EQ(k::storyModeJustPlayed.Get(), "none");
    EXPECT_EQ(k::dateToRecharge.Get(), "none");
}

TEST_F(SavedKeysTest, FreshInstallationKeysKeepAnEquippedSkin) {
    WriteFreshInstallationKeys();
    k::Equipped(ObjectCategory::skinColor).Set("dark");
    // The second call must leave an existing choice alone, or the equipped skin would go back to
    // light each time the keys are written.
    WriteFreshInstallationKeys();
    EXPECT_EQ(k::Equipped(ObjectCategory::skinColor).Get(), "dark");
}

TEST_F(SavedKeysTest, WrongStoreReadsGiveBase64OrTheDefault) {
    SecurePlayerPrefs::Init();
    k::normicoins.Set(120);
    const std::string plainRead = PlayerPrefs::GetString(k::normicoins.Name());
    // The text 120 is padded to one block of 8 bytes, and Base64 turns 8 bytes into 12 characters.
    EXPECT_EQ(plainRead.size(), 12u);
    // The default of -1 tells a refused read apart from a real 0; reading with the wrong type does
    // not convert the text.
    EXPECT_EQ(PlayerPrefs::GetInt(k::normicoins.Name(), -1), -1);  // it is a text
    EXPECT_EQ(k::normicoins.Get(), 120);

    // Written plainly under secure keys: the secure read gives the default.
    PlayerPrefs::SetInt(k::brunzic.Name(), 50);
    // The default here is 0 and the plain value 50, so a result of 50 would mean that the secure
    // read had accepted the plain integer.
    EXPECT_EQ(k::brunzic.Get(), 0);
    PlayerPrefs::SetString(k::Equipped(ObjectCategory::background).Name(), "bg_night");
    // The plain text bg_night is no valid secure value, since the underscore is not in the
    // standard Base64 alphabet. The secure read therefore falls back to none until the key is set
    // through its own store.
    EXPECT_EQ(k::Equipped(ObjectCategory::background).Get(), "none");
    k::Equipped(ObjectCategory::background).Set("bg_night");
    EXPECT_EQ(k::Equipped(ObjectCategory::background).Get(), "bg_night");
    EXPECT_NE(PlayerPrefs::GetString(k::Equipped(ObjectCategory::background).Name()), "bg_night");

    // A plain key read through the secure store gives the default.
    k::storyModeCurrentLevel.Set(4);
    EXPECT_EQ(SecurePlayerPrefs::GetInt(k::storyModeCurrentLevel.Name(), 0), 0);
    // The failed secure read left the plain value in place.
    EXPECT_EQ(k::storyModeCurrentLevel.Get(), 4);
}

TEST_F(SavedKeysTest, TypedKeysRoundTrip) {
    // No Init call comes before this write, so the secure store has to set up its key by itself.
    k::worldCupWon.Set(true);
    EXPECT_TRUE(k::worldCupWon.Get());
    // A bool is kept as the integer 1, so the same entry can also be read as a number.
    EXPECT_EQ(SecurePlayerPrefs::GetInt(k::worldCupWon.Name()), 1);
    k::worldCupTeamsInQualy.Set("arg*bra*esp");
    // A team list is returned as the single joined text, with the asterisks still in it.
    EXPECT_EQ(k::worldCupTeamsInQualy.Get(), "arg*bra*esp");
    k::PowerUpUnlocked("freezeRival").Set(1);
    EXPECT_EQ(PlayerPrefs::GetInt("gameData_powerUps_freezeRival"), 1);
    // The argument is the default for this read only. With nothing stored the result is 3; once 2
    // has been stored, the same call gives 2.
    EXPECT_EQ(k::PlayerEnergy(3).Get(), 3);
    k::PlayerEnergy().Set(2);
    EXPECT_EQ(k::PlayerEnergy(3).Get(), 2);
    EXPECT_TRUE(k::PlayerEnergy().Exists());
}

}  // namespace
}  // namespace game
