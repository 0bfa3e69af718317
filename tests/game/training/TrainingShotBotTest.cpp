// The scripted player through every shipped shooting and passing definition, from the start button
// to the finish panel: it finishes each run and earns at least one star on the easy ones.
#include <cstdio>

#include "game/training/ShotTrainingFixture.h"
// (the fixture first: it brings the world the bot's header names)
#include "engine/ui/Button.h"
#include "game/data/TrainingCatalogue.h"
#include "game/training/TrainingBot.h"

namespace game::test {
namespace {

class TrainingShotBotTest : public ShotTrainingTest, public ::testing::WithParamInterface<const char*> {
protected:
    float RunOnce(std::string_view id) {
        EXPECT_TRUE(PrepareTrainingCarrier(world, id));
        world.LoadSceneNow("TrainingField");
        manager = world.Find("Manager");
        frame = manager->GetComponent<TrainingFieldManager>();
        AttachTrainingBot(world);
        for (int i = 0; i < 60 * 300 && !HasSummary(); ++i) world.Step(kFrame);
        return HasSummary() ? Result() : -2.f;
    }
};

TEST_P(TrainingShotBotTest, EarnsAStarOnTheEasyCourse) {
    const TrainingDefinition* d = TrainingCatalogue::Shared().Find(GetParam());
    ASSERT_NE(d, nullptr);
    float sum = 0.f;
    const int runs = 12;
    for (int i = 0; i < runs; ++i) {
        engine::Random::Seed(100 + i);
        const float r = RunOnce(GetParam());
        ASSERT_GE(r, 0.f) << "run " << i << " did not finish";
        sum += r;
    }
    const float mean = sum / runs;
    std::printf("%s: mean %.2f (stars at %.0f / %.0f / %.0f)\n", GetParam(), mean, d->oneStarMoM,
                d->twoStarsMoM, d->threeStarsMoM);
    if (std::string_view(GetParam()).ends_with("-facil")) {
        EXPECT_GE(mean, d->oneStarMoM);
    }
}

INSTANTIATE_TEST_SUITE_P(Definitions, TrainingShotBotTest,
                         ::testing::Values("tiro-lejano-facil", "tiro-lejano-dificil",
                                           "tiro-en-carrera-facil", "tiro-en-carrera-dificil", "pases-facil",
                                           "pases-dificil", "tiro-defendido-facil",
                                           "tiro-defendido-dificil"));

}  // namespace
}  // namespace game::test
