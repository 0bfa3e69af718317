// Juggling on the real stage: each touch counts once until the ball has been away, the run ends the
// moment the ball reaches the ground (whatever the letter case of its name), 0 is a result, and
// touches outside the run count nothing but still sound and show words at multiples.
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Text.h"
#include "game/training/JuggleFootController.h"
#include "game/training/TrainingExJuggle.h"
#include "game/training/TrainingFixture.h"

namespace game::test {
namespace {

class JugglingTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        Load("malabares-facil");
        juggle = dynamic_cast<TrainingExJuggle*>(frame->ActiveExercise());
        ASSERT_NE(juggle, nullptr);
    }
    void DropBallAt(const engine::Vec3& p) {
        juggle->ball->SetPosition(p);
        juggle->ball->SetVelocity(engine::Vec3(0.f));
        juggle->UnfreezeBall();
    }
    int WordsShown() { return int(world.Find("WorldCanvas")->transform().childCount()); }
    TrainingExJuggle* juggle = nullptr;
};

TEST_F(JugglingTest, TheBallOnTheGroundEndsTheRunAtOnceAndZeroIsAResult) {
    Start();
    DropBallAt(engine::Vec3(0.f, 1.5f, 1.8f));  // beside the foot
    Seconds(1.0);
    EXPECT_FALSE(juggle->playing);
    ASSERT_EQ(Summaries().size(), 1u);
    EXPECT_EQ(Summaries()[0]->result, 0.f);
    EXPECT_EQ(frame->StarsFor(0.f), 0);  // not an abandonment
    EXPECT_TRUE(frame->finishScreen->activeSelf());
}

TEST_F(JugglingTest, HoldingTheFootUnderTheBallScoresOnceUntilTheBallHasBeenAway) {
    Start();
    DropBallAt(engine::Vec3(0.f, 0.8f, 0.f));  // onto the resting foot
    Seconds(2.0);
    EXPECT_EQ(juggle->points, 1);
    EXPECT_TRUE(juggle->playing);
    juggle->ball->SetPosition(engine::Vec3(0.f, 2.2f, 0.f));  // away, then back onto the foot
    Seconds(2.0);
    EXPECT_EQ(juggle->points, 2);
    EXPECT_EQ(juggle->pointsTxt->text, "2");
}

TEST_F(JugglingTest, AGroundOfAnyLetterCaseEndsItAndASecondFailIsIgnored) {
    Start();
    engine::GameObject& slab = world.CreateGameObject("GrOuNd");
    slab.transform().SetPosition(engine::Vec3(0.f, 1.f, -1.8f));
    slab.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(2.f, 0.2f, 1.f));
    juggle->points = 3;
    DropBallAt(engine::Vec3(0.f, 1.6f, -1.8f));
    Seconds(0.5);
    ASSERT_EQ(Summaries().size(), 1u);
    EXPECT_EQ(Summaries()[0]->result, 3.f);
    juggle->OnJuggleFail();
    EXPECT_EQ(Summaries().size(), 1u);
}

TEST_F(JugglingTest, TouchesOutsideTheRunCountNothingButShowWordsAtMultiplesOfFive) {
    EXPECT_EQ(WordsShown(), 0);
    juggle->OnJugglePoint();  // before the start: 0 is a multiple
    EXPECT_EQ(juggle->points, 0);
    EXPECT_EQ(WordsShown(), 1);
    Start();
    for (int i = 0; i < 10; ++i) juggle->OnJugglePoint();
    EXPECT_EQ(juggle->points, 10);
    EXPECT_EQ(WordsShown(), 3);  // at 5 and 10
}

TEST_F(JugglingTest, TheFootFollowsTheHeldMouseInThePlaneAndReturnsWhenLetGo) {
    auto* foot = juggle->foot.get();
    engine::Input& in = engine::InputSystem::Of(world);
    const engine::Vec3 rest = foot->startPos;
    const engine::Vec3 aim(rest.x, 1.2f, 0.8f);
    const engine::Vec3 screen = foot->cam->WorldToScreenPoint(aim);
    const engine::Vec2 pointer(screen.x, foot->cam->PixelSize().y - screen.y);
    in.MouseButton(0, true, pointer);
    Frames(10);
    EXPECT_NEAR(foot->transform().position().y, 1.2f, 0.05f);
    EXPECT_NEAR(foot->transform().position().z, 0.8f, 0.05f);
    EXPECT_NEAR(foot->transform().position().x, rest.x, 1e-3f);
    in.MouseButton(0, false, pointer);
    Seconds(2.0);
    EXPECT_NEAR(glm::distance(foot->transform().position(), rest), 0.f, 0.02f);
}

}  // namespace
}  // namespace game::test
