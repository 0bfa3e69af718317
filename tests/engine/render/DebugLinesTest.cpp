// Lines in the world drawn over the frame from the main camera, and the frame figures the renderers
// and the world's step add up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameStats.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/DebugLines.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderScene.h"

using namespace engine;

namespace {

class DebugLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -10});  // looking along +z
        cam.AddComponent<Camera>();
    }
    /// The quads of the lines' canvas in this frame's draw list.
    std::size_t DrawnQuads() {
        RenderScene::For(world).Collect({1280, 720});
        std::size_t quads = 0;
        for (const CanvasDraw* c : RenderScene::For(world).frame().canvases()) quads += c->batch.QuadCount();
        return quads;
    }
    World world;
};

TEST_F(DebugLinesTest, LinesAreDrawnOnceAndThoseBehindTheCameraNever) {
    DebugLines lines(world);
    struct Case {
        const char* what;
        Vec3 a, b;
        std::size_t drawn;
    };
    for (const Case& c :
         {Case{"in front", {-1, 0, 0}, {1, 0, 0}, 1u}, Case{"behind", {-1, 0, -20}, {1, 0, -20}, 0u},
          Case{"through the near plane", {0, 0, -30}, {0, 0, 10}, 1u}}) {
        lines.Line(c.a, c.b, Vec4(1.f));
        EXPECT_EQ(DrawnQuads(), c.drawn) << c.what;
        EXPECT_EQ(lines.DrawnCount(), c.drawn) << c.what;
        EXPECT_EQ(lines.Count(), 0u) << c.what << ": forgotten after the draw";
    }
    // A line that crosses the near plane is cut there: its near end runs off the right edge instead
    // of flipping over to the left, as an unclipped point behind the camera would.
    lines.Line({0.5f, 0, -30}, {0.5f, 0, 10}, Vec4(1.f));
    RenderScene::For(world).Collect({1280, 720});
    const auto canvases = RenderScene::For(world).frame().canvases();
    ASSERT_EQ(canvases.size(), 1u);
    for (const UiVertex& v : canvases[0]->batch.vertices()) {
        EXPECT_GE(v.position.x, 639.f);
        EXPECT_TRUE(std::isfinite(v.position.x));
        EXPECT_NEAR(v.position.y, 360.f, 2.f);
    }
}

TEST_F(DebugLinesTest, ABoxHasTwelveEdgesAndACircleItsSegments) {
    DebugLines lines(world);
    lines.Box(glm::mat4(1.f), Vec3(0.f), Vec3(2.f), Vec4(1.f));
    EXPECT_EQ(lines.Count(), 12u);
    lines.Circle(Vec3(0.f), Vec3(1, 0, 0), Vec3(0, 1, 0), 1.f, Vec4(1.f), 16);
    EXPECT_EQ(lines.Count(), 28u);
    EXPECT_EQ(DrawnQuads(), 28u);
}

TEST_F(DebugLinesTest, NoLinesLeaveTheFrameWithoutTheirCanvas) {
    {
        DebugLines lines(world);
        EXPECT_EQ(DrawnQuads(), 0u);
        EXPECT_TRUE(RenderScene::For(world).frame().canvases().empty());
    }
    // Gone with its owner: nothing draws through a dangling overlay.
    EXPECT_EQ(DrawnQuads(), 0u);
}

TEST(FrameStatsTest, AFrameIsPublishedWhenTheNextBeginsWithTheTrianglesItDrew) {
    World world;
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.AddComponent<Camera>();
    auto box = shapes::Box();
    for (int i = 0; i < 3; ++i) {
        GameObject& o = world.CreateGameObject("Box");
        o.transform().SetPosition({0, 0, 5});
        o.AddComponent<MeshRenderer>().mesh = box;
    }
    NullRenderer renderer;
    world.Step(1.0 / 60.0);
    RenderScene::For(world).Render(renderer);
    EXPECT_EQ(FrameStats::Current().triangles, 3 * static_cast<std::int64_t>(box->TriangleCount()));
    world.Step(1.0 / 60.0);
    const FrameStats& last = FrameStats::Last();
    EXPECT_EQ(last.triangles, 3 * static_cast<std::int64_t>(box->TriangleCount()));
    EXPECT_EQ(last.drawCalls, 3);
    EXPECT_GT(last.frameMs, 0.0);
    EXPECT_EQ(FrameStats::Current().triangles, 0) << "the next frame starts from zero";
}

}  // namespace
