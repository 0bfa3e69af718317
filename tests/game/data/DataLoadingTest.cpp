// The data files' loaders on small malformed fixtures: each fault is one line naming the file, the
// entry and the field; the faulty entry is left out and the others load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetFolder.h"
#include "engine/core/Log.h"
#include "game/data/ObjectCatalogue.h"
#include "game/data/PackCatalogue.h"
#include "game/match/AIStats.h"
#include "game/match/RivalCatalogue.h"
#include "game/match/RivalCustomizationScriptable.h"

namespace game::test {
namespace {

/// An objects file with the given entries (JSON text of each).
std::string Objects(std::initializer_list<std::string_view> entries) {
    // Entries are pasted in as they are, without being parsed, so a faulty one reaches the loader
    // untouched. No entries give {"objects": []}.
    std::string s = R"({"objects": [)";
    bool first = true;
    for (std::string_view e : entries) {
        if (!first) s += ",";
        first = false;
        s += e;
    }
    return s + "]}";
}

// The good entries that surround the faulty ones. Their ids and categories appear word for word in
// the messages expected below, such as "cap-red" being entry 0, so both have to change together.
constexpr std::string_view kCap =
    R"({"id":"cap-red","category":"head","displayName":"Gorra roja","rareness":"common"})";
constexpr std::string_view kShirt =
    R"({"id":"shirt-white","category":"chest","displayName":"Camiseta blanca","rareness":"rare"})";
constexpr std::string_view kShorts =
    R"({"id":"short-white","category":"legs","displayName":"Pantalón blanco","rareness":"common"})";

TEST(ObjectCatalogueLoading, AGoodFileLoadsEveryFieldInOrder) {
    engine::LogCapture log;
    const auto c = ObjectCatalogue::FromJson(Objects(
        {kCap, kShirt,
         R"({"id":"spin-UltraRare","category":"wheelSpin","displayName":"Giro","rareness":"special","consumable":true,"quantity":2})"}));
    // No error, although the wheel id spells "UltraRare" with capitals while the rule's message
    // names "ultrarare": the wheel's name is found in the id whatever its case.
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_EQ(c.All().size(), 3u);
    EXPECT_EQ(c.All()[0].id, "cap-red");
    EXPECT_EQ(c.All()[1].category, ObjectCategory::chest);
    EXPECT_EQ(c.All()[1].displayName, "Camiseta blanca");
    EXPECT_EQ(c.All()[1].rareness, Rareness::rare);
    // The shirt's entry writes neither field, so these are the defaults: kept after use, and one
    // of it. The third entry writes both.
    EXPECT_FALSE(c.All()[1].consumable);
    EXPECT_EQ(c.All()[1].quantity, 1);
    EXPECT_TRUE(c.All()[2].consumable);
    EXPECT_EQ(c.All()[2].quantity, 2);
    // Find points into the catalogue's own list and makes no copy, so the result is good only
    // while the catalogue lives. An unknown id gives null.
    EXPECT_EQ(c.Find("shirt-white"), &c.All()[1]);
    EXPECT_EQ(c.Find("nope"), nullptr);
}

// Each faulty entry stands between two good ones. The one before it shows that entries are
// numbered from 0, and the one after it shows that loading goes on past the fault.
TEST(ObjectCatalogueLoading, AFaultyEntryIsOneLineNamingFileEntryAndFieldAndTheRestLoads) {
    // An entry is named by its number and, when its id can be read as text, by the id in brackets.
    // With the id missing or a number, the line says just "entry 1". An entry with several faults
    // still gives one line: it shows the first and counts the others, so an unknown category and
    // an unknown rareness give the category's message and "(and 1 more in this entry)".
    struct Case {
        const char* what;
        std::string entry;
        const char* message;  // the whole line, less "; entry left out"
    } cases[] = {
        {"unknown rareness", R"({"id":"cap-blue","category":"head","displayName":"Gorra","rareness":"epic"})",
         R"(assets/objects.json: entry 1 ("cap-blue"): field "rareness": expected one of common, rare, ultraRare, special)"},
        {"unknown category", R"({"id":"cap-blue","category":"hat","displayName":"Gorra","rareness":"rare"})",
         R"(assets/objects.json: entry 1 ("cap-blue"): field "category": expected one of head, face, chest, legs, foot, background, ball, skinColor, wheelSpin, skin, facePaint, beard)"},
        {"duplicate id", std::string(kCap),
         R"(assets/objects.json: entry 1 ("cap-red"): field "id": "cap-red" is already entry 0)"},
        {"missing id", R"({"category":"head","displayName":"Gorra","rareness":"rare"})",
         R"(assets/objects.json: entry 1: field "id": missing)"},
        {"id of the wrong type", R"({"id":7,"category":"head","displayName":"Gorra","rareness":"rare"})",
         R"(assets/objects.json: entry 1: field "id" has the wrong type: expected text, found a whole number)"},
        {"id with a slash", R"({"id":"cap/blue","category":"head","displayName":"Gorra","rareness":"rare"})",
         R"(assets/objects.json: entry 1 ("cap/blue"): field "id": expected ASCII text without "/" or "*", not empty and not "none")"},
        {"id that is not ASCII",
         R"({"id":"gorra-año","category":"head","displayName":"Gorra","rareness":"rare"})",
         R"(assets/objects.json: entry 1 ("gorra-año"): field "id": expected ASCII text without "/" or "*", not empty and not "none")"},
        {"id none", R"({"id":"none","category":"head","displayName":"Nada","rareness":"rare"})",
         R"(assets/objects.json: entry 1 ("none"): field "id": expected ASCII text without "/" or "*", not empty and not "none")"},
        {"empty name", R"({"id":"cap-blue","category":"head","displayName":"","rareness":"rare"})",
         R"(assets/objects.json: entry 1 ("cap-blue"): field "displayName": expected a name to show, found empty text)"},
        {"consumable as a number",
         R"({"id":"cap-blue","category":"head","displayName":"Gorra","rareness":"rare","consumable":1})",
         R"(assets/objects.json: entry 1 ("cap-blue"): field "consumable" has the wrong type: expected true or false, found a whole number)"},
        {"quantity of zero",
         R"({"id":"cap-blue","category":"head","displayName":"Gorra","rareness":"rare","quantity":0})",
         R"(assets/objects.json: entry 1 ("cap-blue"): field "quantity": expected a whole number from 1 to 1000000, found 0)"},
        {"entry that is not an object", R"("cap-blue")",
         R"(assets/objects.json: entry 1: expected an object, found text)"},
        {"wheel spin naming no wheel",
         R"({"id":"spin-gold","category":"wheelSpin","displayName":"Giro","rareness":"rare","consumable":true})",
         R"(assets/objects.json: entry 1 ("spin-gold"): field "id": a wheelSpin id must contain "ultrarare", "rare" or "common")"},
        {"wheel spin that is kept",
         R"({"id":"spin-rare","category":"wheelSpin","displayName":"Giro","rareness":"rare"})",
         R"(assets/objects.json: entry 1 ("spin-rare"): field "consumable": a wheelSpin object must be consumable)"},
        {"skin colour of another id",
         R"({"id":"pale","category":"skinColor","displayName":"Piel","rareness":"common"})",
         R"(assets/objects.json: entry 1 ("pale"): field "id": a skinColor object is "light", "brown" or "dark")"},
        {"two faults", R"({"id":"cap-blue","category":"hat","displayName":"Gorra","rareness":"epic"})",
         R"(assets/objects.json: entry 1 ("cap-blue"): field "category": expected one of head, face, chest, legs, foot, background, ball, skinColor, wheelSpin, skin, facePaint, beard (and 1 more in this entry))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // The faulty entry goes in the middle, at index 1, which is the number the expected
        // messages carry. The duplicate case relies on kCap being entry 0.
        const auto cat = ObjectCatalogue::FromJson(Objects({kCap, c.entry, kShirt}));
        ASSERT_EQ(cat.Report().errors.size(), 1u);
        // The whole line is compared, so a change of wording in the loader needs the same change
        // in the table above.
        EXPECT_EQ(cat.Report().errors[0], std::string(c.message) + "; entry left out");
        // The report and the log must agree: a fault is stored for the caller and also logged, one
        // time each.
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(c.message));
        ASSERT_EQ(cat.All().size(), 2u) << "the good entries load";
        EXPECT_EQ(cat.All()[0].id, "cap-red");
        EXPECT_EQ(cat.All()[1].id, "shirt-white");
        EXPECT_EQ(cat.Report().skipped, 1);
    }
}

// A fault in the file as a whole, unlike one in an entry, leaves nothing to load. It covers text
// that does not parse, a top level that is no object, and an "objects" member that is absent or no
// list.
TEST(ObjectCatalogueLoading, AMalformedFileIsOneLineAndAnEmptyCatalogue) {
    struct Case {
        const char* text;
        // Just the beginning of the line, since a parser's own account of the error may follow
        // "not valid JSON".
        const char* fragment;
    } cases[] = {
        {"", "assets/objects.json: not valid JSON"},
        {R"({"objects": [)", "assets/objects.json: not valid JSON"},
        {"[1, 2]", "assets/objects.json: expected an object at the top, found a list"},
        {R"({"items": []})",
         R"(assets/objects.json: field "objects": expected the list of entries, found nothing)"},
        {R"({"objects": {"id": "x"}})",
         R"(assets/objects.json: field "objects": expected the list of entries, found an object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const auto cat = ObjectCatalogue::FromJson(c.text);
        EXPECT_TRUE(cat.All().empty());
        ASSERT_EQ(cat.Report().errors.size(), 1u);
        // Searching backwards from position 0 can match only at position 0, so this asks whether
        // the line starts with the fragment. A match further in gives npos and fails.
        EXPECT_EQ(cat.Report().errors[0].rfind(c.fragment, 0), 0u) << cat.Report().errors[0];
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}

/// A data folder of its own for one test; the process's folder is searched again afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    // Points the process's asset folder at an empty directory, so a loader without an argument
    // finds just what the test writes.
    void SetUp() override {
        // Named after the running test, so tests of this fixture with different names do not share
        // a folder even when they run side by side.
        dir = std::filesystem::temp_directory_path() /
              ("mm-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that was cut short may have left, which would make a file present that
        // the test expects to be missing.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::AssetFolder::Override(dir);
    }
    void TearDown() override {
        // An empty path ends the override. It comes before the removal, so the process is not left
        // pointing at a folder that is gone.
        engine::AssetFolder::Override({});
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a loader opens the file.
    void Write(const char* name, std::string_view text) { std::ofstream(dir / name) << text; }
    std::filesystem::path dir;
};

TEST_F(DataFolderTest, AMissingFileLogsOneLineAndGivesAnEmptyCatalogue) {
    engine::LogCapture log;
    const auto objects = ObjectCatalogue::Load();
    EXPECT_TRUE(objects.All().empty());
    // Tells a file that could not be read from one that was read and held nothing; both give an
    // empty catalogue.
    EXPECT_FALSE(objects.Report().isFileRead);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("assets/objects.json: cannot be read: missing in " + dir.string()));
    // The failed load is not remembered: once the file is there, the next Load reads it. The
    // single entry shows it came from this folder and not from the game's own data.
    Write("objects.json", Objects({kCap}));
    EXPECT_EQ(ObjectCatalogue::Load().All().size(), 1u);
}

TEST(AssetFolderSearch, TheEnvironmentComesFirstThenBesideTheExecutableThenTheInstallThenTheSources) {
    const char* old = std::getenv("MM_ASSETS_DIR");
    // The text is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable. Null and empty are told apart again at the end through the old
    // pointer, which is then only compared with null.
    const std::string kept = old ? old : "";
    // The last argument makes it replace a value already set. The folder itself need not exist,
    // because the test looks at the order of the candidates and not at which one wins.
    setenv("MM_ASSETS_DIR", "/somewhere/assets", 1);
    const auto c = engine::AssetFolder::Candidates();
    // Stops here when there are fewer, since the checks below index the list directly.
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0], "/somewhere/assets");
    EXPECT_EQ(c[1].filename(), "assets");
    // With the program in /opt/x/bin, c[1] is /opt/x/bin/assets and two steps up give /opt/x; c[2]
    // is /opt/x/share/name/assets and three steps up give the same. It holds only if the ".." has
    // been resolved, because parent_path works on the text: bin/../share would end at
    // /opt/x/bin/.. instead.
    EXPECT_EQ(c[1].parent_path().parent_path(), c[2].parent_path().parent_path().parent_path())
        << c[2] << " is <exe dir>/../share/<name>/assets";
    EXPECT_EQ(c[2].parent_path().parent_path().filename(), "share");
    EXPECT_TRUE(std::filesystem::is_regular_file(c.back() / "objects.json")) << "the source tree's folder";
    // Puts the variable back as it was. One that was not set is removed rather than set to empty
    // text, which is a different state.
    if (old)
        setenv("MM_ASSETS_DIR", kept.c_str(), 1);
    else
        unsetenv("MM_ASSETS_DIR");
}

// [SECTION] rivals

/// The object catalogue the rival fixtures refer to.
const ObjectCatalogue& FixtureObjects() {
    // Made on the first call and kept for the rest of the run, so the tests share one catalogue.
    // It has a ball besides the clothes and the skin colour, so that a rival or a team can name an
    // object that exists but cannot be worn.
    static const ObjectCatalogue c = ObjectCatalogue::FromJson(
        Objects({kCap, kShirt, kShorts,
                 R"({"id":"boots-black","category":"foot","displayName":"Botas","rareness":"common"})",
                 R"({"id":"dark","category":"skinColor","displayName":"Piel oscura","rareness":"common"})",
                 R"({"id":"ball-classic","category":"ball","displayName":"Balón","rareness":"common"})"}));
    return c;
}

// Joins entries as Objects does. The text must end with the brace that closes the top object: the
// quick match test cuts off that last character to add another member.
std::string Rivals(std::initializer_list<std::string_view> entries) {
    std::string s = R"({"rivals": [)";
    bool first = true;
    for (std::string_view e : entries) {
        if (!first) s += ",";
        first = false;
        s += e;
    }
    return s + "]}";
}

// Two ways to describe a rival: this one fills a field for each slot, with "none" for an empty
// one, and kCustom gives a list of items. A skin colour is written here as "darkSkin", but in an
// item list it is the object's id, "dark".
constexpr std::string_view kRapido =
    R"({"name":"Rival_Rapido","uid":"rival_rapido","headGear":"cap-red","faceGear":"none",)"
    R"("chestGear":"shirt-white","legsGear":"short-white","footGear":"boots-black","skinColor":"darkSkin",)"
    R"("stats":{"difficultyType":"quickButBad"}})";
constexpr std::string_view kCustom =
    R"({"name":"Rival_Custom","uid":"rival_custom","items":["cap-red","dark"],)"
    R"("stats":{"difficultyType":"custom","speed":7,"minFollowDelay":0.2,"maxFollowDelay":0.6,"accuracy":0.6}})";

TEST(RivalCatalogueLoading, AGoodFileGivesTemplatesWithOutfitAndTuning) {
    engine::LogCapture log;
    // The third rival has a name and a uid and nothing else, the least that still loads, and shows
    // which parts of a template are optional.
    const auto c = RivalCatalogue::FromJson(
        Rivals({kRapido, kCustom, R"({"name":"Rival_Plain","uid":"rival_plain"})"}), FixtureObjects());
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_EQ(c.All().size(), 3u);
    // The result points into the catalogue's list, in the order of the file.
    EXPECT_EQ(c.FindByUid("rival_custom"), &c.All()[1]);

    engine::World world;
    engine::GameObject& rapido = CreateRivalTemplate(world, c.All()[0]);
    EXPECT_TRUE(rapido.IsTemplate());
    EXPECT_EQ(rapido.name, "Rival_Rapido");
    const auto* fit = rapido.GetComponent<RivalCustomizationScriptable>();
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->uid, "rival_rapido");
    EXPECT_EQ(fit->headGear, "cap-red");
    // The text "none" is carried over as written, not turned into an empty string, so code reading
    // the gear must know that word.
    EXPECT_EQ(fit->faceGear, "none");
    EXPECT_EQ(fit->footGear, "boots-black");
    EXPECT_EQ(fit->skinColor, SkinColors::darkSkin);
    ASSERT_NE(rapido.GetComponent<AIStats>(), nullptr);
    EXPECT_EQ(rapido.GetComponent<AIStats>()->difficultyType, RivalDifficulty::quickButBad);
    // Compared with a fresh AIStats rather than a number, so the default can be tuned without
    // touching this test.
    EXPECT_EQ(rapido.GetComponent<AIStats>()->speed, AIStats{}.speed)
        << "an unwritten number keeps its default";

    engine::GameObject& custom = CreateRivalTemplate(world, c.All()[1]);
    EXPECT_EQ(custom.GetComponent<RivalCustomizationScriptable>()->items,
              (std::vector<std::string>{"cap-red", "dark"}));
    const auto* stats = custom.GetComponent<AIStats>();
    EXPECT_EQ(stats->difficultyType, RivalDifficulty::custom);
    // Exact comparison works because the number read from the text ends up as the same float as
    // the literal.
    EXPECT_EQ(stats->speed, 7.f);
    EXPECT_EQ(stats->minFollowDelay, 0.2f);
    EXPECT_EQ(stats->maxFollowDelay, 0.6f);
    EXPECT_EQ(stats->accuracy, 0.6f);

    engine::GameObject& plain = CreateRivalTemplate(world, c.All()[2]);
    // A rival without "stats" gets no AIStats component at all, which differs from one with
    // default values. Code using a template has to allow for null here.
    EXPECT_EQ(plain.GetComponent<AIStats>(), nullptr) << "no tuning written, none carried";
    EXPECT_EQ(plain.GetComponent<RivalCustomizationScriptable>()->skinColor, SkinColors::lightSkin);
}

// Same pattern as for objects: the faulty rival sits at index 1 between two good ones. A fault
// deep inside, such as one number of the tuning, leaves out the whole rival and not just that
// part.
TEST(RivalCatalogueLoading, AFaultyRivalIsOneLineAndTheOthersLoad) {
    // The message gives the path to the fault: a tuning fault names "stats" and then the inner
    // field, and a fault in a list names the element, counted from 0, so "nope" after "cap-red" is
    // element 1. An entry is labelled by its uid here. Gear is checked against the object
    // catalogue for two things, that the id exists and that its category suits the slot:
    // "short-white" exists, but as chest gear it is refused.
    struct Case {
        const char* what;
        std::string entry;
        const char* message;
    } cases[] = {
        {"an object that is not in the catalogue", R"({"name":"R2","uid":"r2","headGear":"cap-gold"})",
         R"(assets/rivals.json: entry 1 ("r2"): field "headGear": "cap-gold" names no object of objects.json)"},
        {"an object of another category", R"({"name":"R2","uid":"r2","chestGear":"short-white"})",
         R"(assets/rivals.json: entry 1 ("r2"): field "chestGear": "short-white" is a legs object, expected chest)"},
        {"an unknown item", R"({"name":"R2","uid":"r2","items":["cap-red","nope"]})",
         R"(assets/rivals.json: entry 1 ("r2"): field "items": element 1: "nope" names no object of objects.json)"},
        {"an item that is not worn", R"({"name":"R2","uid":"r2","items":["ball-classic"]})",
         R"(assets/rivals.json: entry 1 ("r2"): field "items": element 0: "ball-classic" is a ball object, not worn)"},
        {"an item of the wrong type", R"({"name":"R2","uid":"r2","items":["cap-red",3]})",
         R"(assets/rivals.json: entry 1 ("r2"): field "items": element 1: expected text, found a whole number)"},
        {"a duplicate uid", R"({"name":"R2","uid":"rival_rapido"})",
         R"(assets/rivals.json: entry 1 ("rival_rapido"): field "uid": "rival_rapido" is already another rival's)"},
        {"a duplicate template name", R"({"name":"Rival_Rapido","uid":"r2"})",
         R"(assets/rivals.json: entry 1 ("r2"): field "name": "Rival_Rapido" is already another rival's)"},
        {"no uid", R"({"name":"R2"})", R"(assets/rivals.json: entry 1: field "uid": missing)"},
        {"an unknown skin colour", R"({"name":"R2","uid":"r2","skinColor":"green"})",
         R"(assets/rivals.json: entry 1 ("r2"): field "skinColor": expected one of lightSkin, brownSkin, darkSkin)"},
        {"an unknown difficulty", R"({"name":"R2","uid":"r2","stats":{"difficultyType":"hard"}})",
         R"(assets/rivals.json: entry 1 ("r2"): field "stats": field "difficultyType": expected one of none, custom, quickButBad, bad, regular, slowButGreat, goat, random)"},
        {"a tuning without difficulty", R"({"name":"R2","uid":"r2","stats":{"speed":7}})",
         R"(assets/rivals.json: entry 1 ("r2"): field "stats": field "difficultyType": missing)"},
        {"an accuracy above 1",
         R"({"name":"R2","uid":"r2","stats":{"difficultyType":"custom","accuracy":1.5}})",
         R"(assets/rivals.json: entry 1 ("r2"): field "stats": field "accuracy": expected a number from 0 to 1, found 1.5)"},
        {"a delay range upside down",
         R"({"name":"R2","uid":"r2","stats":{"difficultyType":"custom","minFollowDelay":2,"maxFollowDelay":1}})",
         R"(assets/rivals.json: entry 1 ("r2"): field "stats": field "maxFollowDelay": expected at least minFollowDelay)"},
        {"a tuning that is not an object", R"({"name":"R2","uid":"r2","stats":"goat"})",
         R"(assets/rivals.json: entry 1 ("r2"): field "stats" has the wrong type: expected an object, found text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // kRapido comes first because the two duplicate cases repeat its uid and its name. Both
        // must be unique among rivals, each by itself.
        const auto cat = RivalCatalogue::FromJson(Rivals({kRapido, c.entry, kCustom}), FixtureObjects());
        ASSERT_EQ(cat.Report().errors.size(), 1u);
        EXPECT_EQ(cat.Report().errors[0], std::string(c.message) + "; entry left out");
        EXPECT_EQ(log.ErrorCount(), 1);
        // The rival after the fault must load as well, so the loader cannot stop at the first
        // error.
        ASSERT_EQ(cat.All().size(), 2u);
        EXPECT_EQ(cat.All()[0].uid, "rival_rapido");
        EXPECT_EQ(cat.All()[1].uid, "rival_custom");
    }
}

// The list chooses and orders the rivals of the quick match and has no effect on which are loaded.
// A missing list, an empty one and one of the wrong type all end in offering every rival in the
// file's order, so the quick match is not left without opponents; the last two also report an
// error.
TEST(RivalCatalogueLoading, TheQuickMatchListKeepsItsOrderAndLeavesOutWhatNamesNoRival) {
    struct Case {
        const char* what;
        const char* list;  // the member as written, or null for none
        // The uids expected from the quick match, in order. When one is listed twice, the first
        // place counts and the repeat is reported.
        std::vector<std::string> offered;
        std::vector<std::string> errors;
    } cases[] = {
        {"no list: every rival in the file's order", nullptr, {"rival_rapido", "rival_custom"}, {}},
        {"the list's own order", R"(["rival_custom","rival_rapido"])", {"rival_custom", "rival_rapido"}, {}},
        {"an unknown uid and a repeat",
         R"(["rival_custom","nobody","rival_custom"])",
         {"rival_custom"},
         {R"(assets/rivals.json: field "rivalList": "nobody" names no rival; left out)",
          R"(assets/rivals.json: field "rivalList": "rival_custom" is listed twice; left out)"}},
        {"a list that names none",
         R"([])",
         {"rival_rapido", "rival_custom"},
         {R"(assets/rivals.json: field "rivalList": names no rival; the quick match offers every rival)"}},
        {"not a list of texts",
         R"("rival_rapido")",
         {"rival_rapido", "rival_custom"},
         {R"(assets/rivals.json: field "rivalList" has the wrong type: expected a list of texts, found text)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = Rivals({kRapido, kCustom});
        // Drops the closing brace, adds the member and closes the object again: {"rivals": [...]}
        // becomes {"rivals": [...],"rivalList":[]}. With a null list the text stays as it was,
        // which is the case of a file without the member.
        if (c.list) text = text.substr(0, text.size() - 1) + R"(,"rivalList":)" + c.list + "}";
        engine::LogCapture log;
        const auto cat = RivalCatalogue::FromJson(text, FixtureObjects());
        std::vector<std::string> offered;
        for (const RivalDefinition* r : cat.QuickMatchRivals()) offered.push_back(r->uid);
        EXPECT_EQ(offered, c.offered);
        // Compared as whole lists, so the order of the errors counts and a case without faults
        // must report none.
        EXPECT_EQ(cat.Report().errors, c.errors);
        EXPECT_EQ(cat.All().size(), 2u) << "the list never leaves a rival out of the file";
    }
}

// [SECTION] packs

TEST(PackCatalogueLoading, AFaultyPackIsOneLineNamingItsFieldAndTheOthersLoad) {
    // The fixture has one head, one shirt and one pair of shorts.
    constexpr std::string_view kGood =
        R"({"type":"wc2RandomItems","displayName":"Sobre","itemsPerPack":2,"items":["cap-red","shirt-white"]})";
    // The entry as written and the field its error has to name. The rest of the line's wording is
    // left open, unlike in the tests for objects and rivals.
    struct Case {
        std::string_view entry, field;
    };
    const Case cases[] = {
        {R"({"type":"wc9","displayName":"Sobre","items":["cap-red"]})", "type"},
        {R"({"type":"wc1RandomItems","displayName":"","items":["cap-red"]})", "displayName"},
        {R"({"type":"wc1RandomItems","displayName":"Sobre","items":["nothing"]})", "items"},
        {R"({"type":"wc1RandomItems","displayName":"Sobre","items":["cap-red","cap-red"]})", "items"},
        // Three objects, but the head limit of 1 leaves two to draw.
        {R"({"type":"wc3RandomItems","displayName":"Sobre","itemsPerPack":3,"items":["cap-red","shirt-white"]})",
         "items"},
        {R"({"type":"wc2RandomItems","displayName":"Otro","itemsPerPack":1,"items":["cap-red"]})",
         "type"},  // a second of a type
        {R"({"type":"wc1RandomItems","displayName":"Sobre","items":["cap-red"],"headLimit":-2})",
         "headLimit"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // The good pack is entry 0 and the one under test entry 1. That order matters for the case
        // repeating wc2RandomItems, where the later pack of a type is the one refused.
        const auto packs = PackCatalogue::FromJson(
            std::string(R"({"packs":[)") + std::string(kGood) + "," + std::string(c.entry) + "]}",
            FixtureObjects());
        ASSERT_EQ(packs.Packs().size(), 1u) << c.entry;
        EXPECT_EQ(packs.Packs()[0].type, PackType::wc2RandomItems);
        ASSERT_EQ(packs.Report().errors.size(), 1u) << c.entry;
        EXPECT_NE(packs.Report().errors[0].find("assets/packs.json: entry 1"), std::string::npos)
            << packs.Report().errors[0];
        // The field is looked for with its quotes, so that "items" is not found inside
        // "itemsPerPack".
        EXPECT_NE(packs.Report().errors[0].find(std::string("\"") + std::string(c.field) + "\""),
                  std::string::npos)
            << packs.Report().errors[0];
    }
}

// Teams are a list of their own beside the packs, and a full team pack draws on them. A team
// naming an object that is not worn is left out with one error, while the other team and the pack
// still load.
TEST(PackCatalogueLoading, AFullTeamPackGivesWornOutfitsAndNeedsOne) {
    const auto good = PackCatalogue::FromJson(
        R"({"packs":[{"type":"wcRandomFullTeam","displayName":"Equipación","items":["cap-red"]}],)"
        R"("teams":[{"id":"rojos","displayName":"Rojos","outfit":["cap-red","shirt-white","short-white"]},)"
        R"({"id":"bolas","displayName":"Bolas","outfit":["ball-classic"]}]})",
        FixtureObjects());
    ASSERT_EQ(good.Teams().size(), 1u);  // a ball is not worn
    // The three ids of the outfit; the pack's own "items" play no part in the team.
    EXPECT_EQ(good.Teams()[0].items.size(), 3u);
    EXPECT_EQ(good.Report().errors.size(), 1u);
    const auto none = PackCatalogue::FromJson(
        R"({"packs":[{"type":"wcRandomFullTeam","displayName":"Equipación","items":["cap-red"]}]})",
        FixtureObjects());
    // The pack stays in the catalogue even without teams, unlike the faulty packs above, which are
    // left out. The error is the only sign, so code that opens such a pack must be ready for an
    // empty list of teams.
    EXPECT_EQ(none.Packs().size(), 1u);
    EXPECT_EQ(none.Report().errors.size(), 1u);  // nothing to give
}

}  // namespace
}  // namespace game::test
