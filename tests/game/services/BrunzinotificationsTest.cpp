/*
 * Drives a message panel through its OK button and checks which text it shows and when its
 * follow-up action runs. A series keeps its messages and its position in the panel, and each OK
 * moves one step until the last one closes it and runs the pending action. That action is stored
 * apart from the messages, so it can outlive the series it came with, while a single message
 * passes over both. The fixture builds the panel's parts by hand, and presses go through the test
 * driver like a player's.
 */
#include "game/services/Brunzinotifications.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using game::Brunzinotifications;

namespace {
class MessagePanel : public game::testing::MenuWorldTest {
protected:
    MessagePanel() {
        Transform& root = Canvas().transform();
        Image& dim = CreateUiImage(world, "NotificationUI", root, {1920, 1080}, Color::Black());
        Text& text = CreateUiText(world, "MessageTxt", dim.transform(), "", 48.f);
        Button& ok = CreateUiButton(world, "OkBtn", dim.transform(), "OK", {300, 140});
        AsRect(ok.transform())->SetAnchoredPosition({0, -200});
        // The component sits on its own object, not on the panel's image, so hiding the image does
        // not deactivate it.
        panel = &world.CreateGameObject("Manager").AddComponent<Brunzinotifications>();
        panel->ui = &dim.gameObject();
        panel->messageTxt = &text;
        panel->okBtn = &ok;
        dim.gameObject().SetActive(false);
        Frames();
    }
    // The text can be read even while the panel is hidden, so tests that care about visibility
    // check IsOpen as well.
    std::string Shown() const { return panel->messageTxt->text; }
    // A failed assertion here leaves only this helper; the calling test is marked failed but runs
    // on.
    void PressOk() { ASSERT_TRUE(driver.Click("OkBtn")); }

    Brunzinotifications* panel = nullptr;
};

TEST_F(MessagePanel, SeriesShowsOneMessagePerOkThenRunsItsActionOnce) {
    int runs = 0;
    panel->OpenNotificationAndThen({"UNO", "DOS", "TRES"}, [&] { ++runs; });
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(Shown(), "UNO");
    PressOk();
    EXPECT_EQ(Shown(), "DOS");
    PressOk();
    EXPECT_EQ(Shown(), "TRES");
    EXPECT_EQ(runs, 0);
    PressOk();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(runs, 1);
    // The position is back at zero, so the next series begins with its first message.
    EXPECT_EQ(panel->currentMsg, 0);

    panel->OpenNotification(std::string("HOLA"));
    EXPECT_EQ(Shown(), "HOLA");
    PressOk();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(runs, 1);
}

TEST_F(MessagePanel, ActionOfAReplacedSeriesRunsAfterTheReplacingSeries) {
    int runs = 0;
    panel->OpenNotificationAndThen({"A1", "A2"}, [&] { ++runs; });
    // The new series replaces the messages but brings no action, so the one given with A1 and A2
    // stays pending and runs at the OK after B2.
    panel->OpenNotification({"B1", "B2"});
    EXPECT_EQ(Shown(), "B1");
    PressOk();
    EXPECT_EQ(runs, 0);
    PressOk();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(MessagePanel, SingleMessageLeavesTheSeriesAndItsActionWaiting) {
    int runs = 0;
    panel->OpenNotificationAndThen({"S1", "S2"}, [&] { ++runs; });
    panel->OpenNotification(std::string("AVISO"));
    PressOk();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(runs, 0);
    // The single message closed after one OK without touching the stored series, so S1 and S2 are
    // both still there.
    EXPECT_EQ(panel->msgs.size(), 2u);
    // The next series completes and takes the waiting action with it.
    panel->OpenNotification({"C1"});
    PressOk();
    EXPECT_EQ(runs, 1);
}

TEST_F(MessagePanel, AnActionCanOpenTheNextSeriesWithItsOwnAction) {
    std::vector<std::string> log;
    panel->OpenNotificationAndThen({"PRIMERO"}, [&] {
        log.push_back("first");
        // This call stores a new action while the first is still running. Clearing the stored
        // action only after it returned would lose "second".
        panel->OpenNotificationAndThen({"SEGUNDO"}, [&] { log.push_back("second"); });
    });
    PressOk();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(Shown(), "SEGUNDO");
    PressOk();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessagePanel, EmptySeriesEndsAtOnceWithoutShowing) {
    int runs = 0;
    LogCapture capture;
    panel->OpenNotificationAndThen({}, [&] { ++runs; });
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture.Contains("empty series"));
}

TEST_F(MessagePanel, PanelWithoutItsPartsDoesNothingHarmful) {
    // None of the panel's parts is assigned here. Two messages still need two OK presses before
    // the action runs, though nothing can be displayed.
    auto& bare = world.CreateGameObject("Bare").AddComponent<Brunzinotifications>();
    int runs = 0;
    bare.OpenNotificationAndThen({"X", "Y"}, [&] { ++runs; });
    bare.OkButton();
    bare.OkButton();
    EXPECT_EQ(runs, 1);
    bare.OpenNotification(std::string("Z"));
    EXPECT_FALSE(bare.IsOpen());
}

TEST_F(MessagePanel, WhileOpenNothingUnderItTakesInputAndBackPressesOk) {
    // A button on a canvas drawn above the panel: only the panel being modal keeps it from the pointer.
    engine::Canvas& hud = CreateUiCanvas(world, "Hud");
    hud.sortingOrder = 10;
    Button& under = CreateUiButton(world, "UnderBtn", hud.transform(), "JUGAR", {300, 140});
    AsRect(under.transform())->SetAnchoredPosition({-600, 300});
    int presses = 0, runs = 0;
    under.onClick.AddListener([&] { ++presses; });
    Input& input = InputSystem::Of(world);

    panel->OpenNotificationAndThen({"UNO", "DOS"}, [&] { ++runs; });
    Frames();
    // The driver reports that it clicked, not that the button reacted, so the result is true while
    // the press count stays at zero. The direct Click on the next line is refused as well.
    EXPECT_TRUE(driver.Click("UnderBtn"));
    under.Click();
    EXPECT_EQ(presses, 0);
    input.TapKey(Key::Escape);
    Frames();
    EXPECT_EQ(Shown(), "DOS");
    input.TapKey(Key::Enter);  // the focus is on OK, the panel's only button
    Frames();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(runs, 1);
    // The same click counts once the panel has closed, which shows that the panel, not the
    // button's placement, was blocking it.
    driver.Click("UnderBtn");
    EXPECT_EQ(presses, 1);
}

}  // namespace
