// The training frame: stars by both kinds of thresholds, the one summary of a visit, the hand-over
// in "Main" (rated, handed to the season map, or dropped), and the thresholds the loader refuses.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/data/TrainingCatalogue.h"
#include "game/training/TrainingFixture.h"

namespace game::test {
namespace {

// Checks how a training's result becomes stars and how it travels from the training field to the
// main scene. The plain tests feed RateResult and the catalogue loader directly, with no world.
// The others follow the whole path: a carrier object brings the definition into "TrainingField",
// the finished or abandoned run leaves a summary object that outlives the scene change, and the
// starter in "Main" rates it, hands it to the season map if there is one, and removes it. A log
// capture is created just before the steps whose error lines are counted.
TEST(TrainingStars, MaxAndMinThresholdsIncludingEqualityAndTheAbandonedRun) {
    struct Case {
        MinOrMax direction;
        float result;
        int stars;
    };
    // With max, lower is better and the limits are 20, 30 and 40; with min, higher is better and
    // they are 8, 5 and 3. A limit belongs to the better rating, so 20 earns three stars and 20.01
    // two, and 7 earns two because it reaches 5 but not 8. The value -1 must be caught before the
    // limits, or under max it would pass as better than 20. NaN needs the same care, since every
    // ordered comparison with it is false.
    const Case cases[] = {
        {MinOrMax::max, 20.f, 3}, {MinOrMax::max, 20.01f, 2}, {MinOrMax::max, 30.f, 2},
        {MinOrMax::max, 40.f, 1}, {MinOrMax::max, 40.5f, 0},  {MinOrMax::max, -1.f, -1},
        {MinOrMax::min, 8.f, 3},  {MinOrMax::min, 7.f, 2},    {MinOrMax::min, 3.f, 1},
        {MinOrMax::min, 2.f, 0},  {MinOrMax::min, 0.f, 0},    {MinOrMax::min, -1.f, -1},
        {MinOrMax::min, NAN, -1},
    };
    for (const Case& c : cases) {
        const bool isMax = c.direction == MinOrMax::max;
        EXPECT_EQ(
            RateResult(c.direction, isMax ? 20.f : 8.f, isMax ? 30.f : 5.f, isMax ? 40.f : 3.f, c.result),
            c.stars)
            << (isMax ? "max " : "min ") << c.result;
    }
}

TEST(TrainingCatalogueLoad, RefusesEachFaultyDefinitionNamingItAndKeepsTheRest) {
    const std::string scenes =
        R"("scenes": [{"id": "c", "exercise": "coneSkip", "player": [0, 0], "ball": [1, 0],
                       "gates": [{"at": [5, 0]}]}, {"id": "j", "exercise": "juggle"}])";
    // Each entry shares the id and measure fields, and the caller supplies the rest, so an entry
    // differs from a valid one just in the fault under test.
    auto def = [](const std::string& id, const std::string& rest) {
        return R"({"trainingId": ")" + id + R"(", "successMeasure": "segundos", )" + rest + "}";
    };
    // Entry 0 is valid although two of its limits are equal, so order is checked without demanding
    // strict steps. Entry 1 has 30 before 20 under max, entry 2 has 3 before 5 under min, entry 3
    // names an unknown group, and entry 4 asks for cone skipping in a juggling group. Entry 5 is
    // sound in itself but repeats the id of entry 0.
    const std::string text =
        "{" + scenes + R"(, "trainings": [)" +
        def("ok", R"("sceneId": "c", "trainingType": "coneSkip", "minOrMax": "max",
                                 "threeStarsMoM": 10, "twoStarsMoM": 20, "oneStarMoM": 20)") +
        "," + def("max-unordered", R"("sceneId": "c", "trainingType": "coneSkip", "minOrMax": "max",
                                 "threeStarsMoM": 30, "twoStarsMoM": 20, "oneStarMoM": 40)") +
        "," + def("min-unordered", R"("sceneId": "j", "trainingType": "juggle", "minOrMax": "min",
                                 "threeStarsMoM": 3, "twoStarsMoM": 5, "oneStarMoM": 1)") +
        "," + def("no-group", R"("sceneId": "nowhere", "trainingType": "juggle", "minOrMax": "min",
                                 "threeStarsMoM": 3, "twoStarsMoM": 2, "oneStarMoM": 1)") +
        "," + def("other-exercise", R"("sceneId": "j", "trainingType": "coneSkip", "minOrMax": "max",
                                 "threeStarsMoM": 1, "twoStarsMoM": 2, "oneStarMoM": 3)") +
        "," + def("ok", R"("sceneId": "j", "trainingType": "juggle", "minOrMax": "min",
                                 "threeStarsMoM": 3, "twoStarsMoM": 2, "oneStarMoM": 1)") +
        "]}";
    engine::LogCapture log;
    const TrainingCatalogue c = TrainingCatalogue::FromJson(text, "t.json");
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(c.All().size(), 1u);
    EXPECT_EQ(c.All()[0].trainingId, "ok");
    EXPECT_EQ(c.Report().skipped, 5);
    ASSERT_EQ(c.Report().errors.size(), 5u);
    // The numbers are positions in the JSON array counted from 0, with refused entries included,
    // so a maintainer of the data can find the faulty one.
    const char* named[] = {"entry 1 (\"max-unordered\")", "entry 2 (\"min-unordered\")",
                           "entry 3 (\"no-group\")", "entry 4 (\"other-exercise\")", "entry 5 (\"ok\")"};
    const char* why[] = {"out of order", "out of order", "TrainingScene-nowhere", "is for juggle",
                         "already entry 0"};
    for (std::size_t i = 0; i < 5; ++i) {
        // Looks for fragments instead of whole messages, so the wording around the entry name and
        // the reason is free to change.
        EXPECT_NE(c.Report().errors[i].find(named[i]), std::string::npos) << c.Report().errors[i];
        EXPECT_NE(c.Report().errors[i].find(why[i]), std::string::npos) << c.Report().errors[i];
    }
}

TEST(TrainingCatalogueLoad, APropsGroupLeftOutDoesNotShiftTheOnesAfterIt) {
    // The first group is faulty: the juggling group after it must still be found as itself.
    const std::string text = R"({"scenes": [{"id": "broken"}, {"id": "j", "exercise": "juggle"}],
        "trainings": [{"trainingId": "t", "successMeasure": "toques", "sceneId": "j",
                       "trainingType": "juggle", "minOrMax": "min",
                       "threeStarsMoM": 3, "twoStarsMoM": 2, "oneStarMoM": 1}]})";
    engine::LogCapture log;
    const TrainingCatalogue c = TrainingCatalogue::FromJson(text, "t.json");
    ASSERT_EQ(c.All().size(), 1u);
    EXPECT_EQ(c.All()[0].trainingId, "t");
    // The one skip is the faulty group; the training itself was kept.
    EXPECT_EQ(c.Report().skipped, 1);
}

TEST_F(TrainingTest, AnEmptySceneIdShowsTheGroupOfTheTrainingIdAndTheCarrierIsGone) {
    Load("conos-facil");
    EXPECT_EQ(frame->sceneId, "conos-facil");
    EXPECT_TRUE(world.Find("ScenesHolder/TrainingScene-conos-facil"));
    EXPECT_FALSE(world.Find("ScenesHolder/TrainingScene-malabares-facil"));
    // One child means that a single props group was built, not all of them with the rest hidden.
    EXPECT_EQ(world.Find("FieldHolder")->transform().childCount(), 1);
    EXPECT_EQ(world.FindObjectOfType<TrainingScriptable>(), nullptr);
}

TEST_F(TrainingTest, TheSceneOpenedWithoutADefinitionSetsNothingUp) {
    // Loads the scene by hand because the Load helper asserts an active exercise, which is exactly
    // what must be absent here.
    world.LoadSceneNow("TrainingField");
    Frames(2);
    auto* f = world.Find("Manager")->GetComponent<TrainingFieldManager>();
    EXPECT_EQ(f->ActiveExercise(), nullptr);
    EXPECT_EQ(world.Find("FieldHolder")->transform().childCount(), 0);
    EXPECT_FALSE(f->startScreen->activeSelf());
}

TEST_F(TrainingTest, AbandonAfterFinishingLeavesOneSummaryWithTheFinishedResult) {
    Load("malabares-facil");
    frame->MakeSummary(SuccessMeasure::puntos, 12.f);
    frame->OpenFinishScreen();
    // The run already has a summary with 12. Abandoning must neither add a second one nor replace
    // that result with the abandoned value.
    frame->AbandonTraining(SuccessMeasure::puntos);
    EXPECT_EQ(Summaries().size(), 1u);
    Frames(2);  // "Main" loads at the end of the frame; the starter rates before its first
    ASSERT_EQ(seasonMap->calls.size(), 1u);
    EXPECT_EQ(seasonMap->calls[0].result, 12.f);
    EXPECT_EQ(seasonMap->calls[0].stars, 1);
    Frames(1);
    EXPECT_TRUE(Summaries().empty());
    EXPECT_EQ(ads.playCounts, 0);  // an abandon counts no advert play
}

TEST_F(TrainingTest, ContinueCountsOneAdvertPlayAndHandsTheStarsToTheSeasonMap) {
    Load("conos-facil");
    frame->MakeSummary(SuccessMeasure::segundos, 9.5f);
    frame->OpenFinishScreen();
    EXPECT_TRUE(frame->finishStars[2]->activeSelf());  // three stars at the threshold itself
    // Goes through the real button, so its wiring is tested along with the count and the
    // hand-over.
    world.Find("Canvas/FinishScreen/Box/ContinueBtn")->GetComponent<engine::Button>()->Click();
    Frames(2);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    EXPECT_EQ(ads.playCounts, 1);
    ASSERT_EQ(seasonMap->calls.size(), 1u);
    EXPECT_EQ(seasonMap->calls[0].trainingId, "conos-facil");
    EXPECT_EQ(seasonMap->calls[0].stars, 3);
}

TEST_F(TrainingTest, InMainASummaryIsRatedAndDroppedWithoutReceiverAndUnknownIdsAreDropped) {
    // The "Main" builder reads this flag when the scene is built, so it has to be set before the
    // load.
    withSeasonMap = false;
    (void)MakeSummaryCarrier(world, SuccessMeasure::segundos, TrainingReason::storyMode, 10.f, "conos-facil");
    world.LoadSceneNow("Main");
    Frames(2);
    EXPECT_TRUE(Summaries().empty());

    withSeasonMap = true;
    // Created after the first half, so lines logged there cannot enter the count of one below.
    engine::LogCapture log;
    (void)MakeSummaryCarrier(world, SuccessMeasure::segundos, TrainingReason::storyMode, 1.f,
                             "no-such-training");
    world.LoadSceneNow("Main");
    Frames(2);
    EXPECT_TRUE(Summaries().empty());
    EXPECT_TRUE(seasonMap->calls.empty());  // the season map's stars are never touched by it
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(TrainingTest, OfSeveralSummariesTheFirstIsRatedWithAnErrorLineAndTheOthersWait) {
    (void)MakeSummaryCarrier(world, SuccessMeasure::puntos, TrainingReason::storyMode, 40.f,
                             "malabares-facil");
    (void)MakeSummaryCarrier(world, SuccessMeasure::puntos, TrainingReason::storyMode, 1.f,
                             "malabares-facil");
    engine::LogCapture log;
    world.LoadSceneNow("Main");
    Frames(2);
    EXPECT_EQ(log.ErrorCount(), 1);
    ASSERT_EQ(seasonMap->calls.size(), 1u);
    // The two summaries hold 40 and 1, so three stars show that the one created first was rated.
    EXPECT_EQ(seasonMap->calls[0].stars, 3);
    EXPECT_EQ(Summaries().size(), 1u);
}

TEST_F(TrainingTest, TheTipDelaysTheStartByItsTimeAndNotWhilePaused) {
    Load("conos-facil");
    auto* start = world.Find("Canvas/StartScreen/Box/StartBtn")->GetComponent<engine::Button>();
    start->Click();
    EXPECT_FALSE(frame->ActiveExercise()->IsPlaying());
    // Paused before any frame has run, so the whole tip is still ahead when the pause ends.
    frame->PauseTraining();
    Seconds(5.0);
    EXPECT_FALSE(frame->ActiveExercise()->IsPlaying());
    frame->UnPauseTraining();
    // From the end of the pause the tip needs its duration plus 0.5 s for the two fades. This
    // stops 0.1 s short of that, and the next 0.2 s goes 0.1 s past it.
    Seconds(frame->trainingTipDuration + 0.4);  // the tip's 0.25 s in and 0.25 s out still to run
    EXPECT_FALSE(frame->ActiveExercise()->IsPlaying());
    Seconds(0.2);
    EXPECT_TRUE(frame->ActiveExercise()->IsPlaying());
}

}  // namespace
}  // namespace game::test
