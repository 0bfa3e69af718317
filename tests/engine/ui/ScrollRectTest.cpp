/*
 * Checks a vertical scroll view under finger drags and from code: clamped and elastic edges,
 * inertia, normalized position, a drag that begins on a button, and snapping to a laid-out child.
 * The content's anchored y is the scroll offset, 0 at the top and 2000 - 600 = 1400 at the bottom,
 * and it grows as the finger moves up. ScrollWorld supplies the view and a Drag helper that
 * presses, moves in equal steps and releases.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
// A vertical view 400×600 at the screen centre over content 2000 high; the view's top is y = 840.
struct ScrollWorld : UiTestWorld {
    ScrollRect& scroll = CreateUiScrollView(world, "Map", root(), {400, 600}, {0, 2000});
    // Bound through scroll.content, so it has to be declared after scroll, and the created view
    // must already have its content set.
    RectTransform& content = *scroll.content;
    // The last step lands exactly on the target, since i / steps reaches 1. Start points should
    // lie inside the view, which spans x 760 to 1160 and y 240 to 840.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        driver.TouchDown(0, from);
        for (int i = 1; i <= steps; ++i) driver.MoveFinger(0, from + (to - from) * (float(i) / float(steps)));
        driver.Release(0);
    }
};
}  // namespace

TEST(ScrollView, DragMovesContentAndClampedEdgesHold) {
    ScrollWorld w;
    w.scroll.movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content stops with the finger, so the offsets can be compared exactly.
    w.scroll.inertia = false;
    w.Drag({960, 400}, {960, 700});
    EXPECT_NEAR(w.content.anchoredPosition().y, 300, 1e-3f);
    EXPECT_EQ(w.content.anchoredPosition().x, 0.f);  // horizontal is off
    // 500 down from an offset of 300 would end at -200; clamping holds it at 0.
    w.Drag({960, 700}, {960, 200});
    EXPECT_NEAR(w.content.anchoredPosition().y, 0, 1e-3f);
    // Three drags of 500 add up to 1500, more than the 1400 there is to scroll, so the bottom edge
    // has to hold.
    for (int i = 0; i < 3; ++i) w.Drag({960, 300}, {960, 800});
    EXPECT_NEAR(w.content.anchoredPosition().y, 1400, 1e-3f);  // 2000 − 600
    EXPECT_EQ(w.scroll.Overshoot(), Vec2(0.f));
}

TEST(ScrollView, ElasticEdgeStretchesLessAndSpringsBack) {
    ScrollWorld w;
    w.scroll.inertia = false;
    w.driver.TouchDown(0, {960, 700});
    // The content is already at its top, so the whole downward pull of 300 goes past the edge,
    // which shows as a negative offset.
    w.driver.MoveFinger(0, {960, 500});
    w.driver.MoveFinger(0, {960, 400});
    float pulled = w.content.anchoredPosition().y;
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -300.f);  // rubber band: less than the finger travelled
    w.driver.Release(0);
    w.Step(60);
    EXPECT_NEAR(w.content.anchoredPosition().y, 0.f, 1.f);
    EXPECT_LE(w.content.anchoredPosition().y, 0.5f);  // never past the edge on the way back
}

TEST(ScrollView, InertiaCarriesOnAndStopsInsideTheBounds) {
    ScrollWorld w;
    w.Drag({960, 300}, {960, 600}, 3);
    float atRelease = w.content.anchoredPosition().y;
    w.Step(3);
    EXPECT_GT(w.content.anchoredPosition().y, atRelease);
    EXPECT_GT(w.scroll.velocity().y, 0.f);
    // Long enough for the motion to die out completely: the velocity must be exactly zero, not
    // merely small.
    w.Step(600);
    EXPECT_EQ(w.scroll.velocity(), Vec2(0.f));
    EXPECT_EQ(w.scroll.Overshoot(), Vec2(0.f));
}

TEST(ScrollView, NormalizedPositionReadsAndSets) {
    ScrollWorld w;
    EXPECT_NEAR(w.scroll.verticalNormalizedPosition(), 1.f, 1e-4f);  // at the top
    // 1 is the top and 0 the bottom, so the offset is (1 - value) * 1400: 1400 for 0 and 700 for
    // 0.5.
    w.scroll.SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(w.content.anchoredPosition().y, 1400, 1e-2f);
    w.scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(w.content.anchoredPosition().y, 700, 1e-2f);
}

TEST(ScrollView, DragStartingOnAButtonScrollsWithoutClicking) {
    ScrollWorld w;
    w.scroll.inertia = false;
    Button& level = CreateUiButton(w.world, "Level1", w.content, "1", {200, 100});
    int clicks = 0;
    level.onClick.AddListener([&] { ++clicks; });
    level.transform().SetParent(&w.content, false);
    AsRect(level.transform())->SetAnchoredPosition({0, 700});  // 300 below the content top: the view centre
    w.Drag({960, 540}, {960, 740});
    EXPECT_EQ(clicks, 0);
    // The finger travels 200; the lower bound leaves room for content that does not follow all of
    // it.
    EXPECT_GT(w.content.anchoredPosition().y, 150.f);
    // Scrolled up by at most 200, the button is still inside the view, and a plain click works
    // again after the drag.
    w.driver.Click("Level1");
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, ForcedLayoutAndSnapToATarget) {
    ScrollWorld w;
    auto& group = w.content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 50, 50};
    group.spacing = 20;
    group.childAlignment = TextAnchor::UpperCenter;
    group.childForceExpandHeight = false;
    auto& fitter = w.content.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) CreateUiButton(w.world, "L" + std::to_string(i), w.content, "", {200, 100});
    // Lays the content out right away, without waiting for a frame, so the sizes below can be read
    // at once.
    w.scroll.ForceUpdate();
    EXPECT_NEAR(w.content.rect().height, 50 + 10 * 100 + 9 * 20 + 50, 1e-3f);
    RectTransform& target = *AsRect(*w.content.Find("L6"));
    // 50 padding, six rows of 100 + 20 and half of L6 put its centre 820 below the content's top;
    // y is up, hence the minus.
    EXPECT_NEAR(target.anchoredPosition().y, -(50 + 6 * 120 + 50), 1e-3f);

    // Bring the target to the view's centre from world positions read in the view's space.
    Canvas::ForceUpdateCanvases();
    RectTransform& view = *w.scroll.viewport;
    // 0 here is the view's centre, 300 below its top, so L6 reads 300 - 820 = -520.
    float yTarget = view.InverseTransformPoint(target.position()).y;
    // Subtracting it moves the content up by 520, which is within the 1280 - 600 = 680 that can be
    // scrolled.
    w.content.SetAnchoredPosition({w.content.anchoredPosition().x, w.content.anchoredPosition().y - yTarget});
    EXPECT_NEAR(UiTestWorld::ScreenRect(target).center().y, 540, 1e-2f);
}
