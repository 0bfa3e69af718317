/*
 * Lays out small UI trees, builds the draw list for a given screen size and inspects the resulting
 * quads. Order in the list is drawing order, so the tests find each quad by index: first by
 * canvas, then by sibling position, with effect copies just before their own graphic. Positions
 * are in pixels from a screen corner, so a centred element sits around half the screen size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiEffects.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
// Returns pointers into the list's commands, not copies, so they must not be used once that list
// has been rebuilt or destroyed.
std::vector<const UiDrawCommand*> Quads(const UiDrawList& dl) {
    std::vector<const UiDrawCommand*> out;
    for (const auto& c : dl.commands)
        if (c.kind == UiDrawCommand::Kind::Quad) out.push_back(&c);
    return out;
}
}  // namespace

TEST(UiDrawList, SiblingOrderAlphaAndCanvasOrder) {
    UiTestWorld w;
    Image& back = CreateUiImage(w.world, "Back", w.root(), {200, 200}, Color(1, 0, 0, 1));
    Image& front = CreateUiImage(w.world, "Front", w.root(), {100, 100}, Color(0, 1, 0, 0.5f));
    w.root().gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Canvas& popup = CreateUiCanvas(w.world, "Popup");
    popup.sortingOrder = 3;
    CreateUiImage(w.world, "Dim", popup.transform(), {10, 10}, Color::Black());
    Canvas& world3d = CreateUiCanvas(w.world, "Bar3D", RenderMode::WorldSpace);
    CreateUiImage(w.world, "BarFill", world3d.transform(), {1, 0.2f});
    (void)back;
    (void)front;

    const UiDrawList& dl = w.ui.BuildDrawList(2340, 1080);
    ASSERT_EQ(dl.canvases.size(), 3u);
    // World-space canvases come first, then screen canvases by rising sortingOrder, which puts the
    // popup with 3 last.
    EXPECT_TRUE(dl.canvases[0].isWorldSpace);
    EXPECT_EQ(dl.canvases[1].canvas, &w.canvas);
    EXPECT_EQ(dl.canvases[2].canvas, &popup);
    auto q = Quads(dl);
    // The first quad is the world-space bar, and the last is the popup's image.
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[1]->color, Color(1, 0, 0, 0.5f));   // Back, first
    EXPECT_EQ(q[2]->color, Color(0, 1, 0, 0.25f));  // Front over it, alpha × group
    // The screen centre is 2340 / 2 = 1170, and the image is 200 wide.
    EXPECT_NEAR(q[1]->corners[0].x, 1170 - 100, 1e-3f);
    EXPECT_NEAR(q[1]->corners[2].y, 540 + 100, 1e-3f);

    w.root().gameObject().GetComponent<CanvasGroup>()->alpha = 0.f;
    EXPECT_EQ(Quads(w.ui.BuildDrawList(2340, 1080)).size(), 2u);  // the faded canvas draws nothing
}

TEST(UiDrawList, FillsCornersMasksAndEffects) {
    UiTestWorld w;
    Image& bar = CreateUiImage(w.world, "Bar", w.root(), {200, 20});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    Image& timer = CreateUiImage(w.world, "Timer", w.root(), {100, 100});
    timer.type = ImageType::Filled;
    timer.fillMethod = FillMethod::Radial360;
    timer.fillAmount = 0.6f;
    Image& panel = CreateUiImage(w.world, "Panel", w.root(), {300, 300});
    panel.type = ImageType::Sliced;
    panel.cornerRadius = 500.f;  // clamped to half the short side
    panel.gameObject().AddComponent<RectMask2D>();
    Image& inside = CreateUiImage(w.world, "Inside", panel.transform(), {1000, 50});
    inside.gameObject().AddComponent<Outline>().effectDistance = {3, 3};

    auto q = Quads(w.ui.BuildDrawList(1920, 1080));
    ASSERT_EQ(q.size(), 3u + 5u);  // bar, timer, panel, four outline copies and the image
    // A quarter of the 200 width is 50. The texture range is cut to 0.25 as well, so the picture
    // is cropped and not squeezed.
    EXPECT_NEAR(q[0]->corners[3].x - q[0]->corners[0].x, 50, 1e-3f);
    EXPECT_NEAR(q[0]->uv.z, 0.25f, 1e-6f);
    EXPECT_TRUE(q[1]->isRadialFill);
    EXPECT_FLOAT_EQ(q[1]->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(q[2]->cornerRadius, 150.f);
    // The mask clips the panel's children but not the panel's own image.
    EXPECT_FALSE(q[2]->hasClip);
    for (size_t i = 3; i < q.size(); ++i) {
        ASSERT_TRUE(q[i]->hasClip);
        EXPECT_EQ(q[i]->clip, Vec4(960 - 150, 540 - 150, 960 + 150, 540 + 150));
    }
    EXPECT_EQ(q[3]->color, Color(0, 0, 0, 0.5f));
    // The first outline copy is moved 3 to the right of the image's left edge at 960 - 500.
    EXPECT_NEAR(q[3]->corners[0].x, 960 - 500 + 3, 1e-3f);
    EXPECT_EQ(q[7]->color, Color::White());

    bar.fillAmount = 0.f;
    // An empty fill produces no quad, so one fewer than the eight above.
    EXPECT_EQ(Quads(w.ui.BuildDrawList(1920, 1080)).size(), 7u);
}

TEST(UiDrawList, ZeroDepthScaleDrawsFiniteQuads) {
    UiTestWorld w;
    Image& fill = CreateUiImage(w.world, "ForceFill", w.root(), {300, 30});
    // A zero z scale makes the matrix impossible to invert, and dividing by its determinant would
    // give infinities or NaN. The visible width is still 300 × 0.4 = 120.
    fill.transform().SetLocalScale({0.4f, 1, 0});
    auto q = Quads(w.ui.BuildDrawList(1920, 1080));
    ASSERT_EQ(q.size(), 1u);
    for (const Vec3& c : q[0]->corners)
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
    EXPECT_NEAR(q[0]->corners[3].x - q[0]->corners[0].x, 120, 1e-3f);
}
