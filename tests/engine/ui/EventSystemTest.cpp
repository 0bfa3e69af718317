/*
 * Sends mouse, touch and key input through the event system and counts which widgets react. Input
 * goes in either directly, and then takes effect in the next Step, or through the driver, which
 * finds an element by name and acts at its place on the screen. A driver click is therefore still
 * routed by what lies on top there, and may land on another element than the one named. Routing
 * looks at canvas order, sibling order, masks and canvas groups, and the press stays tied to its
 * finger until release.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
struct Counts {
    int clicks = 0, presses = 0, releases = 0;
};
// The listeners keep a reference to the counts, which must therefore stay alive while the button
// can fire.
void Watch(Button& b, Counts& c) {
    b.onClick.AddListener([&c] { ++c.clicks; });
    b.onPress.AddListener([&c] { ++c.presses; });
    b.onRelease.AddListener([&c] { ++c.releases; });
}
}  // namespace

TEST(EventRouting, TopMostSiblingTakesTheClick) {
    UiTestWorld w;
    Button& a = CreateUiButton(w.world, "A", w.root(), "A", {300, 100});
    Button& b = CreateUiButton(w.world, "B", w.root(), "B", {300, 100});
    AsRect(b.transform())->SetAnchoredPosition({100, 0});
    Counts ca, cb;
    Watch(a, ca);
    Watch(b, cb);
    // A spans x 810 to 1110 and B, moved by 100, spans 910 to 1210, so 1010 lies on both. Press
    // and release arrive in the same step and must still make a click.
    w.input().MouseButton(0, true, {960 + 50, 540});  // where both overlap
    w.input().MouseButton(0, false, {960 + 50, 540});
    w.Step();
    EXPECT_EQ(ca.clicks, 0);
    EXPECT_EQ(cb.clicks, 1);
    b.transform().SetAsFirstSibling();  // now A draws on top
    w.input().MouseButton(0, true, {960 + 50, 540});
    w.input().MouseButton(0, false, {960 + 50, 540});
    w.Step();
    EXPECT_EQ(ca.clicks, 1);
    EXPECT_EQ(cb.clicks, 1);
}

TEST(EventRouting, ClickByNameAndTextChildBubblesToTheButton) {
    UiTestWorld w;
    Button& play = CreateUiButton(w.world, "PlayBtn", w.root(), "JUGAR");
    // The label now takes the hit itself, so the click has to travel up to its parent, the button.
    play.transform().Find("Text")->gameObject().GetComponent<Text>()->raycastTarget = true;
    Counts c;
    Watch(play, c);
    EXPECT_TRUE(w.driver.Click("PlayBtn"));
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(c.presses, 1);
    EXPECT_EQ(c.releases, 1);
    LogCapture log;
    EXPECT_FALSE(w.driver.Click("NoSuchBtn"));
    EXPECT_TRUE(log.Contains("NoSuchBtn"));
}

TEST(EventRouting, CanvasGroupBlockingAndInteractable) {
    UiTestWorld w;
    Button& under = CreateUiButton(w.world, "Under", w.root(), "");
    Image& overlay = CreateUiImage(w.world, "Overlay", w.root(), {800, 800}, Color(0, 0, 0, 0.5f));
    CanvasGroup& group = overlay.gameObject().AddComponent<CanvasGroup>();
    Counts c;
    Watch(under, c);

    w.driver.Click("Under");
    EXPECT_EQ(c.clicks, 0) << "the overlay blocks the button beneath";

    group.blocksRaycasts = false;
    w.driver.Click("Under");
    EXPECT_EQ(c.clicks, 1) << "a group that does not block lets the pointer through";

    group.blocksRaycasts = true;
    group.alpha = 0.f;
    w.driver.Click("Under");
    EXPECT_EQ(c.clicks, 1) << "an invisible group still blocks";

    CanvasGroup& own = under.gameObject().AddComponent<CanvasGroup>();
    // With the overlay out of the way, only the button's own group can stop the click.
    overlay.gameObject().SetActive(false);
    own.interactable = false;
    w.driver.Click("Under");
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(c.presses, 1);  // only the unblocked click above pressed it
    EXPECT_FALSE(under.IsInteractable());
    Graphic* g = under.TargetGraphic();
    // The button takes on its disabled look through the group, although its own flag is still on.
    EXPECT_EQ(g->tint, under.colors.disabledColor);
    // Now the reverse: the group allows input and the button's own flag refuses it.
    own.interactable = true;
    under.interactable = false;
    w.driver.Click("Under");
    EXPECT_EQ(c.clicks, 1);
}

TEST(EventRouting, MasksClipPointers) {
    UiTestWorld w;
    RectTransform& view = CreateUiElement(w.world, "View", w.root(), {200, 200});
    view.gameObject().AddComponent<RectMask2D>();
    Button& b = CreateUiButton(w.world, "Wide", view, "", {600, 100});
    Counts c;
    Watch(b, c);
    // The mask shows x 860 to 1060 while the button reaches from 660 to 1260, so 1210 is on its
    // hidden part. The named click below hits the visible centre.
    w.input().MouseButton(0, true, {960 + 250, 540});  // on the button, outside the mask
    w.input().MouseButton(0, false, {960 + 250, 540});
    w.Step();
    EXPECT_EQ(c.clicks, 0);
    w.driver.Click("Wide");
    EXPECT_EQ(c.clicks, 1);
}

TEST(EventRouting, HigherSortingOrderCanvasWins) {
    UiTestWorld w;
    Canvas& top = CreateUiCanvas(w.world, "Popup");
    top.sortingOrder = 5;
    Button& back = CreateUiButton(w.world, "Back", w.root(), "");
    Button& front = CreateUiButton(w.world, "Front", top.transform(), "");
    Counts cb, cf;
    Watch(back, cb);
    Watch(front, cf);
    w.driver.Click("Back");  // same place as Front
    EXPECT_EQ(cf.clicks, 1);
    EXPECT_EQ(cb.clicks, 0);
    EXPECT_TRUE(w.events.Raycast({960, 540}).canvas == &top);
}

TEST(EventRouting, ReleasingOutsideGivesReleaseButNoClick) {
    UiTestWorld w;
    Button& b = CreateUiButton(w.world, "B", w.root(), "");
    Counts c;
    Watch(b, c);
    w.driver.Press("B", 0);
    EXPECT_EQ(c.presses, 1);
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(b.TargetGraphic()->tint, b.colors.pressedColor);
    // The finger leaves the button before lifting. The button that was pressed still gets its
    // release, but a click needs the release to happen over it.
    w.driver.MoveFinger(0, {100, 100});
    w.driver.Release(0);
    EXPECT_EQ(c.releases, 1);
    EXPECT_EQ(c.clicks, 0);
}

TEST(EventRouting, HiddenWhileHeldStillReleases) {
    UiTestWorld w;
    Button& b = CreateUiButton(w.world, "Action", w.root(), "");
    Counts c;
    Watch(b, c);
    w.driver.Press("Action", 0);
    b.gameObject().SetActive(false);
    // The release comes from the deactivation itself, with no step in between, so whatever the
    // button was holding down cannot get stuck.
    EXPECT_EQ(c.releases, 1);
    w.driver.Release(0);
    EXPECT_EQ(c.releases, 1);  // only once
    EXPECT_EQ(c.clicks, 0);
}

TEST(EventRouting, JoystickAndHeldButtonWithTwoFingers) {
    UiTestWorld w;
    Joystick& stick = CreateUiJoystick(w.world, "Joystick", w.root(), 300);
    AsRect(stick.transform())->SetAnchoredPosition({-600, -200});
    Button& action = CreateUiButton(w.world, "ActionBtn", w.root(), "", {200, 200});
    AsRect(action.transform())->SetAnchoredPosition({600, -200});
    Counts c;
    Watch(action, c);
    // Anchored positions count from the canvas centre, here 960, 540, so this is the stick's
    // centre in screen pixels.
    const Vec2 stickCentre(960 - 600, 540 - 200);

    w.driver.TouchDown(0, stickCentre + Vec2(0, 10));
    w.driver.MoveFinger(0, stickCentre + Vec2(75, 0));
    // The stick is 300 across, so its radius is 150 and an offset of 75 gives 0.5.
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f);
    EXPECT_TRUE(stick.IsDragging());

    w.driver.Press("ActionBtn", 1);
    EXPECT_EQ(c.presses, 1);
    w.driver.MoveFinger(0, stickCentre + Vec2(0, -150));  // steering on while the button is held
    EXPECT_NEAR(stick.Vertical(), -1.f, 1e-4f);
    EXPECT_NEAR(stick.Horizontal(), 0.f, 1e-4f);
    EXPECT_TRUE(action.IsPressed());
    EXPECT_EQ(c.releases, 0);

    // Lifting the second finger ends only the button's press. The stick belongs to finger 0 and
    // keeps its last direction.
    w.driver.Release(1);
    EXPECT_EQ(c.releases, 1);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_TRUE(stick.IsDragging());
    EXPECT_NEAR(stick.Vertical(), -1.f, 1e-4f);
    w.driver.Release(0);
    EXPECT_FALSE(stick.IsDragging());
    EXPECT_EQ(stick.Direction(), Vec2(0.f));
}

TEST(EventRouting, TwoFingersOnOneButtonAreOnePress) {
    UiTestWorld w;
    Button& b = CreateUiButton(w.world, "B", w.root(), "");
    Counts c;
    Watch(b, c);
    w.driver.Press("B", 0);
    // While one finger holds the button, another adds no press, and the release waits until the
    // last of them lifts.
    w.driver.Press("B", 1);
    EXPECT_EQ(c.presses, 1);
    w.driver.Release(0);
    EXPECT_EQ(c.releases, 0);
    w.driver.Release(1);
    EXPECT_EQ(c.releases, 1);
}

TEST(EventRouting, ListenersAddRemoveAndRemoveAll) {
    UiEvent<> ev;
    int a = 0, b = 0;
    int ida = ev.AddListener([&] { ++a; });
    // Has to exist before the lambda, which captures it by reference and reads the id assigned
    // after AddListener returns.
    int idb = 0;
    idb = ev.AddListener([&] {
        ++b;
        // Invoke must cope with its list shrinking and growing while it is running through it.
        ev.RemoveListener(idb);            // removing itself while running
        ev.AddListener([&] { a += 10; });  // waits for the next Invoke
    });
    EXPECT_NE(ida, idb);
    ev.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    ev.Invoke();
    // The second Invoke runs the first listener and the one added during the first: 1 + 1 + 10 =
    // 12. The removed one leaves b at 1.
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 1);
    ev.RemoveAllListeners();
    ev.Invoke();
    EXPECT_EQ(a, 12);
    EXPECT_EQ(ev.ListenerCount(), 0u);
    // Removing an id that is no longer registered reports false.
    EXPECT_FALSE(ev.RemoveListener(ida));
}

TEST(EventRouting, EnterSubmitsTheSelectedButton) {
    UiTestWorld w;
    Button& b = CreateUiButton(w.world, "B", w.root(), "");
    Counts c;
    Watch(b, c);
    // The key goes to the selected object, so no pointer needs to be over the button.
    w.events.SetSelectedGameObject(&b.gameObject());
    w.input().TapKey(Key::Enter);
    w.Step();
    EXPECT_EQ(c.clicks, 1);
}

TEST(EventRouting, ToggleAndSlider) {
    UiTestWorld w;
    Image& box = CreateUiImage(w.world, "Sound", w.root(), {100, 100});
    Toggle& t = box.gameObject().AddComponent<Toggle>();
    Image& check = CreateUiImage(w.world, "Check", box.transform(), {60, 60});
    t.graphic = &check;
    std::vector<bool> seen;
    t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    w.driver.Click("Sound");
    w.driver.Click("Sound");
    // The toggle starts on, so the first click turns it off and the second on again.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The check mark follows the new state, but listeners are not called, so the list keeps its
    // two entries.
    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.IsEnabled());
    EXPECT_EQ(seen.size(), 2u);

    Image& track = CreateUiImage(w.world, "Volume", w.root(), {400, 40});
    AsRect(track.transform())->SetAnchoredPosition({0, -300});
    Slider& s = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = CreateUiElement(w.world, "Fill", track.transform());
    s.fillRect = &fill;
    float last = -1;
    s.onValueChanged.AddListener([&](float v) { last = v; });
    w.driver.TouchDown(0, {960 - 100, 540 - 300});
    // The track spans x 760 to 1160, so touching 860 gives 100 / 400 = 0.25 at once, without a
    // drag.
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    // The drag goes on far beyond the track's end and the value stops at 1.
    w.driver.MoveFinger(0, {960 + 1000, 540 - 300});
    EXPECT_FLOAT_EQ(s.value(), 1.f);
    EXPECT_FLOAT_EQ(last, 1.f);
    // The slider shows its value through the fill's anchors, so a full slider stretches it to the
    // whole track.
    EXPECT_EQ(fill.anchorMax(), Vec2(1, 1));
    w.driver.Release(0);
}

TEST(EventRouting, WorldCanvasTakesTouchesThroughItsCamera) {
    UiTestWorld w;
    Canvas& wc = CreateUiCanvas(w.world, "WorldCanvas", RenderMode::WorldSpace);
    RectTransform* rt = wc.rectTransform();
    rt->SetSizeDelta({400, 200});
    rt->SetPosition({0, 0, 5});
    // An orthographic camera looking along +z, one world unit per pixel, centred on the screen.
    wc.screenPointToRay = [](Vec2 s, Vec3& o, Vec3& d) {
        // The screen centre maps to the world origin, and the ray starts at z -10, in front of the
        // canvas plane at z 5.
        o = Vec3(s.x - 960, s.y - 540, -10);
        d = Vec3(0, 0, 1);
        return true;
    };
    Button& b = CreateUiButton(w.world, "WorldBtn", wc.transform(), "", {100, 100});
    AsRect(b.transform())->SetAnchoredPosition({100, 0});
    Counts c;
    Watch(b, c);
    // The screen canvas has nothing here, so the world canvas gets it.
    w.input().TouchDown(0, {960 + 100, 540 + 20});
    // This point lies at 100, 20 on the canvas, inside the button's range of 50 to 150 by -50 to
    // 50.
    w.input().TouchUp(0, {960 + 100, 540 + 20});
    w.Step();
    EXPECT_EQ(c.clicks, 1);
    // Still on the 400 wide canvas, but at x -100, well left of the button, so the count stays at
    // one.
    w.input().TouchDown(0, {960 - 100, 540});
    w.input().TouchUp(0, {960 - 100, 540});
    w.Step();
    EXPECT_EQ(c.clicks, 1);
}
