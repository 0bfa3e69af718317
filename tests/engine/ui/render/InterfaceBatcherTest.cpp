// Renderer batches kept from frame to frame: a canvas that draws the same is copied, and the copy is
// what converting it again would give.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiTestWorld.h"
#include "engine/ui/render/UiRenderer.h"

using namespace engine;
using engine::test::UiTestWorld;

namespace {
/// The interface canvases of a frame, vertex by vertex.
void ExpectSameCanvases(const DrawList& a, const DrawList& b, const char* when) {
    // A failed ASSERT leaves only this helper, and the calling test carries on. The size checks
    // come first because the loops index both lists by the first one's size.
    ASSERT_EQ(a.canvases().size(), b.canvases().size()) << when;
    for (size_t i = 0; i < a.canvases().size(); ++i) {
        const UiBatch& x = a.canvases()[i]->batch;
        const UiBatch& y = b.canvases()[i]->batch;
        ASSERT_EQ(x.vertices().size(), y.vertices().size()) << when << ", canvas " << i;
        for (size_t v = 0; v < x.vertices().size(); ++v) {
            EXPECT_EQ(x.vertices()[v].position, y.vertices()[v].position) << when;
            EXPECT_EQ(x.vertices()[v].uv, y.vertices()[v].uv) << when;
            EXPECT_EQ(x.vertices()[v].color, y.vertices()[v].color) << when;
        }
        EXPECT_EQ(x.indices(), y.indices()) << when;
        ASSERT_EQ(x.commands().size(), y.commands().size()) << when;
        for (size_t c = 0; c < x.commands().size(); ++c)
            EXPECT_EQ(x.commands()[c].texture, y.commands()[c].texture);
    }
}

// The text measurer is a global pointer to this object's own fonts, so the destructor takes it
// back before that member dies. The batcher lives as long as the world and carries its kept
// batches from one Draw to the next, which is what the tests count.
struct BatchedWorld : UiTestWorld {
    FontMeasurer fonts;
    InterfaceBatcher batcher;
    DrawList frame, fresh;
    BatchedWorld() { UiSystem::SetTextMeasurer(&fonts); }
    ~BatchedWorld() { UiSystem::SetTextMeasurer(nullptr); }
    /// One frame drawn through the batcher, and the same list converted from scratch to compare.
    void Draw(Vec2 screen = {1920, 1080}) {
        Step();
        const UiDrawList& ui = this->ui.BuildDrawList(int(screen.x), int(screen.y));
        // Both output lists are emptied every frame but the batcher is not. The two conversions
        // read the same draw list and fonts, so a difference between them comes from the batcher's
        // reuse.
        frame.Clear();
        batcher.Append(ui, fonts, frame);
        fresh.Clear();
        AppendInterface(ui, fonts, fresh);
    }
};
}  // namespace

TEST(InterfaceBatcher, CopiesWhatDidNotChangeAndConvertsWhatDid) {
    Log::SetQuiet(true);
    BatchedWorld w;
    Log::SetQuiet(false);
    Image& panel = CreateUiImage(w.world, "Panel", w.root(), {600, 300}, Color::Rgba8(30, 90, 200));
    CreateUiText(w.world, "Score", panel.transform(), "¡GOL! 2 - 1", 60.f, {500, 80});
    Canvas& popup = CreateUiCanvas(w.world, "Popup");
    popup.sortingOrder = 2;
    CreateUiButton(w.world, "Ok", popup.transform(), "SEGUIR");

    w.Draw();
    // Nothing has been kept before the first frame, so both canvases are converted.
    EXPECT_EQ(w.batcher.reusedCount(), 0);
    ExpectSameCanvases(w.frame, w.fresh, "first frame");
    // Two empty results would also compare equal, so this makes sure that something was really
    // drawn.
    EXPECT_GT(w.frame.canvases()[0]->batch.QuadCount(), 5u);

    w.Draw();
    EXPECT_EQ(w.batcher.reusedCount(), 2);
    ExpectSameCanvases(w.frame, w.fresh, "quiet frame");

    panel.color = Color::Rgba8(200, 30, 30);
    w.Draw();
    EXPECT_EQ(w.batcher.reusedCount(), 1);  // the popup only
    ExpectSameCanvases(w.frame, w.fresh, "panel recoloured");

    // Only one character differs and the length stays the same, so a batcher that compared sizes
    // alone would wrongly copy the old score.
    w.world.Find("Score")->GetComponent<Text>()->text = "¡GOL! 3 - 1";
    w.Draw();
    EXPECT_EQ(w.batcher.reusedCount(), 1);
    ExpectSameCanvases(w.frame, w.fresh, "score changed");

    w.Draw({2340, 1080});  // a new screen redraws everything
    EXPECT_EQ(w.batcher.reusedCount(), 0);
    ExpectSameCanvases(w.frame, w.fresh, "new screen");

    popup.gameObject().SetActive(false);
    // The screen size stays that of the previous draw, so the remaining canvas is unchanged and is
    // copied although the other one has gone.
    w.Draw({2340, 1080});
    EXPECT_EQ(w.batcher.reusedCount(), 1);
    ExpectSameCanvases(w.frame, w.fresh, "popup closed");
}
