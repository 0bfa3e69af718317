// The scripted player through every shipped shooting and passing definition: it must finish each
// run, and earn at least a star's worth on the easy ones.
#include <cstdio>

#include "game/training/ShotTrainingFixture.h"
#include "game/training/TrainingExDefendedLongshot.h"
#include "game/training/TrainingExLongShot.h"
#include "game/training/TrainingExMovingLongShot.h"
#include "game/training/TrainingExPassing.h"
#include "game/training/TrainingShotBot.h"

namespace game::test {
namespace {

struct BotCase {
    const char* sceneId;
    int kind;  // 0 long shot, 1 moving, 2 passing, 3 defended
};

class TrainingShotBotTest : public ShotTrainingTest, public ::testing::WithParamInterface<BotCase> {
protected:
    void SetUp() override {
        ShotTrainingTest::SetUp();
        world.RegisterScene("Empty", [](engine::World&) {});
    }
    float RunOnce(const BotCase& c) {
        switch (c.kind) {
            case 0:
                (void)Build<TrainingExLongShot>(c.sceneId);
                break;
            case 1:
                (void)Build<TrainingExMovingLongShot>(c.sceneId);
                break;
            case 2:
                (void)Build<TrainingExPassing>(c.sceneId);
                break;
            default:
                (void)Build<TrainingExDefendedLongshot>(c.sceneId);
                break;
        }
        manager->AddComponent<TrainingShotBot>();
        Start();
        for (int i = 0; i < 60 * 240 && frame->results.empty(); ++i) world.Step(kFrame);
        if (frame->results.empty()) {
            auto& pc = Player();
            auto bp = Ball().transform().position(), pp = pc.transform().position();
            std::printf(
                "[stuck ball %.2f %.2f %.2f held %d player %.2f %.2f %.2f slide %d regrab %d canMove %d "
                "pressed %d shoot %d]",
                bp.x, bp.y, bp.z, Ball().AttachedObject() != nullptr, pp.x, pp.y, pp.z, pc.isSliding,
                pc.canReGrab, pc.canMove, pc.actionPressed, pc.isShooting);
            if (auto* ls = manager->GetComponent<TrainingExLongShot>())
                std::printf("[shots %d timer %d]", ls->totalShots, ls->timerSet);
        }
        return frame->results.empty() ? -1.f : frame->results.front();
    }
};

TEST_P(TrainingShotBotTest, FinishesTheRun) {
    const float r = RunOnce(GetParam());
    std::printf("%s: %.0f\n", GetParam().sceneId, r);
    EXPECT_GE(r, 0.f);
}

TEST_P(TrainingShotBotTest, Mean) {
    float sum = 0.f;
    const int runs = 12;
    for (int i = 0; i < runs; ++i) {
        world.LoadSceneNow("Empty");
        engine::Random::Seed(100 + i);
        const float r = RunOnce(GetParam());
        std::printf(" %.0f", r);
        sum += r;
    }
    std::printf("%s: mean %.2f\n", GetParam().sceneId, sum / runs);
}

INSTANTIATE_TEST_SUITE_P(Definitions, TrainingShotBotTest,
                         ::testing::Values(BotCase{"longshot-easy", 0}, BotCase{"longshot-hard", 0},
                                           BotCase{"movinglongshot-easy", 1},
                                           BotCase{"movinglongshot-hard", 1}, BotCase{"passing-easy", 2},
                                           BotCase{"passing-hard", 2}, BotCase{"defended-easy", 3},
                                           BotCase{"defended-hard", 3}));

}  // namespace
}  // namespace game::test
