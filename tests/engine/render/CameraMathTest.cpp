/*
 * Checks the camera maths, the draw list and the interface batch by comparing numbers, not
 * pictures. The camera test projects points whose place on the screen is known for any pose, and
 * sends one there and back. The draw list test fills the same frame twice, then hands it to a
 * NullRenderer and reads the counts. The batch test looks at how rectangles group into commands.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraMath.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
constexpr Vec2 kScreen{1280, 720};

camera::CameraMatrices ViewProj(const Vec3& pos, const Quat& rot, const CameraProjection& p) {
    return camera::Matrices(pos, rot, p, kScreen.x / kScreen.y);
}
}  // namespace

TEST(CameraMath, LeftHandedYUpZForwardLandsOnScreenAsExpected) {
    struct Case {
        const char* name;
        Vec3 position;
        Quat rotation;
    };
    const Case cases[] = {
        {"at origin", {0, 0, 0}, math::Identity()},
        {"moved and turned (yaw 90)", {5, 1, -3}, math::Euler(0, 90, 0)},
        {"looking down", {0, 10, 0}, math::Euler(60, 0, 0)},
    };
    for (bool isOrtho : {false, true}) {
        CameraProjection p;
        p.isOrthographic = isOrtho;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (isOrtho ? " ortho" : " perspective"));
            const camera::CameraMatrices vp = ViewProj(c.position, c.rotation, p);
            const Vec3 fwd = c.rotation * math::kForward, right = c.rotation * math::kRight,
                       up = c.rotation * math::kUp;
            // A point straight ahead must land at 1280 / 2 = 640 and 720 / 2 = 360 for each pose
            // and both projections; z comes back as the distance, 10.
            const Vec3 ahead = c.position + fwd * 10.f;
            const Vec3 centre = camera::WorldToScreen(vp, ahead, kScreen);
            EXPECT_NEAR(centre.x, 640.f, 0.01f);
            EXPECT_NEAR(centre.y, 360.f, 0.01f);
            EXPECT_NEAR(centre.z, 10.f, 1e-3f) << "depth along the view axis";
            EXPECT_GT(camera::WorldToScreen(vp, ahead + right, kScreen).x, 640.f)
                << "camera right shows on the right";
            EXPECT_LT(camera::WorldToScreen(vp, ahead + up, kScreen).y, 360.f)
                << "camera up shows higher (y down)";
            EXPECT_TRUE(camera::SphereInFrustum(vp.viewProjection, ahead, 0.1f));
            EXPECT_FALSE(camera::SphereInFrustum(vp.viewProjection, c.position - fwd * 10.f, 0.5f));
            // There and back must agree: the 7 is a depth, which WorldToScreen returns as z.
            const Vec3 back = camera::ScreenToWorld(vp, {300, 200}, 7.f, kScreen);
            const Vec3 again = camera::WorldToScreen(vp, back, kScreen);
            EXPECT_NEAR(again.x, 300.f, 0.05f);
            EXPECT_NEAR(again.y, 200.f, 0.05f);
            EXPECT_NEAR(again.z, 7.f, 1e-3f);
        }
    }
    // World +x appears on the right for an unrotated camera; a wider field of view shrinks it towards the
    // centre.
    CameraProjection narrow, wide;
    // At equal depth the offset from the centre goes with 1 / tan(angle / 2): tan 25° is about
    // 0.47 and tan 55° about 1.43, so the narrow view puts the point about three times as far out.
    narrow.fieldOfView = 50.f;
    wide.fieldOfView = 110.f;
    const float xNarrow =
        camera::WorldToScreen(ViewProj({0, 0, -10}, math::Identity(), narrow), {1, 0, 0}, kScreen).x;
    const float xWide =
        camera::WorldToScreen(ViewProj({0, 0, -10}, math::Identity(), wide), {1, 0, 0}, kScreen).x;
    EXPECT_GT(xNarrow, xWide);
    EXPECT_GT(xWide, 640.f);
}

TEST(DrawList, ReusesItsStorageAndOrdersCanvases) {
    DrawList frame;
    const auto box = shapes::Box();
    Material m("M");
    const glm::mat4 bones[3] = {glm::mat4(1.f), glm::mat4(2.f), glm::mat4(3.f)};
    // The counts checked below are those of one round; if Clear did not empty items, bones and
    // canvases, the second round would double them.
    for (int round = 0; round < 2; ++round) {
        frame.Clear();
        frame.AddCamera({});
        frame.Submit(box.get(), &m, glm::mat4(1.f), 3);
        frame.Submit(box.get(), &m, glm::mat4(1.f), 4, bones);
        // No mesh, so no item: three submits leave two.
        frame.Submit(nullptr, &m, glm::mat4(1.f), 0);
        frame.AddScreenCanvas({100, 100}, 5).DrawRect({0, 0, 10, 10}, Vec4(1));
        frame.AddScreenCanvas({100, 100}, -2);
        frame.AddScreenCanvas({100, 100}, 5);
        frame.AddWorldCanvas({10, 10}, glm::mat4(1.f), 7);
    }
    ASSERT_EQ(frame.items().size(), 2u);
    EXPECT_EQ(frame.items()[1].firstBone, 0u);
    EXPECT_EQ(frame.items()[1].boneCount, 3u);
    EXPECT_EQ(frame.bones().size(), 3u);
    ASSERT_EQ(frame.canvases().size(), 4u);
    EXPECT_EQ(frame.canvases()[0]->sortOrder, -2);
    EXPECT_EQ(frame.canvases()[1]->batch.QuadCount(), 1u) << "equal orders keep their arrival order";

    NullRenderer null({640, 360});
    CameraDesc onlyLayer3;
    // Bit 3 lets in layer 3 only, so this camera sees one of the two items.
    onlyLayer3.cullingMask = 1u << 3;
    frame.AddCamera(onlyLayer3);
    null.Render(frame);
    EXPECT_EQ(null.stats().cameras, 2);
    // The two cameras draw 2 + 1 items; the one canvas holding a rectangle adds 1.
    EXPECT_EQ(null.stats().drawCalls, 3 + 1);
    EXPECT_TRUE(null.IsHeadless());
    EXPECT_FALSE(null.SaveScreenshot("/tmp/never.png"));
}

TEST(UiBatch, MergesQuadsAndSplitsOnTextureAndClip) {
    UiBatch b;
    b.Reset({1920, 1080}, 0.5f);
    auto tex = Texture::Solid("Dot", {255, 0, 0, 255});
    b.DrawRect({0, 0, 10, 10}, Vec4(1));
    b.DrawRect({10, 0, 10, 10}, Vec4(1));
    b.DrawRect({20, 0, 10, 10}, Vec4(1), tex.get());
    b.PushClip({0, 0, 100, 100});
    // Clips nest by intersection: x and y from 50 to 100 remain, giving {50, 50, 50, 50}.
    b.PushClip({50, 50, 100, 100});
    // Same texture as the quad before, but the clip forces a new command.
    b.DrawRect({60, 60, 10, 10}, Vec4(1), tex.get());
    b.PopClip();
    b.PopClip();
    b.DrawRect({0, 0, 1, 1}, Vec4(0));  // fully transparent: skipped
    ASSERT_EQ(b.commands().size(), 3u);
    // Two plain rectangles share a command: 2 quads of 6 indices.
    EXPECT_EQ(b.commands()[0].indexCount, 12u);
    EXPECT_TRUE(b.commands()[2].isClipped);
    EXPECT_EQ(b.commands()[2].clip, (BatchRect{50, 50, 50, 50}));
    EXPECT_EQ(b.QuadCount(), 4u);
    // A render texture's rows run bottom-up, so its image is flipped when drawn.
    RenderTexture rt("Figure", 64, 64);
    b.DrawRect({0, 0, 10, 10}, Vec4(1), rt.texture().get());
    // A quad has four vertices, so this is the first one of the last quad.
    EXPECT_FLOAT_EQ(b.vertices()[b.vertices().size() - 4].uv.y, 1.f);
}
