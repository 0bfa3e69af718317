// The dialogs' and cinematics' data files: the shipped ones load clean, and an entry with a fault is
// left out with one line naming it while the rest loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/ObjectCatalogue.h"
#include "game/story/CinematicCatalogue.h"
#include "game/story/DialogCatalogue.h"

namespace game {
namespace {

// Checks the story loaders from two sides. The shipped files are loaded whole and judged by their
// load reports, while short JSON texts are built from tables, one entry under test at a time. A
// refused entry has to show in two places that must agree: Find returns null for its id, and the
// report holds an error. The dialog test also reads the wording of that error and puts a sound
// entry behind the faulty one.
void ExpectClean(const data::LoadReport& report) {
    EXPECT_TRUE(report.isFileRead) << report.file;
    EXPECT_EQ(report.skipped, 0) << report.file;
    // Each error becomes a failure of its own, so the test output shows the loader's own lines and
    // not just a count.
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
    // A file that was read but held no entries would pass the checks above, so at least one entry
    // must have loaded.
    EXPECT_GT(report.loaded, 0) << report.file;
}

TEST(StoryData, TheShippedDialogsAndCinematicsLoadWithoutAFault) {
    const DialogCatalogue dialogs = DialogCatalogue::Load();
    ExpectClean(dialogs.Report());
    // The report cannot vouch for this: the loader accepts two messages with one delay, as the
    // first case of the next test shows. The lengths are therefore compared here.
    for (const DialogScriptable& d : dialogs.All())
        EXPECT_EQ(d.delayPerMessage.size(), d.messages.size()) << d.id;
    const CinematicCatalogue cinematics = CinematicCatalogue::Load();
    ExpectClean(cinematics.Report());
    const CinematicScriptable* sample = cinematics.Find("suenoDeBarrio");
    ASSERT_NE(sample, nullptr);
    EXPECT_GE(sample->parts.size(), 2u);
    EXPECT_TRUE(sample->match.has_value());
}

TEST(StoryData, ADialogWithAFaultIsLeftOutWithALineNamingIt) {
    engine::LogCapture log;
    const ObjectCatalogue& objects = ObjectCatalogue::Shared();
    struct Case {
        const char* entry;
        const char* expected;  // part of the report's line; "" when the entry loads
    };
    // The first two entries load: one has fewer delays than messages, the other mixes a power-up
    // and an object as rewards. Each later entry breaks one thing, so the expected words point to
    // the check that refused it.
    const std::vector<Case> cases{
        {R"({"id":"a","backdrop":"podium","messages":["x","y"],"delayPerMessage":[1]})", ""},
        {R"({"id":"a","backdrop":"podium","messages":["x"],"rewards":[{"powerUp":"hyperSpeed"},{"object":"halo"}]})",
         ""},
        {R"({"id":"a","backdrop":"podium","messages":["x"],"rewards":[{"object":"nothing-here"}]})",
         "names no object"},
        {R"({"id":"a","backdrop":"podium","messages":["x"],"rewards":[{"powerUp":"fly"}]})",
         "names no power-up"},
        {R"({"id":"a","backdrop":"podium","messages":["x"],"rewards":["halo"]})", "expected an object"},
        {R"({"id":"a","backdrop":"moon","messages":["x"]})", "backdrop"},
        {R"({"id":"a","backdrop":"podium","messages":[]})", "at least one message"},
        {R"({"id":"a","backdrop":"podium","messages":["x"],"delayPerMessage":[-1]})", "delayPerMessage"},
        {R"({"id":"a/b","backdrop":"podium","messages":["x"]})", "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The entry under test comes first, which makes it entry 0 in the report. The "ok" entry
        // after it shows that loading goes on past a fault.
        const std::string text = std::string(R"({"dialogs":[)") + c.entry +
                                 R"(,{"id":"ok","backdrop":"locker","messages":["m"]}]})";
        const DialogCatalogue d = DialogCatalogue::FromJson(text, objects);
        EXPECT_NE(d.Find("ok"), nullptr);
        // The first character is tested because expected is a plain char pointer; comparing it
        // with "" would compare addresses.
        if (*c.expected == '\0') {
            EXPECT_TRUE(d.Report().errors.empty());
            EXPECT_NE(d.Find("a"), nullptr);
        } else {
            EXPECT_EQ(d.Find("a"), nullptr);
            // Exactly one line for one fault. The assertion is fatal because the next lines index
            // errors[0].
            ASSERT_EQ(d.Report().errors.size(), 1u);
            EXPECT_NE(d.Report().errors[0].find(c.expected), std::string::npos) << d.Report().errors[0];
            // The quote after the a is left off on purpose, so the same text matches both the id
            // "a" and the refused id "a/b".
            EXPECT_NE(d.Report().errors[0].find("entry 0 (\"a"), std::string::npos) << d.Report().errors[0];
        }
    }
}

TEST(StoryData, ACinematicWithAFaultIsLeftOut) {
    engine::LogCapture log;
    // The one rival the loader is told of. It makes "rival_nadie" unknown, and leaves the goals of
    // 0 as the only fault in the last case.
    const std::vector<std::string> rivals{"rival_vikingo"};
    struct Case {
        const char* entry;
        bool loads;
    };
    // An empty parts list loads, unlike a dialog with no messages. The two question cases differ
    // in their fault: the first has a single answer, the second has two but an unknown
    // postWrongAction.
    const std::vector<Case> cases{
        {R"({"id":"a","parts":[{"message":"m","backgroundImg":"barrio"}]})", true},
        {R"({"id":"a","parts":[]})", true},
        {R"({"id":"a","parts":[{"message":"m","backgroundImg":"barrio","anim":"spin"}]})", false},
        {R"({"id":"a","parts":[{"message":"m"}]})", false},
        {R"({"id":"a","parts":[{"message":"m","backgroundImg":"b","question":{"question":"q","answers":["x"],"rightAnswer":0,"messageAfterWrong":"w","postWrongAction":"repeatPart"}}]})",
         false},
        {R"({"id":"a","parts":[{"message":"m","backgroundImg":"b","question":{"question":"q","answers":["x","y"],"rightAnswer":0,"messageAfterWrong":"w","postWrongAction":"again"}}]})",
         false},
        {R"({"id":"a","parts":[],"match":{"rival":"rival_nadie"}})", false},
        {R"({"id":"a","parts":[],"match":{"rival":"rival_vikingo","goalsToWin":0}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const CinematicCatalogue cat =
            CinematicCatalogue::FromJson(std::string(R"({"cinematics":[)") + c.entry + "]}", rivals);
        // Both lines compare with the same flag, so an entry can neither vanish without an error
        // nor load with one.
        EXPECT_EQ(cat.Find("a") != nullptr, c.loads);
        EXPECT_EQ(cat.Report().errors.empty(), c.loads);
    }
}

}  // namespace
}  // namespace game
