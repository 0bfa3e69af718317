// The first-time hands: three on a fresh installation, none on a button already used, none at all
// once the wake-up button ended the first session (after which nothing more is written).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/save/SavedKeys.h"
#include "game/story/FirstTimeManager.h"
#include "game/support/MenuTestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using savedKeys::UiStat;

// Holds no manager of its own. Each call to Visit adds a new manager with new buttons, so what one
// visit passes to the next goes through the saved preferences alone.
class FirstTimeManagerTest : public testing::MenuWorldTest {
protected:
    /// A "Main" as far as the hands care: three buttons and the hand template; Start has run.
    FirstTimeManager& Visit() {
        engine::Transform& c = Canvas().transform();
        GameObject& hand = engine::CreateUiElement(world, "Hand", c).gameObject();
        // The template stays hidden, so it cannot be mistaken for a hand on a button.
        hand.SetActive(false);
        GameObject& manager = world.CreateGameObject("Manager");
        FirstTimeManager& ft = manager.AddComponent<FirstTimeManager>();
        // All four references are set before the frame that runs Start, because the hands are
        // placed there.
        ft.signalingHandTemplate = &hand;
        ft.mainPlayBtn = &engine::CreateUiElement(world, "PlayBtn", c);
        ft.firstLevelBtn = &engine::CreateUiElement(world, "Level1", c);
        ft.wakeUpBtn = &engine::CreateUiElement(world, "WakeUpBtn", c);
        Frames(1);
        return ft;
    }
};

TEST_F(FirstTimeManagerTest, AFreshInstallationShowsThreeHandsPlacedOnTheirButtons) {
    FirstTimeManager& ft = Visit();
    for (FirstTimeActions a :
         {FirstTimeActions::mainPlay, FirstTimeActions::levelBtn, FirstTimeActions::wakeUpBtn})
        ASSERT_NE(ft.HandOn(a), nullptr) << int(a);
    auto* main = engine::AsRect(ft.HandOn(FirstTimeActions::mainPlay)->transform());
    // The hand is a child of its button, so the positions below are offsets from the button and
    // follow it if it moves.
    EXPECT_EQ(main->transform().parent(), ft.mainPlayBtn.get());
    EXPECT_EQ(main->anchoredPosition(), engine::Vec2(-50.f, 80.f));
    auto* level = engine::AsRect(ft.HandOn(FirstTimeActions::levelBtn)->transform());
    EXPECT_EQ(level->anchoredPosition(), engine::Vec2(0.f, 120.f));
    // The level button's hand has a size of its own, besides a different offset from the one on
    // the play button.
    EXPECT_EQ(level->sizeDelta(), engine::Vec2(120.f, 120.f));
}

TEST_F(FirstTimeManagerTest, AButtonUsedOnceHasNoHandAtTheNextVisit) {
    // The use is recorded at once in the saved value; the second visit knows of it only from
    // there.
    Visit().SetUsed(FirstTimeActions::mainPlay);
    EXPECT_EQ(savedKeys::UiStats(UiStat::mainPlayBtn).Get(), 1);
    FirstTimeManager& next = Visit();
    EXPECT_EQ(next.HandOn(FirstTimeActions::mainPlay), nullptr);
    EXPECT_NE(next.HandOn(FirstTimeActions::levelBtn), nullptr);
}

TEST_F(FirstTimeManagerTest, TheWakeUpButtonEndsTheFirstSessionForGood) {
    FirstTimeManager& ft = Visit();
    ft.SetUsed(FirstTimeActions::wakeUpBtn);
    EXPECT_TRUE(ft.IsFirstTimeSessionCompleted());
    // The session is over by now, so this use must be ignored.
    ft.SetUsed(FirstTimeActions::levelBtn);
    // Asks whether the key exists instead of reading its value, since a default could not be told
    // from a stored number.
    EXPECT_FALSE(savedKeys::UiStats(UiStat::levelBtn).Exists());  // nothing written
    // The play and level buttons were never recorded as used, so it is the ended session, not the
    // single buttons, that keeps their hands away.
    FirstTimeManager& next = Visit();
    for (FirstTimeActions a :
         {FirstTimeActions::mainPlay, FirstTimeActions::levelBtn, FirstTimeActions::wakeUpBtn})
        EXPECT_EQ(next.HandOn(a), nullptr) << int(a);
}

}  // namespace
}  // namespace game
