// The interface pass in the steady state: a quiet frame lays nothing out and draws the same list;
// every change a layout or the screen depends on is seen the frame it happens.
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
/// Distance from the parent's top edge to the child's (y down), and from its left edge.
Vec2 TopLeftRect(const RectTransform& child) {
    // The child must have a parent with a RectTransform, since the result is dereferenced
    // unchecked.
    const RectTransform& parent = *AsRect(*child.parent());
    UiRect p = parent.rect(), r = child.rect();
    Vec2 lo(child.localPosition());
    // rect() is measured from an object's own pivot, so adding the local position brings the
    // child's edges into the parent's space, where y points up. With centred pivots, a 50-high row
    // at local y 215 in a 600-high list has its top at 240, and 300 - 240 gives 60. Scale and
    // rotation are ignored.
    return {lo.x + r.x - p.x, (p.y + p.height) - (lo.y + r.y + r.height)};
}

// A column of three 200×50 rows, 10 apart, from the top of a 400×600 list.
struct ListWorld : UiTestWorld {
    // The members are built in this order: the group needs the list, and both need the world of
    // the base class.
    RectTransform& list = CreateUiElement(world, "List", root(), {400, 600});
    VerticalLayoutGroup& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    std::vector<RectTransform*> rows;
    ListWorld() {
        group.spacing = 10;
        // Without this the group could share the list's spare room among the rows, and the exact
        // tops of 0, 60 and 120 would no longer hold.
        group.childForceExpandWidth = group.childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i)
            rows.push_back(&CreateUiElement(world, "Row" + std::to_string(i), list, {200, 50}));
        // Lays the rows out once, so that a test starts from a settled list and sees only the
        // effects of its own change.
        Step();
    }
    float Top(int row) const { return TopLeftRect(*rows[size_t(row)]).y; }
};

// Batches are matched by the canvas's address, not by their position in the list.
const UiCanvasBatch& BatchOf(const UiDrawList& dl, const Canvas& c) {
    for (const UiCanvasBatch& b : dl.canvases)
        if (b.canvas == &c) return b;
    // Static, because the function returns a reference that must stay valid after the call when no
    // batch matches.
    static const UiCanvasBatch none;
    return none;
}
}  // namespace

// A quiet frame is checked in three ways: no canvas is laid out, the batch keeps its version, and
// no RectTransform is written. The last would catch a layout that runs and writes the same values
// again.
TEST(UiSteadyState, AQuietFrameLaysNothingOutAndDrawsTheSameList) {
    ListWorld w;
    CreateUiText(w.world, "Title", w.root(), "¡GOL!", 40.f);
    w.Step();
    uint64_t version = BatchOf(w.ui.BuildDrawList(1920, 1080), w.canvas).version;
    // The count is read from the class, not from one object, so take it after the settling step
    // and create nothing before the final comparison.
    const uint64_t writes = RectTransform::WriteCount();
    for (int i = 0; i < 5; ++i) {
        w.Step();
        EXPECT_EQ(w.ui.canvasesLaidOut(), 0) << "frame " << i;
        EXPECT_EQ(BatchOf(w.ui.BuildDrawList(1920, 1080), w.canvas).version, version) << "frame " << i;
    }
    EXPECT_EQ(RectTransform::WriteCount(), writes);
    EXPECT_FLOAT_EQ(w.Top(1), 60.f);
}

// Each case gets a fresh world, makes one kind of change and steps once. The second step proves
// that the layout's own writes are not taken for a new change, which would lay the canvas out for
// ever.
TEST(UiSteadyState, EveryChangeALayoutReadsMovesTheRowsThatFrame) {
    struct Case {
        const char* what;
        std::function<void(ListWorld&)> change;
        // The sum of what lies above that row: padding, then the height of each row before it plus
        // the spacing. Spacing 30 gives 50 + 30 = 80, a top padding of 15 gives 15 + 50 + 10 = 75,
        // and the last row moved to the front gives 50 + 10 + 50 + 10 = 120.
        float secondRowTop;  // the row that was second before the change
    };
    const Case cases[] = {
        {"first row switched off", [](ListWorld& w) { w.rows[0]->gameObject().SetActive(false); }, 0.f},
        {"first row destroyed", [](ListWorld& w) { w.world.Destroy(w.rows[0]->gameObject()); }, 0.f},
        {"first row ignored",
         [](ListWorld& w) { w.rows[0]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true; },
         0.f},
        {"first row taller",
         [](ListWorld& w) {
             // The first row's new height plus the spacing gives 100 + 10 = 110.
             w.rows[0]->SetSizeDelta({200, 100});
         },
         110.f},
        {"spacing set", [](ListWorld& w) { w.group.spacing = 30; }, 80.f},
        {"padding set", [](ListWorld& w) { w.group.padding.top = 15; }, 75.f},
        {"row added in front",
         [](ListWorld& w) {
             // The new row takes 20 + 10 ahead of the old first row's 50 + 10, hence 90.
             CreateUiElement(w.world, "New", w.list, {200, 20}).SetAsFirstSibling();
         },
         90.f},
        {"last row moved to the front", [](ListWorld& w) { w.rows[2]->SetAsFirstSibling(); }, 120.f},
        {"row moved in from elsewhere",
         [](ListWorld& w) {
             RectTransform& stray = CreateUiElement(w.world, "Stray", w.root(), {200, 40});
             // Settles the stray under the root first, so the step that is checked sees only its
             // move into the list: 40 + 10 + 50 + 10 = 110.
             w.Step();
             stray.SetParent(&w.list, false);
             stray.SetAsFirstSibling();
         },
         110.f},
        {"first row told its height",
         [](ListWorld& w) {
             // The preferred height counts only when the group controls heights. The second row's
             // top then depends on the 70 above it plus the spacing, not on the height it gets
             // itself.
             w.group.childControlHeight = true;
             w.rows[0]->gameObject().AddComponent<LayoutElement>().preferredHeight = 70;
         },
         80.f},
    };
    for (const Case& c : cases) {
        ListWorld w;
        c.change(w);
        w.Step();
        EXPECT_EQ(w.ui.canvasesLaidOut(), 1) << c.what;
        // Reads rows[1] only: in the destroyed case rows[0] still points at the removed row and
        // must not be used.
        EXPECT_FLOAT_EQ(w.Top(1), c.secondRowTop) << c.what;
        w.Step();
        EXPECT_EQ(w.ui.canvasesLaidOut(), 0) << c.what << ": settled";
    }
}

// A row that is off takes up neither its height nor its spacing, so the third row moves up from
// 120 to 60 and must return when the row comes back.
TEST(UiSteadyState, SwitchedBackOnARowPushesItsSiblingsDownAgain) {
    ListWorld w;
    w.rows[1]->gameObject().SetActive(false);
    w.Step();
    EXPECT_FLOAT_EQ(w.Top(2), 60.f);
    w.rows[1]->gameObject().SetActive(true);
    w.Step();
    EXPECT_FLOAT_EQ(w.Top(1), 60.f);
    EXPECT_FLOAT_EQ(w.Top(2), 120.f);
}

// Covers two routes from a text to a rectangle: a layout group that controls widths, and a
// ContentSizeFitter on a text outside any group. Both have to notice a new string although nobody
// touches a RectTransform.
TEST(UiSteadyState, AChangedTextIsMeasuredAgainAndItsRowLaidOut) {
    UiTestWorld w;  // fixed-width letters: half the font size each
    RectTransform& row = CreateUiElement(w.world, "Row", w.root(), {1000, 60});
    auto& g = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    g.childControlWidth = true;
    g.childForceExpandWidth = false;
    Text& coins = CreateUiText(w.world, "Coins", row, "50", 20.f);
    Text& label = CreateUiText(w.world, "Label", row, "monedas", 20.f);
    RectTransform& badge = CreateUiElement(w.world, "Badge", w.root(), {10, 10});
    Text& badgeText = CreateUiText(w.world, "BadgeText", badge, "1", 20.f);
    auto& fit = badgeText.gameObject().AddComponent<ContentSizeFitter>();
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    w.Step();
    // The label starts where the coins text ends: two letters of 10 units, with no spacing set.
    EXPECT_FLOAT_EQ(TopLeftRect(*label.rectTransform()).x, 20.f);
    EXPECT_FLOAT_EQ(badgeText.rectTransform()->rect().width, 10.f);

    coins.text = "12500";
    badgeText.text = "100";
    w.Step();
    // The count is of canvases, not of elements, so two changed texts on the same canvas still
    // make 1.
    EXPECT_EQ(w.ui.canvasesLaidOut(), 1);
    EXPECT_FLOAT_EQ(coins.rectTransform()->rect().width, 50.f);
    EXPECT_FLOAT_EQ(TopLeftRect(*label.rectTransform()).x, 50.f);
    EXPECT_FLOAT_EQ(badgeText.rectTransform()->rect().width, 30.f);

    coins.fontSize = 40.f;  // same letters, bigger
    w.Step();
    // At size 40 a letter is 20 wide, so the five letters of 12500 push the label to 100.
    EXPECT_FLOAT_EQ(TopLeftRect(*label.rectTransform()).x, 100.f);
}

TEST(UiSteadyState, AResizedParentReanchorsStretchedChildrenAndTheirLayouts) {
    UiTestWorld w;
    RectTransform& panel = CreateUiElement(w.world, "Panel", w.root(), {400, 200});
    RectTransform& bar = CreateUiElement(w.world, "Bar", panel);
    bar.Stretch(10, 10, 10, 10);
    auto& g = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    g.childAlignment = TextAnchor::UpperRight;
    g.childForceExpandWidth = false;
    RectTransform& icon = CreateUiElement(w.world, "Icon", bar, {50, 50});
    w.Step();
    // The bar is 400 - 2 × 10 = 380 wide, and the 50-wide icon against its right edge starts at
    // 330.
    EXPECT_FLOAT_EQ(TopLeftRect(icon).x, 330.f);

    // The stretched bar takes its size from the panel as soon as it is read, but the icon's
    // position is written by the group and so has to wait for the step.
    panel.SetSizeDelta({600, 300});
    EXPECT_EQ(bar.rect().size(), Vec2(580, 280));  // at once, without a frame
    w.Step();
    EXPECT_FLOAT_EQ(TopLeftRect(icon).x, 530.f);
}

// Nothing in the strip is edited here; only the screen size changes, and the right-aligned button
// shows whether that reached the scale, the stretched strip and its group.
TEST(UiSteadyState, AResizedScreenRescalesTheCanvasAndLaysItOutAgain) {
    UiTestWorld w;
    RectTransform& strip = CreateUiElement(w.world, "Strip", w.root());
    strip.Stretch();
    auto& g = strip.gameObject().AddComponent<HorizontalLayoutGroup>();
    g.childAlignment = TextAnchor::MiddleRight;
    g.childForceExpandWidth = false;
    RectTransform& pause = CreateUiElement(w.world, "Pause", strip, {100, 100});
    w.Step();
    EXPECT_NEAR(UiTestWorld::ScreenRect(pause).max().x, 1920.f, 1e-3f);

    w.ui.SetScreenSize({960, 540});  // same shape, half the pixels
    w.Step();
    EXPECT_FLOAT_EQ(w.canvas.scaleFactor(), 0.5f);
    EXPECT_NEAR(UiTestWorld::ScreenRect(pause).max().x, 960.f, 1e-3f);
    // The button keeps its 100 canvas units, which at a scale of 0.5 cover 50 pixels.
    EXPECT_NEAR(UiTestWorld::ScreenRect(pause).width, 50.f, 1e-3f);

    w.ui.SetScreenSize({2340, 1080});  // a wider phone: the canvas grows, the strip with it
    w.Step();
    EXPECT_EQ(w.ui.canvasesLaidOut(), 1);
    EXPECT_NEAR(UiTestWorld::ScreenRect(pause).max().x, 2340.f, 1e-3f);
}

// Position, scale and alpha are driven by tweens of 0.5 s, which is 30 frames at 60 a second. The
// loop runs for 20, so no tween can end inside it and every frame must differ strictly from the
// one before.
TEST(UiSteadyState, TweenedPositionScaleAndAlphaShowEveryFrame) {
    UiTestWorld w;
    (void)TweenSystem::Of(w.world);
    Image& ball = CreateUiImage(w.world, "Ball", w.root(), {100, 100});
    Image& star = CreateUiImage(w.world, "Star", w.root(), {100, 100});
    auto& fade =
        CreateUiImage(w.world, "Banner", w.root(), {300, 50}).gameObject().AddComponent<CanvasGroup>();
    Tween::MoveLocal(ball.transform(), {300, 0, 0}, 0.5f);
    Tween::Scale(star.transform(), 2.f, 0.5f);
    CanvasGroup* group = &fade;
    Tween::Float(
        fade, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f, 0.5f);

    // A copy, not a reference, so that the previous frame's values are still there to compare
    // after the list is built again.
    UiDrawList last = w.ui.BuildDrawList(1920, 1080);
    for (int frame = 0; frame < 20; ++frame) {
        w.Step();
        const UiDrawList& now = w.ui.BuildDrawList(1920, 1080);
        // An ASSERT, because the checks below index the commands by creation order: ball, star,
        // banner.
        ASSERT_EQ(now.commands.size(), 3u);
        EXPECT_GT(now.commands[0].corners[0].x, last.commands[0].corners[0].x) << frame;
        EXPECT_GT(now.commands[1].corners[2].x - now.commands[1].corners[0].x,
                  last.commands[1].corners[2].x - last.commands[1].corners[0].x)
            << frame;
        EXPECT_LT(now.commands[2].color.a, last.commands[2].color.a) << frame;
        EXPECT_NE(now.canvases[0].version, last.canvases[0].version) << frame;
        last = now;
    }
    w.Step(30);  // the tweens are over: the list stays as it is
    uint64_t settled = w.ui.BuildDrawList(1920, 1080).canvases[0].version;
    w.Step();
    EXPECT_EQ(w.ui.BuildDrawList(1920, 1080).canvases[0].version, settled);
}

TEST(UiSteadyState, ADraggedScrollViewMovesItsContentWithoutLayingItOut) {
    UiTestWorld w;
    ScrollRect& map = CreateUiScrollView(w.world, "Map", w.root(), {400, 600}, {0, 2000});
    // With inertia the content could drift on after the release, and the exact distance of 300
    // would not hold.
    map.inertia = false;
    auto& g = map.content->gameObject().AddComponent<VerticalLayoutGroup>();
    g.childForceExpandHeight = false;
    for (int i = 0; i < 10; ++i)
        CreateUiImage(w.world, "Level" + std::to_string(i), *map.content, {300, 150});
    w.Step();
    auto levelY = [&] { return UiTestWorld::ScreenRect(*AsRect(w.world.Find("Level3")->transform())).y; };
    // Compares the draw list with the transforms: a list kept from before the drag would still
    // show the old height while levelY had already moved.
    auto drawnY = [&] {
        const UiDrawList& dl = w.ui.BuildDrawList(1920, 1080);
        return dl.commands[1 + 3].corners[0].y;  // after the view's own image
    };
    const float startY = levelY();
    EXPECT_FLOAT_EQ(drawnY(), startY);

    w.driver.TouchDown(0, {960, 300});
    // Five moves of 60 carry the content 300 units, well within the 1400 by which it is taller
    // than the view. Only the content itself moves; the levels keep their places inside it, so its
    // group has no work to do.
    for (int i = 1; i <= 5; ++i) {
        w.driver.MoveFinger(0, {960, 300.f + 60.f * float(i)});
        EXPECT_EQ(w.ui.canvasesLaidOut(), 0) << "step " << i;
        EXPECT_FLOAT_EQ(drawnY(), levelY());
    }
    w.driver.Release(0);
    EXPECT_NEAR(levelY() - startY, 300.f, 1e-2f);
    EXPECT_FLOAT_EQ(drawnY(), levelY());
}

// The group owns its children's positions, so a write from outside lasts only until the next step.
// Both ways of writing are tried, since a change through the plain Transform must be noticed as
// well as one through the RectTransform.
TEST(UiSteadyState, AHandMovedChildOfAGroupIsPutBackNextFrame) {
    ListWorld w;
    w.rows[1]->SetAnchoredPosition({500, 500});
    w.Step();
    EXPECT_FLOAT_EQ(w.Top(1), 60.f);
    w.rows[1]->transform().SetLocalPosition({-300, 0, 0});  // through the Transform, as a tween does
    w.Step();
    EXPECT_FLOAT_EQ(w.Top(1), 60.f);
    EXPECT_FLOAT_EQ(TopLeftRect(*w.rows[1]).x, 0.f);
}

// The list's own size is the same before and after the move, so joining the canvas must itself be
// enough to ask for a layout.
TEST(UiSteadyState, AGroupBuiltAwayFromACanvasIsLaidOutOnceItJoinsOne) {
    UiTestWorld w;
    GameObject& holder = w.world.CreateGameObject("Holder");
    RectTransform& list = CreateUiElement(w.world, "List", holder.transform(), {400, 600});
    auto& g = list.gameObject().AddComponent<VerticalLayoutGroup>();
    g.childForceExpandHeight = false;
    CreateUiElement(w.world, "A", list, {100, 50});
    RectTransform& b = CreateUiElement(w.world, "B", list, {100, 50});
    w.Step(2);
    EXPECT_NE(TopLeftRect(b).y, 50.f);  // no canvas: never laid out
    list.SetParent(&w.root(), false);
    w.Step();
    // A is 50 high and no spacing is set, so B belongs at 50.
    EXPECT_FLOAT_EQ(TopLeftRect(b).y, 50.f);
}

TEST(UiSteadyState, ACanvasSwitchedBackOnShowsWhatChangedWhileItWasOff) {
    ListWorld w;
    w.canvas.SetEnabled(false);
    // Set while the canvas is off, and two frames pass before it returns; the pending change must
    // survive them to give 50 + 40 = 90.
    w.group.spacing = 40;
    w.Step(2);
    w.canvas.SetEnabled(true);
    w.Step();
    EXPECT_FLOAT_EQ(w.Top(1), 90.f);
}

// The strings and sizes stay the same throughout, so widths remembered from the old measurer are
// wrong until something asks for them again: three letters take 30 at first and 60 with the wide
// one.
TEST(UiSteadyState, ANewMeasurerMeasuresEveryTextAgain) {
    UiTestWorld w;
    RectTransform& row = CreateUiElement(w.world, "Row", w.root(), {1000, 60});
    auto& g = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    g.childControlWidth = true;
    g.childForceExpandWidth = false;
    Text& first = CreateUiText(w.world, "First", row, "abc", 20.f);
    Text& second = CreateUiText(w.world, "Second", row, "d", 20.f);
    w.Step();
    EXPECT_FLOAT_EQ(TopLeftRect(*second.rectTransform()).x, 30.f);
    const FixedWidthMeasurer wide(1.f, 1.2f);
    UiSystem::SetTextMeasurer(&wide);
    w.Step();
    EXPECT_FLOAT_EQ(first.PreferredWidth(), 60.f);
    EXPECT_FLOAT_EQ(TopLeftRect(*second.rectTransform()).x, 60.f);
    // The system was given a pointer to a local that dies before the world does, so it has to be
    // cleared before the test returns. Null brings back the half-size letters.
    UiSystem::SetTextMeasurer(nullptr);
    w.Step();
    EXPECT_FLOAT_EQ(TopLeftRect(*second.rectTransform()).x, 30.f);
}

// A wrapped text's height depends on its width, so the column must set widths before it asks for
// heights, all within one step. Otherwise the row below would be a line too high for a frame.
TEST(UiSteadyState, AWrappedTextThatGrowsALineSettlesInOneFrame) {
    UiTestWorld w;  // 10 units a letter at size 20, lines 24 apart
    RectTransform& column = CreateUiElement(w.world, "Column", w.root(), {200, 600});
    auto& g = column.gameObject().AddComponent<VerticalLayoutGroup>();
    g.childControlWidth = g.childControlHeight = true;
    g.childForceExpandWidth = true;
    g.childForceExpandHeight = false;
    Text& story = CreateUiText(w.world, "Story", column, "hola", 20.f);
    RectTransform& next = CreateUiElement(w.world, "Next", column);
    // The column controls heights, so this row states its own through a LayoutElement.
    next.gameObject().AddComponent<LayoutElement>().preferredHeight = 30;
    w.Step();
    EXPECT_FLOAT_EQ(TopLeftRect(next).y, 24.f);

    story.text = "una historia que no cabe en una linea";  // 37 letters: two lines of at most 20
    w.Step();
    EXPECT_FLOAT_EQ(story.rectTransform()->rect().width, 200.f);
    // The 200-wide column holds 20 letters, so the story breaks into 19 and 17 letters, and two
    // lines of 24 put the next row at 48.
    EXPECT_FLOAT_EQ(TopLeftRect(next).y, 48.f);
    w.Step();
    EXPECT_EQ(w.ui.canvasesLaidOut(), 0);
}
