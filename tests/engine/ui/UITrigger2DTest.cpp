/*
 * Checks that overlaps between interface rectangles reach components as enter and exit calls.
 * WheelWorld lays a strip of slots across a narrow selector; the tests slide, switch off, flatten
 * or destroy parts of it and then read the names the Selector recorded and the ticks the Slots
 * counted. A change shows in those records only after the world is stepped, so Step comes between
 * the two.
 */
#include <gtest/gtest.h>

#include "engine/ui/UITrigger2D.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
class Selector : public Component {
    MM_COMPONENT(Selector)
public:
    // Held as a Ref so that it reads as null once the slot it names has been destroyed.
    Ref<Component> lastHit;
    std::vector<std::string> entered, exited;
    void OnTriggerEnter2D(Component& other) override {
        entered.push_back(other.gameObject().name);
        if (other.CompareTag("Slot")) lastHit = &other;
    }
    void OnTriggerExit2D(Component& other) override { exited.push_back(other.gameObject().name); }
};

class Slot : public Component {
    MM_COMPONENT(Slot)
public:
    int ticks = 0;
    void OnTriggerEnter2D(Component& other) override {
        if (other.gameObject().name == "Selector") ++ticks;
    }
};

/// Slides its object left by speed canvas units per frame (a stand-in for a tween).
class Slider2 : public Component {
    MM_COMPONENT(Slider2)
public:
    float speed = 0.f;
    void Update() override {
        auto* rt = AsRect(transform());
        rt->SetAnchoredPosition(rt->anchoredPosition() - Vec2(speed, 0));
    }
};

// A strip of 100-wide slots starting at the selector; the selector is 20 wide at the centre.
struct WheelWorld : UiTestWorld {
    RectTransform& strip = CreateUiElement(world, "Strip", root(), {1000, 100});
    // This runs while the members are still being built; it relies only on the world and root of
    // the base class, which are ready by then.
    Selector& selector = [this]() -> Selector& {
        RectTransform& s = CreateUiElement(world, "Selector", root(), {20, 120});
        s.gameObject().AddComponent<UITrigger2D>();
        return s.gameObject().AddComponent<Selector>();
    }();
    std::vector<Slot*> slots;
    WheelWorld() {
        strip.SetPivot({0, 0.5f});
        strip.SetAnchoredPosition({-50, 0});
        for (int i = 0; i < 10; ++i) {
            RectTransform& s = CreateUiElement(world, "Slot" + std::to_string(i), strip, {100, 100});
            s.SetAnchors({0, 0.5f}, {0, 0.5f});
            // Counted from the strip's left edge, which lies at -50, so slot i spans 100i - 50 to
            // 100i + 50 around the centre. Slot 0 therefore covers the selector's -10 to 10 from
            // the start.
            s.SetAnchoredPosition({50.f + 100.f * float(i), 0});
            s.gameObject().tag = "Slot";
            s.gameObject().AddComponent<UITrigger2D>();
            slots.push_back(&s.gameObject().AddComponent<Slot>());
        }
    }
};
}  // namespace

TEST(Triggers2D, StripSlidingUnderTheSelectorEntersEachSlotInTurn) {
    WheelWorld w;
    w.Step();
    ASSERT_EQ(w.selector.entered, (std::vector<std::string>{"Slot0"}));
    auto& mover = w.strip.gameObject().AddComponent<Slider2>();
    mover.speed = 30.f;
    w.Step(20);  // 600 units: the selector now sits over slot 6
    std::vector<std::string> expected;
    for (int i = 0; i <= 6; ++i) expected.push_back("Slot" + std::to_string(i));
    EXPECT_EQ(w.selector.entered, expected);
    EXPECT_EQ(w.selector.lastHit->gameObject().name, "Slot6");
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(w.slots[size_t(i)]->ticks, 1) << i;
    // After 600 units slot 7 spans 50 to 150, still clear of the selector's right edge at 10.
    EXPECT_EQ(w.slots[7]->ticks, 0);
    // Exits follow: every slot that left the selector.
    EXPECT_GE(w.selector.exited.size(), 5u);
    EXPECT_EQ(w.selector.exited.front(), "Slot0");
    mover.speed = 0.f;
    w.Step(5);
    EXPECT_EQ(w.selector.lastHit->gameObject().name, "Slot6");
    EXPECT_EQ(w.selector.entered.size(), 7u);  // resting: no repeated enters
}

TEST(Triggers2D, SwitchingOffGivesExitAndZeroScaleIsHarmless) {
    WheelWorld w;
    w.Step();
    w.slots[0]->gameObject().SetActive(false);
    w.Step();
    EXPECT_EQ(w.selector.exited, (std::vector<std::string>{"Slot0"}));
    // Coming back on while over the selector counts as a new enter, which makes two in all.
    w.slots[0]->gameObject().SetActive(true);
    w.Step();
    EXPECT_EQ(w.selector.entered.size(), 2u);
    w.strip.SetLocalScale({1, 1, 0});  // z scale 0 changes nothing in 2D
    w.Step();
    EXPECT_EQ(w.selector.entered.size(), 2u);
    EXPECT_EQ(w.selector.exited.size(), 1u);
    // An x scale of 0 collapses the slots onto the strip's pivot at -50, left of the selector's
    // edge at -10, so slot 0 exits a second time.
    w.strip.SetLocalScale({0, 1, 1});  // flattened: nothing overlaps
    w.Step();
    EXPECT_EQ(w.selector.exited.size(), 2u);
}

TEST(Triggers2D, DestroyedSlotLeavesWithoutCallingIt) {
    WheelWorld w;
    w.Step();
    w.world.Destroy(w.slots[0]->gameObject());
    w.Step();
    w.Step();
    // The exit arrives once, with the name still readable, although the slot was destroyed before
    // the step and a second step follows.
    EXPECT_EQ(w.selector.exited, (std::vector<std::string>{"Slot0"}));
    EXPECT_EQ(w.selector.lastHit.get(), nullptr);
}
