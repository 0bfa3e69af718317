// The dialog player headless: each message after its own delay in the message panel, OK for the
// next, the rewards at the end and the close into the main menu; missing delays; an unknown dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiFactory.h"
#include "game/collection/InventoryManager.h"
#include "game/services/Brunzinotifications.h"
#include "game/story/DialogCatalogue.h"
#include "game/story/DialogManager.h"
#include "game/story/RewardManager.h"
#include "game/support/MenuTestWorld.h"

namespace game {
namespace {

using engine::GameObject;

// One manager object carries the inventory, the message panel, the rewards and the dialogs. A test
// presses OK on the panel and continue on the rewards, and follows the dialog by what is shown and
// by wentToMain.
class DialogManagerTest : public testing::MenuWorldTest {
protected:
    DialogManagerTest() {
        manager = &world.CreateGameObject("Manager");
        AddInventoryComponents(*manager);
        panel = &manager->AddComponent<Brunzinotifications>();
        GameObject& ui = engine::CreateUiElement(world, "NotificationUI", Canvas().transform()).gameObject();
        panel->ui = &ui;
        panel->messageTxt = &engine::CreateUiText(world, "MessageTxt", ui.transform(), "");
        ui.SetActive(false);
        rewards = &manager->AddComponent<RewardManager>();
        rewardScreen = &world.CreateGameObject("RewardUI");
        rewardScreen->SetActive(false);
        rewards->rewardUI = rewardScreen;
        dialogs = &manager->AddComponent<DialogManager>();
        // The dialog player shows nothing itself: messages go to this panel and rewards to the
        // reward manager, so both must be set before a dialog is played.
        dialogs->notifications = panel;
        dialogs->rewardManager = rewards;
        dialogs->goToMain = [this] { ++wentToMain; };
        menu = &world.CreateGameObject("MainMenu");
        dialogs->disableBeforePlaying = {menu};
        // The only backdrop on offer, and inactive at first, so the test of the shipped dialog can
        // tell that playing it turned this one on.
        backdrop = &world.CreateGameObject("locker");
        backdrop->SetActive(false);
        dialogs->backdrops = {backdrop};
        Frames(1);
    }
    // Checks both conditions because a closed panel can still hold the text of the last message.
    [[nodiscard]] bool Showing(const std::string& text) const {
        return panel->IsOpen() && panel->messageTxt->text == text;
    }

    GameObject* manager = nullptr;
    Brunzinotifications* panel = nullptr;
    RewardManager* rewards = nullptr;
    GameObject* rewardScreen = nullptr;
    DialogManager* dialogs = nullptr;
    GameObject* menu = nullptr;
    GameObject* backdrop = nullptr;
    int wentToMain = 0;
};

// Each delay starts at the OK before it, not at the start of the dialog. "Uno" (1 s) is absent at
// 0.9 and up at 1.1, "Dos" (0 s) needs one frame, and "Tres" (2 s) is absent 1.9 seconds after the
// second OK and up at 2.1.
TEST_F(DialogManagerTest, ThreeMessagesWaitTheirOwnDelaysThenTheRewardsThenTheMainMenu) {
    DialogScriptable d;
    d.messages = {"Uno", "Dos", "Tres"};
    d.delayPerMessage = {1.f, 0.f, 2.f};
    d.rewards = {Reward::Object("halo")};
    // SetDialog already hides the menu and shows the backdrop; PlayDialog then starts the first
    // delay.
    dialogs->SetDialog(d, backdrop);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(backdrop->activeSelf());
    dialogs->PlayDialog();

    Run(0.9);
    EXPECT_FALSE(panel->IsOpen());
    Run(0.2);
    EXPECT_TRUE(Showing("Uno"));
    panel->OkButton();
    Frames(1);
    EXPECT_TRUE(Showing("Dos"));  // no delay
    panel->OkButton();
    Run(1.9);
    EXPECT_FALSE(panel->IsOpen());
    Run(0.2);
    EXPECT_TRUE(Showing("Tres"));
    panel->OkButton();

    // The rewards, then their last continue closes the dialog into the main menu.
    EXPECT_TRUE(rewards->IsPresenting());
    EXPECT_EQ(wentToMain, 0);
    // There is one reward, so a single continue finishes the list, and its follow-up closes the
    // dialog within the same call.
    rewards->NextReward();
    EXPECT_EQ(wentToMain, 1);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_FALSE(dialogs->IsPlaying());
}

// Only index 0 has a delay, so messages 1 and 2 count as having none and appear one frame after
// OK. Without rewards, the last OK closes the dialog directly.
TEST_F(DialogManagerTest, FewerDelaysThanMessagesShowTheRestAtOnceAndNoRewardsCloseStraightAway) {
    DialogScriptable d;
    d.messages = {"Uno", "Dos", "Tres"};
    d.delayPerMessage = {0.5f};
    int closed = 0;
    // onClosed is called as well as goToMain, not instead of it; each is expected once.
    dialogs->onClosed = [&] { ++closed; };
    // A null backdrop is accepted: the dialog plays without one.
    dialogs->SetDialog(d, nullptr);
    dialogs->PlayDialog();
    Run(0.6);
    EXPECT_TRUE(Showing("Uno"));
    panel->OkButton();
    Frames(1);
    EXPECT_TRUE(Showing("Dos"));
    panel->OkButton();
    Frames(1);
    EXPECT_TRUE(Showing("Tres"));
    panel->OkButton();
    EXPECT_FALSE(rewards->IsPresenting());
    EXPECT_EQ(wentToMain, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogManagerTest, AnUnknownDialogIsNotPlayedAndSaysSo) {
    // Has to exist before the call whose error it counts.
    engine::LogCapture log;
    EXPECT_FALSE(dialogs->PlayDialog("no-such-dialog"));
    EXPECT_FALSE(dialogs->IsPlaying());
    // The id is looked up before anything is hidden, so a wrong one leaves the menu on screen
    // instead of an empty view.
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(DialogManagerTest, TheShippedSampleDialogPlaysOverItsBackdrop) {
    // Checked on its own so that a dialog absent from the catalogue is reported as such and not as
    // a failure to play.
    ASSERT_NE(DialogCatalogue::Shared().Find("consejoDelMister"), nullptr);
    EXPECT_TRUE(dialogs->PlayDialog("consejoDelMister"));
    EXPECT_TRUE(backdrop->activeSelf());
    Run(1.1);
    EXPECT_TRUE(panel->IsOpen());
}

}  // namespace
}  // namespace game
