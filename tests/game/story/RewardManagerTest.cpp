// The reward screen headless: granting before presenting, one reward per continue, the follow-up
// once, bad entries left out without losing the rest, and a second list while one is presented.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiFactory.h"
#include "game/collection/DressableCharacter.h"
#include "game/collection/InventoryManager.h"
#include "game/collection/QuickMatchCustomizer.h"
#include "game/content/Footballer.h"
#include "game/match/MatchServices.h"
#include "game/match/PowerUpKeys.h"
#include "game/save/SavedKeys.h"
#include "game/story/RewardManager.h"
#include "game/support/MenuTestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// Shares one manager object between the inventory and the rewards. Each kind of reward has its own
// preview: outfit objects on the dressed figure, power-ups as an icon in the frame, and showing
// one hides the other.
class RewardManagerTest : public testing::MenuWorldTest {
protected:
    RewardManagerTest() {
        manager = &world.CreateGameObject("Manager");
        inventory = &AddInventoryComponents(*manager);
        rewards = &manager->AddComponent<RewardManager>();
        // Stands for everything the reward screen covers: hidden while rewards are presented and
        // shown again at the end.
        rest = &world.CreateGameObject("RestOfUI");
        screen = &engine::CreateUiCanvas(world, "RewardUI").gameObject();
        screen->SetActive(false);
        rewards->rewardUI = screen;
        rewards->restOfUI = {rest};
        rewards->rewardTxt = &engine::CreateUiText(world, "RewardTxt", screen->transform(), "");
        frame = &engine::CreateUiElement(world, "IconFrame", screen->transform()).gameObject();
        rewards->previewImageIcon = &engine::CreateUiImage(world, "Icon", frame->transform(), {10.f, 10.f});
        FootballerParams params;
        params.name = "RewardPlayer";
        figure = &BuildFootballer(world, Outfit{}, params);
        rewards->previewPlayer = &figure->AddComponent<DressableCharacter>();
        // Supplies the names and badges itself, so the tests do not depend on real power-up data.
        // The accented name also checks that upper-casing handles more than plain ASCII letters.
        rewards->powerUpLook = [](PowerUp p) {
            PowerUpLook look;
            look.displayName = p == PowerUp::giantGoal ? "Portería gigante" : "Otro";
            look.displayImg.name = "badge-" + std::string(ToName(p));
            return look;
        };
        Frames(1);
    }

    GameObject* manager = nullptr;
    InventoryManager* inventory = nullptr;
    RewardManager* rewards = nullptr;
    GameObject* rest = nullptr;
    GameObject* screen = nullptr;
    GameObject* frame = nullptr;
    GameObject* figure = nullptr;
};

TEST_F(RewardManagerTest, AnObjectThenAPowerUpAreGrantedFirstThenShownOneByOneAndTheFollowUpRunsOnce) {
    // Locked on purpose beforehand, so that the 1 read later shows it was the reward that unlocked
    // it.
    savedKeys::PowerUpUnlocked(PowerUp::giantGoal).Set(0);
    int followUps = 0;
    const std::vector<Reward> list{Reward::Object("crown"), Reward::PowerUpReward(PowerUp::giantGoal)};
    rewards->GiveRewards(list, [&] { ++followUps; });

    // Both granted before the player has seen either.
    EXPECT_EQ(savedKeys::UnlockableObject("crown").Get(), 1);
    EXPECT_EQ(savedKeys::PowerUpUnlocked(PowerUp::giantGoal).Get(), 1);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FALSE(rest->activeSelf());
    // Taken from the inventory, so a change to the item's display name does not break the test.
    const std::string crownName = inventory->GetUnlockableByID("crown")->displayName;
    EXPECT_EQ(rewards->rewardTxt->text, UpperCase(crownName));
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_FALSE(frame->activeSelf());

    rewards->NextReward();
    EXPECT_EQ(rewards->rewardTxt->text, "PORTERÍA GIGANTE");
    EXPECT_EQ(rewards->previewImageIcon->sprite.name, "badge-giantGoal");
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(frame->activeSelf());
    // The last reward is on screen but not yet dismissed; the follow-up waits for the continue
    // that closes it.
    EXPECT_EQ(followUps, 0);

    rewards->NextReward();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(rest->activeSelf());
    EXPECT_EQ(followUps, 1);
    // -1 means nothing is being presented, which is how a late press on continue can be ignored
    // without running the follow-up again.
    EXPECT_EQ(rewards->rewardIndex, -1);

    rewards->NextReward();  // a press after closing
    EXPECT_EQ(followUps, 1);
}

// A bad entry is dropped before presenting, with one error each. In the first case three entries
// with one unknown object leave two to show and one error.
TEST_F(RewardManagerTest, ABadEntryIsLeftOutWithALineAndTheRestIsGrantedAndTheFollowUpStillRuns) {
    struct Case {
        const char* what;
        std::vector<Reward> list;
        int shown;
    };
    const std::vector<Case> cases{
        {"unknown object among good ones",
         {Reward::Object("no-such-thing"), Reward::Object("halo"), Reward::PowerUpReward(PowerUp::wallBlock)},
         2},
        {"an empty reward", {Reward{}, Reward::Object("halo")}, 1},
        {"only bad entries", {Reward::Object("no-such-thing"), Reward{}}, 0},
        {"an empty list", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for every case, so the count starts from zero each time.
        engine::LogCapture log;
        int followUps = 0;
        rewards->GiveRewards(c.list, [&] { ++followUps; });
        EXPECT_EQ(int(rewards->rewardList.size()), c.shown);
        // One continue per reward shown, the last of which closes the screen; with none shown the
        // loop does not run.
        for (int i = 0; i < c.shown; ++i) rewards->NextReward();
        EXPECT_EQ(followUps, 1);
        EXPECT_FALSE(rewards->IsPresenting());
        EXPECT_TRUE(rest->activeSelf());
        const int bad = int(c.list.size()) - c.shown;
        EXPECT_EQ(log.ErrorCount(), bad);
    }
    EXPECT_EQ(savedKeys::UnlockableObject("halo").Get(), 1);
    EXPECT_EQ(savedKeys::PowerUpUnlocked(PowerUp::wallBlock).Get(), 1);
}

// The new list replaces the old one instead of queuing behind it: one continue ends the
// presentation, and "crown" from the first list is never shown.
TEST_F(RewardManagerTest, ASecondListWhilePresentingStartsAgainAtItsFirstReward) {
    int first = 0;
    const std::vector<Reward> a{Reward::Object("halo"), Reward::Object("crown")};
    rewards->GiveRewards(a, [&] { ++first; });
    const std::vector<Reward> b{Reward::PowerUpReward(PowerUp::giantGoal)};
    rewards->GiveRewards(b);  // no follow-up of its own: the stored one is kept
    EXPECT_EQ(rewards->rewardIndex, 0);
    EXPECT_EQ(rewards->rewardTxt->text, "PORTERÍA GIGANTE");
    rewards->NextReward();
    EXPECT_FALSE(rewards->IsPresenting());
    EXPECT_EQ(first, 1);
}

// The first presentation must be fully closed before its follow-up is called. If closing went on
// afterwards, it would hide the screen or drop the callback that the nested GiveRewards had just
// set.
TEST_F(RewardManagerTest, AFollowUpMayGiveRewardsAgain) {
    int second = 0;
    const std::vector<Reward> a{Reward::Object("halo")};
    const std::vector<Reward> b{Reward::Object("crown")};
    // The lambdas capture locals by reference, which holds because every NextReward that can call
    // them runs inside this test.
    rewards->GiveRewards(a, [&] { rewards->GiveRewards(b, [&] { ++second; }); });
    rewards->NextReward();
    EXPECT_TRUE(rewards->IsPresenting());
    EXPECT_TRUE(screen->activeSelf());
    rewards->NextReward();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(RewardManagerTest, AnOutfitRewardFromTheInventoryComesThroughTheRewardScreen) {
    const UnlockableObject* crown = inventory->GetUnlockableByID("crown");
    ASSERT_NE(crown, nullptr);
    const UnlockableObject* items[] = {crown};
    // The inventory side knows only the RewardGiver interface; looking it up on the manager object
    // must return the same reward manager the fixture added.
    RewardGiver* giver = GetService<RewardGiver>(*manager);
    ASSERT_EQ(giver, rewards);
    // This form takes inventory objects rather than Reward values and passes no follow-up, yet
    // still grants and presents in the same call.
    giver->GiveRewards(items);
    EXPECT_TRUE(rewards->IsPresenting());
    EXPECT_EQ(savedKeys::UnlockableObject("crown").Get(), 1);
}

}  // namespace
}  // namespace game
