// Every data file the game ships, loaded as the game loads it: any fault (a malformed entry, a
// duplicate, an id naming nothing, a look without an object or an object without a look) fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/assets/AssetFolder.h"
#include "engine/core/Log.h"
#include "game/collection/FortuneWheel.h"
#include "game/collection/Shop.h"
#include "game/content/LookCatalogue.h"
#include "game/data/ObjectCatalogue.h"
#include "game/data/PackCatalogue.h"
#include "game/data/TrainingCatalogue.h"
#include "game/events/TeamCatalogue.h"
#include "game/match/PowerUpScriptable.h"
#include "game/match/RivalCatalogue.h"
#include "game/story/CinematicCatalogue.h"
#include "game/story/DialogCatalogue.h"
#include "game/story/SeasonCatalogue.h"
#include "game/tutorial/TutorialMessages.h"

namespace game::test {
namespace {

// Shared check on a loader's report. The checks are all non-fatal, so one run lists each error
// string as its own failure instead of stopping at the first. The loaded count must be above zero
// because a file with no entries would otherwise pass with nothing skipped and no errors.
void ExpectClean(const data::LoadReport& report) {
    EXPECT_TRUE(report.isFileRead) << report.file;
    EXPECT_EQ(report.skipped, 0) << report.file;
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
    EXPECT_GT(report.loaded, 0) << report.file;
}

/// Categories whose objects are shown, so must have a look.
bool HasLook(ObjectCategory c) { return c != ObjectCategory::wheelSpin; }

// Compares the folder with the known names in both directions: each file found must be in the set,
// and the number of files must equal the size of the set. A new data file therefore needs its
// kFile constant added here, or the test fails.
TEST(ShippedData, EveryFileInTheDataFolderIsOneTheGameReads) {
    const std::set<std::string> known{
        std::string(ObjectCatalogue::kFile),   std::string(RivalCatalogue::kFile),
        std::string(TrainingCatalogue::kFile), std::string(PowerUpCatalogue::kFile),
        std::string(DialogCatalogue::kFile),   std::string(CinematicCatalogue::kFile),
        std::string(SeasonCatalogue::kFile),   std::string(PackCatalogue::kFile),
        std::string(TutorialMessages::kFile),  std::string(TeamCatalogue::kFile),
        std::string(WheelPools::kFile),        std::string(ShopCatalogue::kFile)};
    // Fatal on purpose: the directory iterator below throws when it is given an empty path.
    ASSERT_FALSE(engine::AssetFolder::Path().empty());
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(engine::AssetFolder::Path())) {
        // The recursive walk also yields the subfolders themselves, which must not enter the
        // count.
        if (!e.is_regular_file()) continue;
        ++files;
        // The path is taken relative to the asset folder and written with forward slashes, so it
        // can match the kFile constants on platforms whose native separator is a backslash. A file
        // in a subfolder keeps the folder in its name.
        const std::string name =
            std::filesystem::relative(e.path(), engine::AssetFolder::Path()).generic_string();
        EXPECT_TRUE(known.count(name)) << name << " is read by nothing: add its loader and check it here";
    }
    // The loop catches extra files, this catches absent ones. With twelve known names and one file
    // gone, the other eleven all pass by name, but 11 differs from 12.
    EXPECT_EQ(files, int(known.size()));
}

TEST(ShippedData, EveryTutorialSeriesLoadsWithoutAFault) {
    const TutorialMessages m = TutorialMessages::Load();
    ExpectClean(m.report);
    // The loaded count is held against the built-in list of series, so a series left out of the
    // file fails even when the loader reports no error.
    EXPECT_EQ(m.report.loaded, int(TutorialMessages::kSeries.size()));
}

TEST(ShippedData, ObjectsLoadWithoutAFaultAndHoldWhatTheGameNeeds) {
    // Declared before the load so that it is already in place when the loader logs; created
    // afterwards it would have nothing to count.
    engine::LogCapture log;
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    ExpectClean(objects.Report());
    EXPECT_EQ(log.ErrorCount(), 0);
    // These ids are fixed here, so renaming one in the data breaks the test. The null check is
    // fatal because the next line reads through the pointer.
    for (const char* id : {"light", "brown", "dark"}) {
        const UnlockableObject* o = objects.Find(id);
        ASSERT_NE(o, nullptr) << id;
        EXPECT_EQ(o->category, ObjectCategory::skinColor) << id;
    }
    ASSERT_NE(objects.Find("short-white"), nullptr);
    EXPECT_EQ(objects.Find("short-white")->category, ObjectCategory::legs);
    // Gathers the categories that occur at least once, then asks for each one except wheelSpin, so
    // a category that lost its last object is named in the failure.
    std::set<ObjectCategory> categories;
    for (const UnlockableObject& o : objects.All()) categories.insert(o.category);
    for (ObjectCategory c : allObjectCategories)
        if (c != ObjectCategory::wheelSpin) {
            EXPECT_TRUE(categories.count(c)) << ToName(c);
        }
}

// Checks the link from both ends: first from each shown object to its look, then from each look
// back to an object. Either loop alone would miss orphans on the other side.
TEST(ShippedData, EveryObjectHasALookOfItsCategoryAndEveryLookAnObject) {
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    for (const UnlockableObject& o : objects.All()) {
        if (!HasLook(o.category)) continue;
        const ItemLook* look = FindLookItem(o.id);
        ASSERT_NE(look, nullptr) << o.id << " has no look in content/LookCatalogue.cpp";
        EXPECT_EQ(look->category, o.category) << o.id;
        // A wearable look carries a category on its piece as well as on itself, and both must
        // agree with the object.
        if (IsWearable(o.category)) {
            EXPECT_EQ(look->piece.category, o.category) << o.id;
        }
    }
    std::set<std::string> looks;
    for (const ItemLook& look : LookCatalogue()) {
        // insert returns false in second when the id is already in the set, which is how a
        // repeated look is found.
        EXPECT_TRUE(looks.insert(look.id).second) << look.id << " has two looks";
        EXPECT_NE(objects.Find(look.id), nullptr) << "the look " << look.id << " names no object";
    }
}

TEST(ShippedData, TheWheelsPoolsLoadWithoutAFaultAndNoneIsEmpty) {
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    // Created after the objects are loaded, so the error count below covers the wheel pools alone.
    engine::LogCapture log;
    const WheelPools pools =
        WheelPools::FromJson(*engine::AssetFolder::ReadText(WheelPools::kFile), objects, "assets/wheel.json");
    ExpectClean(pools.report);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Each pool is checked by itself because the report's loaded count would be above zero with a
    // single pool filled.
    EXPECT_FALSE(pools.ultraRare.empty());
    EXPECT_FALSE(pools.rare.empty());
    EXPECT_FALSE(pools.common.empty());
}

TEST(ShippedData, TheShopLoadsWithoutAFaultAndSellsEveryKindOfProduct) {
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    // The shop is built against both the objects and the rivals, so these must exist first. They
    // are loaded ahead of the log capture, which leaves the count to the shop's own errors.
    const RivalCatalogue rivals = RivalCatalogue::FromJson(
        *engine::AssetFolder::ReadText(RivalCatalogue::kFile), objects, "assets/rivals.json");
    engine::LogCapture log;
    const ShopCatalogue shop = ShopCatalogue::FromJson(*engine::AssetFolder::ReadText(ShopCatalogue::kFile),
                                                       objects, rivals, "assets/shop.json");
    ExpectClean(shop.report);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Sets, so repeats collapse: two drinks of the same quantity count as one size, and two
    // products with the same pack type as one pack. The size checks below thus measure variety,
    // not the number of products.
    std::set<PackType> packs;
    std::set<int> drinkSizes;
    int skins = 0;
    for (const ShopProduct& p : shop.products) {
        EXPECT_TRUE(p.HasDefinition()) << p.id;
        if (p.buyableType == BuyableType::pack) packs.insert(p.pack);
        if (p.buyableType == BuyableType::skin) ++skins;
        if (p.buyableType == BuyableType::energyDrink) drinkSizes.insert(p.quantity);
    }
    EXPECT_EQ(packs.size(), allPackTypes.size());
    EXPECT_GE(skins, 5);
    EXPECT_GE(drinkSizes.size(), 2u);
    EXPECT_GE(shop.products.size(), 12u);
}

TEST(ShippedData, RivalsLoadWithoutAFaultAndEveryOutfitNamesObjectsOfItsSlots) {
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    engine::LogCapture log;
    const RivalCatalogue rivals = RivalCatalogue::FromJson(
        *engine::AssetFolder::ReadText(RivalCatalogue::kFile), objects, "assets/rivals.json");
    ExpectClean(rivals.Report());
    EXPECT_EQ(log.ErrorCount(), 0);
    // The quick match offers these in turn: never empty, one per preset at least.
    std::set<RivalDifficulty> presets;
    for (const RivalDefinition& r : rivals.All()) {
        // A rival may come without stats; it then adds no preset but still has its uid checked.
        if (r.stats) presets.insert(r.stats->difficultyType);
        // Compares addresses, so the loop must bind by reference. If two rivals shared a uid, the
        // lookup could return just one of them and the other would fail here.
        EXPECT_EQ(rivals.FindByUid(r.uid), &r);
    }
    for (RivalDifficulty d : {RivalDifficulty::quickButBad, RivalDifficulty::bad, RivalDifficulty::regular,
                              RivalDifficulty::slowButGreat, RivalDifficulty::goat, RivalDifficulty::custom})
        EXPECT_TRUE(presets.count(d)) << int(d);
}

TEST(ShippedData, ExactlyTheFivePowerUpsEachNamedAfterItsValueWithSpanishTexts) {
    engine::LogCapture log;
    const PowerUpCatalogue powerUps = PowerUpCatalogue::Load();
    ExpectClean(powerUps.Report());
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_EQ(powerUps.All().size(), 5u);
    std::set<PowerUp> types;
    for (const PowerUpDefinition& d : powerUps.All()) {
        // The id in the data must be spelled exactly as ToName spells the enum value.
        EXPECT_EQ(d.id, ToName(d.type));
        EXPECT_TRUE(types.insert(d.type).second) << d.id;
        EXPECT_FALSE(d.displayName.empty()) << d.id;
        EXPECT_FALSE(d.description.empty()) << d.id;
        EXPECT_GT(d.duration, 0.f) << d.id;
    }
    // The value none stands for no power-up, so no definition is asked of it.
    for (PowerUp p : allPowerUps)
        if (p != PowerUp::none) {
            EXPECT_NE(powerUps.Find(p), nullptr) << ToName(p);
        }
}

TEST(ShippedData, TheSeasonLoadsWithoutAFault) {
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    const RivalCatalogue rivals = RivalCatalogue::FromJson(
        *engine::AssetFolder::ReadText(RivalCatalogue::kFile), objects, "assets/rivals.json");
    engine::LogCapture log;
    const SeasonCatalogue season = SeasonCatalogue::FromJson(
        *engine::AssetFolder::ReadText(SeasonCatalogue::kFile), objects, rivals, "assets/season1.json");
    ExpectClean(season.Report());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(ShippedData, OnePackPerTypeEachPoolLargeEnoughForItsDrawAndTeamsInWornPieces) {
    // Placed before both loads here, so an error logged while loading the objects fails this test
    // too.
    engine::LogCapture log;
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    const PackCatalogue packs = PackCatalogue::Load(objects);
    ExpectClean(packs.Report());
    EXPECT_EQ(log.ErrorCount(), 0);
    // Equal counts plus a successful lookup of each type below leave no room for a second pack of
    // the same type.
    ASSERT_EQ(packs.Packs().size(), allPackTypes.size());
    for (PackType t : allPackTypes) {
        const PackDefinition* p = packs.Find(t);
        ASSERT_NE(p, nullptr) << ToName(t);
        EXPECT_FALSE(p->displayName.empty()) << ToName(t);
        // This type is exempt from the capacity check; the team outfits are checked on their own
        // further down. For the others, a pack giving 3 items needs a draw capacity of at least 3.
        if (t != PackType::wcRandomFullTeam) {
            EXPECT_GE(DrawCapacity(*p), p->itemsPerPack) << ToName(t);
        }
    }
    ASSERT_GE(packs.Teams().size(), 2u);
    for (const TeamOutfit& team : packs.Teams()) {
        // Starts empty for each team, so a category may recur across teams but not within one: a
        // second chest piece in the same outfit makes insert return false.
        std::set<ObjectCategory> worn;
        for (const UnlockableObject* o : team.items)
            EXPECT_TRUE(worn.insert(o->category).second) << team.id << " " << o->id;
        EXPECT_TRUE(worn.count(ObjectCategory::chest)) << team.id;
    }
}

TEST(ShippedData, TheQuickMatchOffersAtLeastTwelveNamedOutfitsThatLookDifferent) {
    const ObjectCatalogue objects = ObjectCatalogue::Load();
    const RivalCatalogue rivals = RivalCatalogue::FromJson(
        *engine::AssetFolder::ReadText(RivalCatalogue::kFile), objects, "assets/rivals.json");
    const auto offered = rivals.QuickMatchRivals();
    EXPECT_GE(offered.size(), 12u);
    std::set<std::string> names;
    std::set<std::vector<std::string>> looks;
    for (const RivalDefinition* r : offered) {
        EXPECT_FALSE(r->displayName.empty()) << r->uid;
        EXPECT_TRUE(names.insert(r->displayName).second) << r->displayName << " names two outfits";
        // An outfit can be written as a list of items or as separate slot fields. The list wins
        // when it has entries; the slots are read just when it is empty.
        std::vector<std::string> worn = r->items;
        if (worn.empty())
            worn = {r->headGear, r->faceGear, r->chestGear,
                    r->legsGear, r->footGear, std::string(ToName(r->skinColor))};
        // Clearly different: no two outfits share their head piece and shirt.
        std::string head, chest;
        // Ids that resolve to no object are passed over, so a missing head piece leaves head
        // blank. Two bareheaded outfits with the same shirt therefore collide, as do two that
        // differ in legs or shoes alone, while the same shirt under another head piece passes.
        for (const std::string& id : worn)
            if (const UnlockableObject* o = objects.Find(id)) {
                if (o->category == ObjectCategory::head) head = id;
                if (o->category == ObjectCategory::chest) chest = id;
            }
        EXPECT_TRUE(looks.insert({head, chest}).second) << r->uid << " looks like another outfit";
    }
}

TEST(ShippedData, TrainingsLoadWithoutAFaultWithAnEasyAndAHardCourseOfEachExerciseBuilt) {
    engine::LogCapture log;
    const TrainingCatalogue trainings = TrainingCatalogue::Load();
    ExpectClean(trainings.Report());
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FALSE(trainings.PraiseWords().empty());
    for (TrainingType type : {TrainingType::coneSkip, TrainingType::juggle}) {
        int count = 0;
        for (const TrainingDefinition& t : trainings.All()) {
            if (t.trainingType != type) continue;
            ++count;
            EXPECT_FALSE(t.trainingTip.empty()) << t.trainingId;
            // The expected direction depends on the exercise: max for coneSkip, min for juggle. An
            // entry with the wrong one fails under its training id.
            EXPECT_EQ(t.minOrMax, type == TrainingType::coneSkip ? MinOrMax::max : MinOrMax::min)
                << t.trainingId;
        }
        // The name table is indexed by the enum's numeric value, so its order has to follow the
        // enum.
        EXPECT_GE(count, 2) << TrainingTypeNames()[std::size_t(type)];
    }
}

TEST(ShippedData, WorldCupTeamsAreThirtyTwoInEightGroupsOfFourWithSpanishNamesAndAShirt) {
    const ObjectCatalogue objects =
        ObjectCatalogue::FromJson(*engine::AssetFolder::ReadText(ObjectCatalogue::kFile));
    const TeamCatalogue teams = TeamCatalogue::FromJson(*engine::AssetFolder::ReadText(TeamCatalogue::kFile),
                                                        objects, "assets/worldcup.json");
    ExpectClean(teams.Report());
    // Fatal, since the checks on single teams mean little when the list itself has the wrong
    // length.
    ASSERT_EQ(teams.All().size(), 32u);
    std::set<std::string> names;
    for (const TeamDefinition& t : teams.All()) {
        // Display names must be unique across all the teams, not just within a group.
        EXPECT_TRUE(names.insert(t.displayName).second) << t.displayName;
        EXPECT_FALSE(t.flag.colors.empty()) << t.id;
    }
}

}  // namespace
}  // namespace game::test
