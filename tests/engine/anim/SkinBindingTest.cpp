/*
 * Binds a list of mesh bone names to a skeleton or to a transform hierarchy and checks the skin
 * matrices that come out. Each test first calls Bind, then looks at which bone every name landed
 * on, then passes bone poses and inverse binds to ComputeSkinMatrices. A name that isn't found
 * makes Bind return false, yet the binding stays usable because that slot falls back to the root.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestUtil.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;
using namespace animtest;

namespace {
// glm stores matrices by column, so column 3 holds the offset. Its w must be 1, or the product of
// two such matrices would lose the offset.
glm::mat4 Translation(const Vec3& v) {
    glm::mat4 m(1.f);
    m[3] = glm::vec4(v, 1.f);
    return m;
}
class SkinBindingTest : public ::testing::Test {
protected:
    // The quiet flag is static state of Log, so TearDown has to switch it back or it would carry
    // over into later tests of the same process.
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(SkinBindingTest, MapsSkeletonBonesByNameAndSendsAMissingOneToTheRoot) {
    Skeleton s;
    s.AddBone("Root", -1, {Vec3(0, 1, 0)});
    s.AddBone("Head", 0, {Vec3(0, 1, 0)});
    s.AddBone("Hand", 0, {Vec3(1, 0, 0)});
    // The capture has to exist before Bind runs, since Bind logs the error that is counted below.
    LogCapture log;
    SkinBinding b;
    EXPECT_FALSE(b.Bind({"Hand", "Hat", "Head"}, s, "Shirt"));
    // The result follows the order of the mesh's names, not the skeleton's: Hand is bone 2, Hat is
    // missing and gets root 0, Head is bone 1.
    EXPECT_EQ(b.boneIndices(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(b.missingBones(), std::vector<std::string>{"Hat"});
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("Hat"));

    // with the skeleton's own inverse binds the bind pose skins to identity; the missing bone
    // takes the root's matrix with the mesh's inverse bind
    std::vector<glm::mat4> model;
    s.ComputeModelMatrices(s.BindPose(), model);
    const std::vector<glm::mat4> inverseBind = {s.bone(2).inverseBind, Translation(Vec3(0, -5, 0)),
                                                s.bone(1).inverseBind};
    std::vector<glm::mat4> skin;
    b.ComputeSkinMatrices(model, inverseBind, skin);
    ASSERT_EQ(skin.size(), 3u);
    EXPECT_TRUE(NearMatrix(skin[0], glm::mat4(1.f)));
    EXPECT_TRUE(NearMatrix(skin[2], glm::mat4(1.f)));
    // The root sits at y = 1 and the inverse bind moves by -5, so the product is a move by 1 - 5 =
    // -4.
    EXPECT_TRUE(NearMatrix(skin[1], Translation(Vec3(0, -4, 0))));
}

TEST_F(SkinBindingTest, MapsTransformsByNameAndSurvivesADestroyedBone) {
    World world;
    auto& figure = world.CreateGameObject("Figure");
    auto& hips = world.CreateGameObject("Hips", &figure.transform());
    auto& hand = world.CreateGameObject("Hand", &hips.transform());
    // Relative to the figure, the hips rest at (0, 1, 0) and the hand at (1, 1, 0). The inverse
    // binds below are the negatives of these.
    hips.transform().SetLocalPosition(Vec3(0, 1, 0));
    hand.transform().SetLocalPosition(Vec3(1, 0, 0));
    figure.transform().SetPosition(Vec3(10, 0, 0));

    LogCapture log;
    SkinBinding b;
    EXPECT_FALSE(b.Bind({"Hips", "", "Hand", "Tail"}, figure.transform(), "Boots"));
    EXPECT_EQ(log.ErrorCount(), 1);  // one line for both missing bones
    ASSERT_EQ(b.boneTransforms().size(), 4u);
    EXPECT_EQ(b.boneTransforms()[0].get(), &hips.transform());
    // The empty name counts as missing just as "Tail" does, and both slots get the figure itself.
    EXPECT_EQ(b.boneTransforms()[1].get(), &figure.transform());
    EXPECT_EQ(b.boneTransforms()[3].get(), &figure.transform());

    // mesh space = the figure's space; inverse binds for the bones at rest
    const glm::mat4 meshWorldToLocal = figure.transform().worldToLocalMatrix();
    const std::vector<glm::mat4> inverseBind = {Translation(Vec3(0, -1, 0)), glm::mat4(1.f),
                                                Translation(Vec3(-1, -1, 0))};
    std::vector<glm::mat4> skin;
    b.ComputeSkinMatrices(meshWorldToLocal, inverseBind, skin);
    for (const glm::mat4& m : skin) EXPECT_TRUE(NearMatrix(m, glm::mat4(1.f)));

    // The binding still holds a slot for the hand when the object goes. The figure takes that slot
    // over, and in mesh space the figure is the identity, so the hand's inverse bind (-1, -1, 0)
    // is left as the whole skin matrix.
    world.Destroy(hand);
    world.Step(0.02);
    b.ComputeSkinMatrices(meshWorldToLocal, inverseBind, skin);
    EXPECT_TRUE(NearMatrix(skin[2], Translation(Vec3(-1, -1, 0))));  // follows the root now
}

}  // namespace
