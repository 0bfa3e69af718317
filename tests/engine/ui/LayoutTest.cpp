/*
 * Checks how the layout groups place and size children in a row, a column and a grid, and how a
 * row fits a text. The tests set up a group, force a rebuild and compare child rectangles, mostly
 * measured from the parent's top-left corner so that the numbers read like the padding and spacing
 * that produce them. One case leaves the rebuild to the next frame instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
/// Rect of a child in its parent's space, measured from the parent's top-left corner (y down).
UiRect FromTopLeft(const RectTransform& child) {
    // The child must have a RectTransform as its parent, because the result is dereferenced
    // unchecked.
    const RectTransform& parent = *AsRect(*child.parent());
    UiRect p = parent.rect();
    Vec2 lo(child.localPosition());
    UiRect r = child.rect();
    // rect() is relative to an element's own pivot, so the child's local position is added to
    // bring its edge into the parent's space. Scale and rotation are not considered.
    float x = lo.x + r.x - p.x;
    // Top edge of the parent minus top edge of the child turns y up into y down. With a parent
    // from -100 to 100 and a 50 high child centred at 55, that is 100 - 80 = 20.
    float top = (p.y + p.height) - (lo.y + r.y + r.height);
    return {x, top, r.width, r.height};
}

// A 600x200 box with n children of 100x50 and no layout group yet; the tests add the one they
// need. The world owns the elements, kids only points at them.
struct Row : UiTestWorld {
    RectTransform& box = CreateUiElement(world, "Row", root(), {600, 200});
    std::vector<RectTransform*> kids;
    explicit Row(int n) {
        for (int i = 0; i < n; ++i)
            kids.push_back(&CreateUiElement(world, "K" + std::to_string(i), box, {100, 50}));
    }
};
}  // namespace

TEST(Layouts, HorizontalRowWithPaddingSpacingAndAlignment) {
    struct Case {
        TextAnchor align;
        // Expected left edge of the first child and top edge of all three. In a 200 high row a 50
        // high child sits at 20 on top, (200 - 50) / 2 = 75 in the middle and 200 - 20 - 50 = 130
        // at the bottom.
        float firstX, top;
    };
    // Three 100-wide children, spacing 10, padding 20 each side: 320 wide, 240 free in a 600 row.
    const Case cases[] = {{TextAnchor::UpperLeft, 20, 20},
                          {TextAnchor::MiddleCenter, 20 + 120, 75},
                          {TextAnchor::LowerRight, 20 + 240, 130}};
    for (const Case& c : cases) {
        Row w(3);
        auto& g = w.box.gameObject().AddComponent<HorizontalLayoutGroup>();
        g.padding = {20, 20, 20, 20};
        g.spacing = 10;
        g.childAlignment = c.align;
        // Without expansion the 240 spare units stay free, so the alignment alone decides where
        // they go.
        g.childForceExpandWidth = g.childForceExpandHeight = false;
        LayoutRebuilder::ForceRebuildLayoutImmediate(w.box);
        for (int i = 0; i < 3; ++i) {
            UiRect r = FromTopLeft(*w.kids[size_t(i)]);
            EXPECT_NEAR(r.x, c.firstX + float(i) * 110, 1e-3f) << int(c.align);
            EXPECT_NEAR(r.y, c.top, 1e-3f);
            EXPECT_NEAR(r.width, 100, 1e-3f);
        }
        // Padding 20 + 20 plus the 320 of content; the alignment and the actual width of 600 play
        // no part.
        EXPECT_NEAR(g.PreferredSize().x, 40 + 320, 1e-3f);
    }
}

TEST(Layouts, VerticalControlsSizesAndSkipsInactiveOrIgnored) {
    Row w(4);
    auto& g = w.box.gameObject().AddComponent<VerticalLayoutGroup>();
    // The group now sets the sizes, so the 100x50 the children were created with no longer counts.
    g.childControlWidth = g.childControlHeight = true;
    g.childForceExpandWidth = true;
    g.childForceExpandHeight = true;
    g.spacing = 0;
    // K1 is inactive and K2 opts out, so only K0 and K3 share the column.
    w.kids[1]->gameObject().SetActive(false);
    w.kids[2]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    w.kids[3]->gameObject().AddComponent<LayoutElement>().preferredHeight = 40;
    LayoutRebuilder::ForceRebuildLayoutImmediate(w.box);
    UiRect a = FromTopLeft(*w.kids[0]), d = FromTopLeft(*w.kids[3]);
    EXPECT_NEAR(a.width, 600, 1e-3f);
    // 200 high: k0 prefers 0, k3 40; the 160 left over is shared equally.
    EXPECT_NEAR(a.height, 80, 1e-3f);
    EXPECT_NEAR(d.height, 120, 1e-3f);
    // K3 starts right where K0 ends: the two skipped children leave no gap.
    EXPECT_NEAR(d.y, 80, 1e-3f);
}

TEST(Layouts, GridFillsRowsAndFitsItsContent) {
    UiTestWorld w;
    RectTransform& grid = CreateUiElement(w.world, "Grid", w.root(), {400, 10});
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 80};
    g.spacing = {10, 20};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    auto& fit = grid.gameObject().AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&CreateUiElement(w.world, "C" + std::to_string(i), grid, {5, 5}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Seven cells in three columns need three rows, so the fitter grows the height from 10 to 3 *
    // 80 + 2 * 20 = 280.
    EXPECT_NEAR(grid.rect().height, 3 * 80 + 2 * 20, 1e-3f);
    // Cells fill row by row. Index 4 is row 1, column 1: x 100 + 10, y 80 + 20. Index 6 opens row
    // 2 at x 0, y 200.
    UiRect c4 = FromTopLeft(*cells[4]), c6 = FromTopLeft(*cells[6]);
    EXPECT_NEAR(c4.x, 110, 1e-3f);
    EXPECT_NEAR(c4.y, 100, 1e-3f);
    EXPECT_NEAR(c6.x, 0, 1e-3f);
    EXPECT_NEAR(c6.y, 200, 1e-3f);
    EXPECT_EQ(cells[0]->rect().size(), Vec2(100, 80));

    // Children added later are laid out by the next frame's pass.
    RectTransform& extra = CreateUiElement(w.world, "C7", grid, {5, 5});
    // No forced rebuild here. C7 has index 7, so it lands beside C6 in row 2, column 1.
    w.Step();
    EXPECT_NEAR(FromTopLeft(extra).x, 110, 1e-3f);
    EXPECT_NEAR(FromTopLeft(extra).y, 200, 1e-3f);
}

TEST(Layouts, TextInARowGetsItsPreferredWidth) {
    UiTestWorld w;
    RectTransform& row = CreateUiElement(w.world, "Row", w.root(), {1000, 100});
    auto& g = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The group has to control the width to apply the text's preferred one; with expansion off,
    // the rest of the 1000 stays unused.
    g.childControlWidth = true;
    g.childForceExpandWidth = false;
    Text& t = CreateUiText(w.world, "Coins", row, "+50 monedas", 20.f);  // 11 code points × 10
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(AsRect(t.transform())->rect().width, 110, 1e-3f);
}
