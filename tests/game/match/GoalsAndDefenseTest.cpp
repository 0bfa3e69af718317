/*
 * Checks two pieces of the pitch by calling their hooks directly: the walls round a goal with its
 * scoring line, and the area in front of the rival's goal that switches the rival's defensive
 * mode. The tests load the playfield with the rival standing still, then hand colliders to the
 * trigger methods themselves, so no physics contact is needed. DefenseTest builds on GoalsTest and
 * writes the score straight into the match controller, because the area weighs the goal difference
 * together with who scored last.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/match/DefenseController.h"
#include "game/match/GoalController.h"
#include "game/match/GoalLineController.h"

namespace game::test {
namespace {

using engine::Vec3;

// Loads the match in SetUp, so a test body starts after the first frame with the camera
// introduction skipped.
class GoalsTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        LoadAndPlay();
    }
    engine::Collider& ColliderOf(engine::GameObject& o) { return *o.GetComponent<engine::Collider>(); }
};

struct Span {
    float lo, hi;
};
// Takes the scale as the full size, so the edges lie half a scale either side of the centre.
// Rotation and parent scale are ignored, so spans compare only within one local space.
Span ZSpan(const engine::Transform& t) {
    return {t.localPosition().z - t.localScale().z / 2.f, t.localPosition().z + t.localScale().z / 2.f};
}
Span YSpan(const engine::Transform& t) {
    return {t.localPosition().y - t.localScale().y / 2.f, t.localPosition().y + t.localScale().y / 2.f};
}

TEST_F(GoalsTest, WallsCloseTheGapForAGoalThreeTimesAsWideAndBack) {
    engine::Transform& goalRoot = world.Find("LeftGoal")->transform();
    auto* goal = goalRoot.Find("GoalBox")->gameObject().GetComponent<GoalController>();
    // Each side wall must fill the strip from the goal mouth to its fixed reference, and the lid
    // the strip from the crossbar up. A half width of 3 with the root scaled by 3 along z moves
    // the inner edges to 9 and -9, while the outer edges stay on the references.
    auto check = [&](float halfWidth, float top) {
        const Span up = ZSpan(*goal->rightWall), down = ZSpan(*goal->leftWall), lid = YSpan(*goal->topWall);
        EXPECT_NEAR(up.lo, halfWidth, 1e-4);
        EXPECT_NEAR(up.hi, ZSpan(*goal->rightRef).lo, 1e-4);
        EXPECT_NEAR(down.hi, -halfWidth, 1e-4);
        EXPECT_NEAR(down.lo, ZSpan(*goal->leftRef).hi, 1e-4);
        EXPECT_NEAR(lid.lo, top, 1e-4);
        EXPECT_NEAR(lid.hi, YSpan(*goal->topRef).lo, 1e-4);
        EXPECT_NEAR(goal->rightWall->localScale().y, top, 1e-4);
    };
    check(3.f, 2.5f);
    const float regularLength = goal->rightWall->localScale().z;
    goalRoot.SetLocalScale({1.f, 1.f, 3.f});
    goal->FitWalls();
    check(9.f, 2.5f);
    // Doubling every axis gives 3 * 2 = 6 for the half width and 2.5 * 2 = 5 for the top, so
    // height is exercised as well as width.
    goalRoot.SetLocalScale({2.f, 2.f, 2.f});
    goal->FitWalls();
    check(6.f, 5.f);
    goalRoot.SetLocalScale({1.f, 1.f, 1.f});
    goal->FitWalls();
    check(3.f, 2.5f);
    // Back at scale 1 the wall regains its first length, so repeated fitting must not build on the
    // previous fit.
    EXPECT_FLOAT_EQ(goal->rightWall->localScale().z, regularLength);
}

TEST_F(GoalsTest, TheBallCrossingAGoalLineScoresForTheRightSide) {
    auto* rightLine = world.Find("RightGoal/GoalLine")->GetComponent<GoalLineController>();
    auto* leftLine = world.Find("LeftGoal/GoalLine")->GetComponent<GoalLineController>();
    // The player crosses first to show that the line filters by what enters it.
    rightLine->OnTriggerEnter(ColliderOf(Player()));
    EXPECT_EQ(gm->playerGoals, 0);
    rightLine->OnTriggerEnter(ColliderOf(*world.FindWithTag("Ball")));
    EXPECT_EQ(gm->playerGoals, 1);
    // The pause after a goal runs on real time, so it is waited out before the second goal.
    RunReal(2.1);
    leftLine->OnTriggerEnter(ColliderOf(*world.FindWithTag("Ball")));
    EXPECT_EQ(gm->rivalGoals, 1);
}

class DefenseTest : public GoalsTest {
protected:
    void SetUp() override {
        GoalsTest::SetUp();
        area = world.Find("DefensiveArea")->GetComponent<DefenseController>();
        // One more frame runs before the area's AIController_ is relied on; the assertion stops
        // the test if it is still unset.
        Frames(1);
        ASSERT_TRUE(area->AIController_);
    }
    // Sets the fields without OnGoal, so no celebration or pause gets in between.
    void Score(int player, int rival) {
        gm->playerGoals = player;
        gm->rivalGoals = rival;
    }
    engine::Collider& RivalCollider() { return ColliderOf(gm->Rival()->gameObject()); }
    DefenseController* area = nullptr;
};

TEST_F(DefenseTest, TheRivalTwoUpAfterThePlayersGoalDefendsUntilThePlayerComes) {
    Score(0, 2);
    area->SetLastScored("PlayerGoal");
    area->OnTriggerEnter(RivalCollider());
    EXPECT_TRUE(RivalCtl().DefensiveMode());
    area->OnTriggerEnter(ColliderOf(Player()));
    EXPECT_FALSE(RivalCtl().DefensiveMode());
    // The player leaving while the rival's sensor sees nothing puts it back in defence.
    area->OnTriggerExit(ColliderOf(Player()));
    EXPECT_TRUE(RivalCtl().DefensiveMode());
    area->OnTriggerStay(ColliderOf(Player()));
    EXPECT_FALSE(RivalCtl().DefensiveMode());
    // The stay above has just cleared the mode, so it is set again to give the ball something to
    // switch off.
    RivalCtl().SetDefense(true);
    area->OnTriggerStay(ColliderOf(*world.FindWithTag("Ball")));  // a free ball inside
    EXPECT_FALSE(RivalCtl().DefensiveMode());
}

TEST_F(DefenseTest, NoDefensiveModeWithoutTheLeadOrThePlayersGoal) {
    // In turn: a lead of one is too small, a rival who trails by two has no lead, and at 0-3 the
    // lead suffices but the last goal was the rival's own.
    struct Case {
        int player, rival;
        const char* lastScored;
    } cases[] = {{0, 1, "PlayerGoal"}, {2, 0, "PlayerGoal"}, {0, 2, ""}, {0, 3, "RivalGoal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rival);
        Score(c.player, c.rival);
        area->SetLastScored(c.lastScored);
        area->OnTriggerEnter(RivalCollider());
        area->OnTriggerExit(ColliderOf(Player()));
        EXPECT_FALSE(RivalCtl().DefensiveMode());
    }
    // Without the player's goal the area only switches the mode off.
    RivalCtl().SetDefense(true);
    // The score is still 0-3 with "RivalGoal" last, left by the final case of the loop.
    area->OnTriggerEnter(ColliderOf(Player()));
    EXPECT_FALSE(RivalCtl().DefensiveMode());
}

TEST_F(DefenseTest, AHeldBallInsideLeavesTheModeAlone) {
    Score(0, 2);
    area->OnTriggerEnter(RivalCollider());  // refreshes the difference
    RivalCtl().SetDefense(true);
    Ball().AttachBall(*gm->Rival()->Find("Foot"));
    // Same call as with the free ball, which ends the mode; here the rival's foot holds it.
    area->OnTriggerStay(ColliderOf(*world.FindWithTag("Ball")));
    EXPECT_TRUE(RivalCtl().DefensiveMode());
}

}  // namespace
}  // namespace game::test
