/*
 * Checks where rectangles end up on screen given their anchors, pivots, sizes and the canvas
 * scale, and how points convert back into an element's own space. Screen space has its origin at
 * the bottom left with y up, and one canvas unit covers scaleFactor pixels. Several tests change
 * an element, update the canvases and then compare its screen rectangle; others check that
 * anchored positions survive a parent resize, a new parent or a copy.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
// Takes the two opposite corners instead of a size, so that expectations read as edges on the
// screen; the trace names the element that failed.
void ExpectRect(const UiRect& r, float x0, float y0, float x1, float y1, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.x, x0, 1e-2f);
    EXPECT_NEAR(r.y, y0, 1e-2f);
    EXPECT_NEAR(r.x + r.width, x1, 1e-2f);
    EXPECT_NEAR(r.y + r.height, y1, 1e-2f);
}
}  // namespace

// Reference 1920×1080, expand: wider screens match height, narrower ones match width.
TEST(RectTransformLayout, AnchorsAndPivotsAtSeveralAspects) {
    struct Case {
        const char* name;
        Vec2 screen;
        float scale;
    };
    // The scale is the smaller of width / 1920 and height / 1080. 2340x1080 gives min(1.22, 1) =
    // 1, and 1440x1080 gives min(0.75, 1) = 0.75.
    const Case cases[] = {{"16:9", {1920, 1080}, 1.f},
                          {"19.5:9", {2340, 1080}, 1.f},
                          {"4:3", {1440, 1080}, 0.75f},
                          {"16:9 large", {3840, 2160}, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestWorld w(c.screen);
        const float s = c.scale, W = c.screen.x, H = c.screen.y;
        EXPECT_FLOAT_EQ(w.canvas.scaleFactor(), s);
        ExpectRect(UiTestWorld::ScreenRect(*w.canvas.rectTransform()), 0, 0, W, H, "canvas");

        RectTransform& corner = CreateUiElement(w.world, "Corner", w.root(), {200, 100});
        // Anchors and pivot both sit in the top-right corner, so the position is the margin from
        // there: the right edge is 20 in and the left one 20 + 200 = 220.
        corner.SetAnchors({1, 1}, {1, 1});
        corner.SetPivot({1, 1});
        corner.SetAnchoredPosition({-20, -30});
        RectTransform& bar = CreateUiElement(w.world, "Bar", w.root());
        bar.SetAnchors({0, 0}, {1, 0});
        bar.SetPivot({0.5f, 0});
        // With the anchors spread over the full width, the size delta is added to the parent's
        // width: -40 leaves 20 free on both sides. In height the anchors coincide, so 120 is the
        // height itself.
        bar.SetSizeDelta({-40, 120});
        bar.SetAnchoredPosition({0, 0});
        RectTransform& panel = CreateUiElement(w.world, "Panel", w.root());
        // The margins are left, bottom, right and top, in that order.
        panel.Stretch(10, 20, 30, 40);
        RectTransform& centre = CreateUiElement(w.world, "Centre", w.root(), {300, 300});
        RectTransform& child = CreateUiElement(w.world, "Child", panel, {50, 50});
        child.SetAnchors({0, 0}, {0, 0});
        child.SetPivot({0, 0});
        child.SetAnchoredPosition({5, 5});
        // Brings the canvases up to date with the changes above before the screen rectangles are
        // read.
        w.ui.UpdateCanvases();

        ExpectRect(UiTestWorld::ScreenRect(corner), W - 220 * s, H - 130 * s, W - 20 * s, H - 30 * s,
                   "corner");
        ExpectRect(UiTestWorld::ScreenRect(bar), 20 * s, 0, W - 20 * s, 120 * s, "bar");
        // rect() is in canvas units, not pixels: at 4:3 that is 1440 / 0.75 - 40 = 1880.
        EXPECT_NEAR(bar.rect().width, W / s - 40, 1e-2f);
        ExpectRect(UiTestWorld::ScreenRect(panel), 10 * s, 20 * s, W - 30 * s, H - 40 * s, "panel");
        // Uneven margins shift the centre by half their difference: (10 - 30) / 2 and (20 - 40) /
        // 2 are both -10.
        EXPECT_NEAR(panel.anchoredPosition().x, -10, 1e-3f);
        EXPECT_NEAR(panel.anchoredPosition().y, -10, 1e-3f);
        ExpectRect(UiTestWorld::ScreenRect(centre), W / 2 - 150 * s, H / 2 - 150 * s, W / 2 + 150 * s,
                   H / 2 + 150 * s, "centre");
        // Panel margin plus the child's own offset: 10 + 5 = 15 and 20 + 5 = 25, then 50 more to
        // the far edges.
        ExpectRect(UiTestWorld::ScreenRect(child), 15 * s, 25 * s, 65 * s, 75 * s,
                   "child of stretched panel");
    }
}

TEST(RectTransformLayout, MatchWidthOrHeightBlendsInLogSpace) {
    CanvasScaler scaler;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = 0.f;
    // 960 is half the reference width while 1080 matches its height, so the two ends of the blend
    // are 0.5 and 1.
    EXPECT_FLOAT_EQ(scaler.ComputeScale({960, 1080}), 0.5f);
    scaler.matchWidthOrHeight = 1.f;
    EXPECT_FLOAT_EQ(scaler.ComputeScale({960, 1080}), 1.f);
    scaler.matchWidthOrHeight = 0.5f;
    // Halfway between the logarithms of 0.5 and 1 lies the square root of 0.5, about 0.707; a
    // linear blend would give 0.75.
    EXPECT_NEAR(scaler.ComputeScale({960, 1080}), std::sqrt(0.5f), 1e-5f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    // Shrink takes the larger of the two ratios, the opposite of expand.
    EXPECT_FLOAT_EQ(scaler.ComputeScale({960, 1080}), 1.f);
    EXPECT_FLOAT_EQ(scaler.ComputeScale({0, 0}), 1.f);  // a minimised window
}

TEST(RectTransformLayout, ParentResizeKeepsAnchoredPosition) {
    UiTestWorld w;
    RectTransform& top = CreateUiElement(w.world, "Top", w.root(), {100, 50});
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    top.SetAnchoredPosition({0, -100});
    w.ui.UpdateCanvases();
    EXPECT_NEAR(UiTestWorld::ScreenRect(top).center().y, 1080 - 100, 1e-3f);
    // The wider screen keeps the scale at 1, so only the anchor moves: the top centre goes from x
    // 960 to 2340 / 2 = 1170.
    w.ui.SetScreenSize({2340, 1080});
    w.Step();
    EXPECT_EQ(top.anchoredPosition(), Vec2(0, -100));
    EXPECT_NEAR(UiTestWorld::ScreenRect(top).center().x, 1170, 1e-3f);
}

TEST(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition) {
    UiTestWorld w;
    RectTransform& rt = CreateUiElement(w.world, "E", w.root(), {100, 100}, {10, 20});
    // The anchored position follows the same offset: 10 + 5 and 20 - 5 give (15, 15).
    rt.SetLocalPosition(rt.localPosition() + Vec3(5, -5, 0));
    EXPECT_EQ(rt.anchoredPosition(), Vec2(15, 15));
    rt.SetPosition(Vec3(960, 540, 0));  // screen centre in world (= screen) space
    EXPECT_NEAR(rt.anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, 0, 1e-3f);
}

TEST(RectTransformLayout, ReparentingKeepsLocalValuesAndCopiesKeepTheirPlace) {
    UiTestWorld w;
    RectTransform& a = CreateUiElement(w.world, "A", w.root(), {400, 400});
    RectTransform& b = CreateUiElement(w.world, "B", w.root(), {200, 200}, {300, 0});
    RectTransform& e = CreateUiElement(w.world, "E", a, {50, 50}, {10, 10});
    e.SetAnchors({0, 0}, {0, 0});
    e.SetAnchoredPosition({10, 10});
    // With false the local values are kept and the element jumps along with its new parent,
    // instead of holding its place on screen.
    e.SetParent(&b, false);
    EXPECT_EQ(e.anchoredPosition(), Vec2(10, 10));
    // B's left edge is at 960 + 300 - 100; E is anchored there, 10 further in, and its centred
    // pivot puts its own left edge 25 back.
    EXPECT_NEAR(UiTestWorld::ScreenRect(e).x, 960 + 300 - 100 + 10 - 25, 1e-3f);
    GameObject& copy = w.world.Instantiate(e.gameObject(), {.parent = &a});
    EXPECT_EQ(AsRect(copy.transform())->anchoredPosition(), Vec2(10, 10));
}

TEST(RectTransformLayout, ScreenPointToLocalWithRotationAndScale) {
    UiTestWorld w;
    RectTransform& rt = CreateUiElement(w.world, "E", w.root(), {200, 100}, {100, 0});
    rt.SetLocalEulerAngles({0, 0, 90});
    rt.SetLocalScale({2, 2, 1});
    Vec2 local;
    // Points in the element's own space are sent to the screen and back, so the conversion has to
    // undo the rotation, the scale and the offset together.
    for (Vec2 p : {Vec2(20, 0), Vec2(-90, 45), Vec2(0, 0)}) {
        Vec2 screen(rt.MatrixRelativeTo(nullptr) * Vec4(p, 0, 1));
        // Fatal on failure, because local would hold no result to compare.
        ASSERT_TRUE(ScreenPointToLocalPointInRectangle(rt, screen, local));
        EXPECT_NEAR(local.x, p.x, 1e-3f);
        EXPECT_NEAR(local.y, p.y, 1e-3f);
    }
    // A quarter turn: local +x runs along the screen's y, at 2 pixels per unit.
    Vec2 a(rt.MatrixRelativeTo(nullptr) * Vec4(0, 0, 0, 1)),
        b(rt.MatrixRelativeTo(nullptr) * Vec4(10, 0, 0, 1));
    // The absolute value accepts either direction of the turn; only axis and length are checked:
    // 10 units at scale 2 make 20 pixels.
    EXPECT_NEAR(std::abs(b.y - a.y), 20, 1e-3f);
    EXPECT_NEAR(b.x - a.x, 0, 1e-3f);
}

TEST(RectTransformLayout, ZeroScaleIsHarmless) {
    UiTestWorld w;
    RectTransform& fill = CreateUiElement(w.world, "Fill", w.root(), {300, 40});
    fill.SetLocalScale({0.5f, 1, 0});  // a progress bar scaled in x, z left at 0
    UiRect r = fill.RectInCanvas();
    EXPECT_NEAR(r.width, 150, 1e-3f);
    Vec2 local;
    // With z at 0 the full matrix has no inverse, so the conversion must manage with x and y
    // alone. 10 pixels right of the centre at scale 0.5 is local x 20.
    EXPECT_TRUE(ScreenPointToLocalPointInRectangle(fill, {960 + 10, 540}, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    fill.SetLocalScale({0, 1, 0});
    // At x scale 0 all local x values fall on the same screen point, so there is no answer and the
    // call reports it.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(fill, {960, 540}, local));
    EXPECT_EQ(fill.RectInCanvas().width, 0.f);
}
