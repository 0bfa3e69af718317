// Keyboard and gamepad focus, back and modal dialogs, driven by key events as a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {

// A UI world whose buttons write their name into lastClicked, so a test can tell which one was
// pressed last. The listeners capture this, so a Board has to stay where it was built for as long
// as its buttons can be clicked.
struct Board {
    UiTestWorld w;
    int clicks[8] = {};
    std::string lastClicked;

    // The name serves as both object name and label, and a null parent means the canvas root. The
    // listener keeps its own std::string copy, so callers may pass the c_str() of a temporary, as
    // the key repeat test does.
    Button& Add(const char* name, Vec2 at, Transform* parent = nullptr, Vec2 size = {240, 120}) {
        Button& b = CreateUiButton(w.world, name, parent ? *parent : w.root(), name, size);
        AsRect(b.transform())->SetAnchoredPosition(at);
        b.onClick.AddListener([this, n = std::string(name)] { lastClicked = n; });
        return b;
    }
    // One step follows the tap, so the expectations after it see the state once a frame has
    // handled the key.
    void Tap(Key k) {
        w.input().TapKey(k);
        w.Step();
    }
    // Press and release are both reported before the single step, so the press has to count
    // although the button is already up when the frame runs.
    void Pad(GamepadButton b) {
        w.input().GamepadButtonChanged(b, true);
        w.input().GamepadButtonChanged(b, false);
        w.Step();
    }
    // Having no focus reads as a printable name, so a failed comparison shows it instead of
    // dereferencing null.
    [[nodiscard]] std::string Focus() {
        GameObject* f = w.events.FocusedObject();
        return f ? f->name : "<none>";
    }
};

/// A row of three with one button under the middle one and a wide one under all:
///   L  M  R
///      D
///   [  W  ]
struct Grid : Board {
    // y points up and the positions are button centres. W spans x from -550 to 550 and so lies
    // under L (-520 to -280), while D spans only -90 to 150. That is why Down from L goes to W,
    // although D is nearer in height.
    Grid() {
        Add("L", {-400, 200});
        Add("M", {0, 200});
        Add("R", {400, 200});
        Add("D", {30, 0});
        Add("W", {0, -250}, nullptr, {1100, 120});
    }
};

}  // namespace

TEST(FocusNavigation, ArrowsDpadAndStickMoveToTheNearestButtonThatWay) {
    const struct {
        const char* from;
        Key key;
        const char* to;
    } cases[] = {
        {"L", Key::Right, "M"}, {"M", Key::Right, "R"}, {"R", Key::Right, "R"},  // nothing further: stays
        {"M", Key::Down, "D"},  {"L", Key::Down, "W"},                           // the wide one lies under L
        {"R", Key::Down, "W"},  {"D", Key::Up, "M"},    {"W", Key::Up, "D"},     // D is nearest above W
        {"D", Key::Left, "L"},  {"D", Key::Right, "R"}, {"L", Key::Left, "L"},
    };
    // Each case gets its own Grid, so no focus or key state carries over. Passing true to SetFocus
    // lets the first tap move at once; without such a call the first key only shows the focus, as
    // the pointer test checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::string(KeyName(c.key)));
        Grid g;
        g.w.events.SetFocus(g.w.world.Find(c.from), true);
        g.Tap(c.key);
        EXPECT_EQ(g.Focus(), c.to);
    }
    Grid g;
    g.w.events.SetFocus(g.w.world.Find("L"), true);
    g.Pad(GamepadButton::DpadRight);
    EXPECT_EQ(g.Focus(), "M");
    // The stick leans slightly right but mostly down, and the stronger axis decides: from M it
    // goes down to D, not right to R.
    g.w.input().SetStick({0.1f, -0.9f});
    g.w.Step();
    EXPECT_EQ(g.Focus(), "D");
    g.w.Step(3);
    EXPECT_EQ(g.Focus(), "D") << "a held stick moves once, then only after the repeat delay";
    // The stick is centred again before the last check, so lastClicked covers the key, pad and
    // stick moves made on this grid.
    g.w.input().SetStick({0.f, 0.f});
    g.w.Step();
    EXPECT_EQ(g.lastClicked, "") << "moving never presses";
}

TEST(FocusNavigation, AHeldKeyRepeatsAfterADelay) {
    Board b;
    // Centres run from -750 to 750 in steps of 300, which leaves gaps of 60 between the 240 wide
    // buttons and keeps the row inside the 1920 wide canvas.
    for (int i = 0; i < 6; ++i) b.Add(("B" + std::to_string(i)).c_str(), {-750.f + 300.f * float(i), 0.f});
    b.w.events.SetFocus(b.w.world.Find("B0"), true);
    b.w.input().PressKey(Key::Right);
    b.w.Step();
    EXPECT_EQ(b.Focus(), "B1");
    // Times 60 turns seconds into steps. Stopping two short leaves room for the truncation to int
    // and for the step that handled the press; a delay of 0.5 s would give 28 steps here.
    b.w.Step(int(b.w.events.repeatDelay * 60.f) - 2);
    EXPECT_EQ(b.Focus(), "B1");
    // Together with the steps above this ends one step past the delay, enough for the first repeat
    // but not for a second.
    b.w.Step(3);
    EXPECT_EQ(b.Focus(), "B2");
    // Later repeats come at the shorter repeatInterval; the extra step makes up for the fraction
    // lost in the cast.
    b.w.Step(int(b.w.events.repeatInterval * 60.f) + 1);
    EXPECT_EQ(b.Focus(), "B3");
    b.w.input().ReleaseKey(Key::Right);
    // B4 and B5 still lie to the right, so staying on B3 shows that the release ended the repeat,
    // not that the row ran out.
    b.w.Step(60);
    EXPECT_EQ(b.Focus(), "B3");
}

TEST(FocusNavigation, ScreenOpensWithItsDefaultFocusAndEnterSpaceAndPadAPress) {
    Board b;
    RectTransform& first = CreateUiElement(b.w.world, "First", b.w.root(), {1920, 1080});
    first.Stretch();
    b.Add("One", {-300, 0}, &first);
    b.Add("Two", {300, 0}, &first);
    RectTransform& second = CreateUiElement(b.w.world, "Second", b.w.root(), {1920, 1080});
    second.Stretch();
    b.Add("Back", {-300, 0}, &second);
    // Back comes first in the hierarchy, so focus landing on Play shows that isDefaultFocus wins
    // over the order.
    b.Add("Play", {300, 0}, &second).isDefaultFocus = true;
    // Hidden for now, so only the buttons of First can take the focus.
    second.gameObject().SetActive(false);

    EXPECT_EQ(b.Focus(), "One") << "the first button in hierarchy order";
    b.Tap(Key::Enter);
    EXPECT_EQ(b.lastClicked, "One") << "Enter presses the default focus even before it shows";
    // The focused button disappears with its screen. No step runs between the swap and the Space
    // tap, so that one frame has to find the new focus and press it.
    first.gameObject().SetActive(false);
    second.gameObject().SetActive(true);
    b.Tap(Key::Space);
    EXPECT_EQ(b.lastClicked, "Play") << "a new screen: its own default focus";
    // Play sits at x 300 and Back at -300, so Left moves between them and the pad then presses the
    // button that was reached by moving.
    b.Tap(Key::Left);
    b.Pad(GamepadButton::A);
    EXPECT_EQ(b.lastClicked, "Back");
}

TEST(FocusNavigation, APointerHidesTheHighlightAndTheNextKeyShowsItWhereItIs) {
    Grid g;
    EXPECT_EQ(g.w.events.HighlightedObject(), nullptr) << "hidden until a key is used";
    // No focus was set by hand, so it rests on L, the first button added. Right does not move it
    // to M yet, because the highlight was still hidden.
    g.Tap(Key::Right);
    EXPECT_EQ(g.w.events.HighlightedObject(), g.w.world.Find("L")) << "the first key only shows the focus";
    g.Tap(Key::Right);
    EXPECT_EQ(g.w.events.HighlightedObject(), g.w.world.Find("M"));
    // The click does two things checked below: it moves the focus to W and it hides the highlight.
    g.w.driver.Click("W");
    EXPECT_EQ(g.lastClicked, "W");
    EXPECT_EQ(g.w.events.HighlightedObject(), nullptr);
    g.Tap(Key::Up);
    EXPECT_EQ(g.w.events.HighlightedObject(), g.w.world.Find("W")) << "where the pointer pressed";
    // The highlight shows again by now, so this second Up really moves, to D, the nearest button
    // above W.
    g.Tap(Key::Up);
    EXPECT_EQ(g.Focus(), "D");
}

// Every button except Plain and Late breaks exactly one condition, so a wrong name in the result
// points straight at the rule that failed.
TEST(FocusNavigation, OnlyVisibleInteractableNavigableUncoveredButtonsTakeTheFocus) {
    Board b;
    b.Add("Plain", {-600, 300});
    b.Add("Off", {-200, 300}).gameObject().SetActive(false);
    // The alpha sits on a CanvasGroup, not on the button itself: a fully faded group takes its
    // buttons out of navigation.
    b.Add("Faded", {200, 300}).gameObject().AddComponent<CanvasGroup>().alpha = 0.f;
    b.Add("Disabled", {600, 300}).interactable = false;
    // Still active and interactable; isNavigable alone keeps it out of the candidates.
    b.Add("InPlay", {-600, -300}).isNavigable = false;
    b.Add("Covered", {-200, -300});
    b.Add("GroupOff", {200, -300}).gameObject().AddComponent<CanvasGroup>().interactable = false;
    // Half transparent, yet it counts as covering. It is created after Covered and so draws above
    // it, and its 300x200 hides the whole 240x120 button without touching the neighbours at x -600
    // and 200.
    Image& cover = CreateUiImage(b.w.world, "Cover", b.w.root(), {300, 200}, Color(0, 0, 0, 0.5f));
    AsRect(cover.transform())->SetAnchoredPosition({-200, -300});
    b.Add("Late", {600, -300});
    std::string names;
    // The names are joined in list order, so the comparison checks the order of the candidates as
    // well as which ones are in.
    for (Selectable* s : b.w.events.FocusCandidates()) names += s->gameObject().name + " ";
    EXPECT_EQ(names, "Plain Late ");
}

TEST(FocusNavigation, BackGoesToTheTopMostHandlerOnly) {
    Board b;
    int screenBacks = 0, popupBacks = 0;
    RectTransform& screen = CreateUiElement(b.w.world, "Screen", b.w.root());
    screen.gameObject().AddComponent<BackHandler>().onBack.AddListener([&] { ++screenBacks; });
    RectTransform& popup = CreateUiElement(b.w.world, "Popup", b.w.root());
    popup.gameObject().AddComponent<BackHandler>().onBack.AddListener([&] { ++popupBacks; });
    b.Tap(Key::Escape);
    EXPECT_EQ(popupBacks, 1) << "the later sibling draws on top";
    EXPECT_EQ(screenBacks, 0);
    EXPECT_EQ(b.w.events.HighlightedObject(), nullptr) << "back does not light a focus up";
    // The first sibling draws at the bottom, so Screen is now on top and the same back press goes
    // to it instead.
    popup.transform().SetAsFirstSibling();
    b.Pad(GamepadButton::B);
    EXPECT_EQ(screenBacks, 1);
    // The inactive popup gets no back: its count stays at 1 while Screen counts on.
    popup.gameObject().SetActive(false);
    b.Tap(Key::Escape);
    EXPECT_EQ(screenBacks, 2);
    EXPECT_EQ(popupBacks, 1);
}

TEST(FocusNavigation, AModalTakesPointersFocusClicksAndBackAndGivesTheFocusBack) {
    Board b;
    int screenBacks = 0, dialogBacks = 0;
    // This handler sits on the root, the dialog's own parent, so the Escape below also shows that
    // the deeper handler wins.
    b.w.root().gameObject().AddComponent<BackHandler>().onBack.AddListener([&] { ++screenBacks; });
    Button& under = b.Add("Under", {0, 0});
    b.Add("Other", {500, 0});
    // The first key only shows the focus, which rests on Under as the first button added. This is
    // the focus the dialog must give back later.
    b.Tap(Key::Down);
    ASSERT_EQ(b.Focus(), "Under");

    // The dialog covers only part of the screen: "Other" is still in plain sight.
    Image& dialog = CreateUiImage(b.w.world, "Dialog", b.w.root(), {600, 400}, Color(0, 0, 0, 0.8f));
    // The dialog spans x from -800 to -200. Under starts at -120 and Other at 380, so neither is
    // covered, and only the Modal can keep input from them.
    AsRect(dialog.transform())->SetAnchoredPosition({-500, 0});
    dialog.gameObject().AddComponent<Modal>();
    dialog.gameObject().AddComponent<BackHandler>().onBack.AddListener([&] { ++dialogBacks; });
    b.Add("Yes", {0, 0}, &dialog.transform(), {200, 100});
    EXPECT_EQ(Modal::Top(b.w.world), dialog.gameObject().GetComponent<Modal>());

    b.w.driver.Click("Other");
    EXPECT_EQ(b.lastClicked, "") << "a pointer outside the dialog reaches nothing";
    // This goes past the pointer routing altogether, so the click itself has to respect the open
    // modal.
    under.Click();
    EXPECT_EQ(b.lastClicked, "") << "nor does a click in code";
    b.w.Step();
    EXPECT_EQ(b.w.events.HighlightedObject(), nullptr) << "the pointer press hid the focus";
    b.Tap(Key::Right);
    EXPECT_EQ(b.Focus(), "Yes") << "the focus moved into the dialog and stays there";
    b.Tap(Key::Right);
    EXPECT_EQ(b.Focus(), "Yes");
    b.Tap(Key::Escape);
    EXPECT_EQ(dialogBacks, 1);
    EXPECT_EQ(screenBacks, 0);
    // The back listener only counts, so the dialog is still open: a back press does not close a
    // modal by itself.
    EXPECT_TRUE(b.w.events.IsModalOpen());
    b.Tap(Key::Enter);
    EXPECT_EQ(b.lastClicked, "Yes");

    b.w.world.Destroy(dialog.gameObject());
    // A few steps let the destroyed dialog leave the world and the focus settle before the checks.
    b.w.Step(5);
    EXPECT_FALSE(b.w.events.IsModalOpen());
    EXPECT_EQ(b.Focus(), "Under") << "closing the dialog gives the focus back";
    b.w.driver.Click("Other");
    EXPECT_EQ(b.lastClicked, "Other");
}

TEST(FocusNavigation, TheTopMostOfSeveralModalsWins) {
    Board b;
    Canvas& overlay = CreateUiCanvas(b.w.world, "Overlay");
    overlay.sortingOrder = 3;
    RectTransform& low = CreateUiElement(b.w.world, "Low", b.w.root());
    low.gameObject().AddComponent<Modal>();
    RectTransform& high = CreateUiElement(b.w.world, "High", overlay.transform());
    high.gameObject().AddComponent<Modal>();
    // Created last, yet High still wins below, so canvas order is compared before sibling order.
    RectTransform& later = CreateUiElement(b.w.world, "Later", b.w.root());
    later.gameObject().AddComponent<Modal>();
    EXPECT_EQ(&Modal::Top(b.w.world)->gameObject(), &high.gameObject()) << "higher canvas order";
    high.gameObject().SetActive(false);
    EXPECT_EQ(&Modal::Top(b.w.world)->gameObject(), &later.gameObject()) << "later sibling";
    RectTransform& child = CreateUiElement(b.w.world, "Child", low);
    child.gameObject().AddComponent<Modal>();
    // Later would otherwise draw above Low and everything in it. As first sibling it falls below
    // both, which leaves the choice between Low and its own child.
    later.transform().SetAsFirstSibling();
    EXPECT_EQ(&Modal::Top(b.w.world)->gameObject(), &child.gameObject()) << "a child above its parent";
}

TEST(FocusNavigation, TheFocusedButtonDrawsARingAndGlowAndPulses) {
    Board b;
    Button& play = b.Add("Play", {0, 0});
    b.Add("Quit", {0, -300});
    // Measured before any key is used, so it is the resting size the pulse is compared with.
    const UiRect face = UiTestWorld::ScreenRect(*AsRect(play.transform()));
    // The quads drawn centred on the button, narrowest first: its face, then what surrounds it.
    auto centred = [&] {
        std::vector<float> widths;
        for (const UiDrawCommand& c : b.w.ui.BuildDrawList(1920, 1080).commands) {
            if (c.kind != UiDrawCommand::Kind::Quad) continue;
            const UiRect r = UiRect::MinMax(Vec2(c.corners[0]), Vec2(c.corners[2]));
            // Scaling about the centre keeps a quad centred, so the face and its rings pass at any
            // pulse size, while Quit's quads, 300 lower, are left out.
            if (glm::length(r.center() - face.center()) < 0.01f) widths.push_back(r.width);
        }
        std::sort(widths.begin(), widths.end());
        return widths;
    };
    // One of the centred quads is the face itself; the cast to int comes before the subtraction so
    // it cannot wrap around.
    auto ringsAround = [&] { return int(centred().size()) - 1; };
    // The rings surround the face, so the narrowest quad is the face. front() needs at least one,
    // so the button has to be drawn.
    auto faceWidth = [&] { return centred().front(); };
    b.w.Step();
    EXPECT_EQ(ringsAround(), 0) << "no highlight before a key is used";
    b.Tap(Key::Down);
    EXPECT_EQ(ringsAround(), 3) << "a soft glow in steps and a crisp ring";
    const float popped = faceWidth();
    EXPECT_GT(popped, face.width * 1.03f) << "the button pops when the focus arrives";
    b.w.Step(int(b.w.events.focusStyle.pulsePeriod * 30.f));  // half a pulse
    EXPECT_GT(faceWidth(), face.width * 1.02f);
    // The second half completes a full period, which brings the face back close to its resting
    // width.
    b.w.Step(int(b.w.events.focusStyle.pulsePeriod * 30.f));
    EXPECT_LT(faceWidth(), face.width * 1.01f) << "and breathes back";
    b.Tap(Key::Down);
    EXPECT_EQ(ringsAround(), 0) << "the highlight followed the focus";
    b.w.driver.Click("Quit");
    b.w.Step();
    EXPECT_EQ(b.w.ui.BuildDrawList(1920, 1080).commands.size(), 4u)
        << "a pointer hides it: two faces, two labels";
}
