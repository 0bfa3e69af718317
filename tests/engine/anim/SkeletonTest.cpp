/*
 * Checks the data beneath the animation components: skeletons, clips and the blending of bone
 * poses. No component takes part; poses are sampled directly from clips at chosen times and
 * compared with values worked out by hand. Most tests share a three-bone leg whose turned thigh
 * and scaled shin keep its matrices from being trivial.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestUtil.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;
using namespace animtest;

namespace {

// Parents are given by index, so each bone has to be added after its parent; -1 marks a root.
Skeleton MakeLeg() {
    Skeleton s;
    s.AddBone("Hips", -1, {Vec3(0, 1, 0), math::Identity(), Vec3(1)});
    s.AddBone("Thigh", 0, {Vec3(0.2f, 0, 0), math::Euler(0, 90, 0), Vec3(1)});
    s.AddBone("Shin", 1, {Vec3(0, -0.5f, 0), math::Identity(), Vec3(2)});
    return s;
}

}  // namespace

TEST(SkeletonTest, BonesKeepParentsFirstAndInverseBindUndoesTheBindPose) {
    Log::SetQuiet(true);
    Skeleton s = MakeLeg();
    {
        LogCapture log;
        // A refused bone returns -1 and logs an error without being added, so the count below is
        // still 3.
        EXPECT_EQ(s.AddBone("Hips", -1), -1);  // duplicate
        EXPECT_EQ(s.AddBone("Toe", 7), -1);    // parent not yet defined
        EXPECT_EQ(log.ErrorCount(), 2);
    }
    Log::SetQuiet(false);
    ASSERT_EQ(s.BoneCount(), 3);
    EXPECT_EQ(s.FindBone("Shin"), 2);
    // Bone names are case sensitive.
    EXPECT_EQ(s.FindBone("shin"), -1);
    EXPECT_EQ(s.bone(2).parent, 1);

    std::vector<glm::mat4> model;
    // Each bone's model matrix times its inverse bind matrix must give the identity, or a mesh in
    // its bind pose would come out deformed.
    s.ComputeModelMatrices(s.BindPose(), model);
    for (int i = 0; i < s.BoneCount(); ++i)
        EXPECT_TRUE(NearMatrix(model[size_t(i)] * s.bone(i).inverseBind, glm::mat4(1.f)));
    // the shin hangs below the thigh, which is turned 90 degrees about y
    EXPECT_NEAR(model[2][3].x, 0.2f, 1e-5f);
    // The shin's offset lies along the axis the thigh turns about, so the turn does not move it:
    // the height is 1 - 0.5 = 0.5, and x is the thigh's own 0.2.
    EXPECT_NEAR(model[2][3].y, 0.5f, 1e-5f);
}

TEST(SkeletonTest, FromHierarchyTakesTheBonesBelowTheRoot) {
    World world;
    auto& root = world.CreateGameObject("Model");
    auto& hips = world.CreateGameObject("Hips", &root.transform());
    hips.transform().SetLocalPosition(Vec3(0, 1, 0));
    world.CreateGameObject("Spine", &hips.transform());
    world.CreateGameObject("Leg", &hips.transform());
    // The root only marks where to start and is not a bone. Hips come first, and the local
    // positions at this moment become the bind pose.
    auto s = Skeleton::FromHierarchy(root.transform());
    ASSERT_EQ(s->BoneCount(), 3);
    EXPECT_EQ(s->bone(0).name, "Hips");
    EXPECT_EQ(s->bone(2).parent, 0);
    EXPECT_EQ(s->bone(0).bindPose.position, Vec3(0, 1, 0));
    EXPECT_EQ(s->FindBone("Model"), -1);
}

TEST(AnimationClipTest, SamplesTracksBetweenKeysAndClampsOutside) {
    const Skeleton s = MakeLeg();
    // A length of 0 grows with the keys, and the last one at 1 s makes the clip one second long.
    AnimationClip clip("Swing", 0.f, false);
    clip.AddPositionKey("Hips", 1.f, Vec3(0, 2, 0));
    clip.AddPositionKey("Hips", 0.f, Vec3(0, 1, 0));  // out of order on purpose
    clip.AddRotationKey("Thigh", 0.f, math::Identity());
    clip.AddRotationKey("Thigh", 1.f, math::Euler(90, 0, 0));
    clip.AddScaleKey("Tail", 0.5f, Vec3(3));  // a bone this skeleton lacks
    EXPECT_FLOAT_EQ(clip.length, 1.f);
    // One entry per track in the order the tracks were first added, holding the bone's index or -1
    // when the skeleton has no such bone.
    EXPECT_EQ(clip.Bind(s), (std::vector<int>{0, 1, -1}));

    Pose pose = s.BindPose();
    // A quarter of the way from 1 to 2 is 1.25, and a quarter of 90 degrees is 22.5.
    clip.Sample(s, 0.25f, pose);
    EXPECT_NEAR(pose[0].position.y, 1.25f, 1e-5f);
    EXPECT_NEAR(math::Angle(pose[1].rotation, math::Euler(22.5f, 0, 0)), 0.f, 0.05f);
    EXPECT_EQ(pose[2].scale, Vec3(2));  // no track: the base pose stays

    // Sample does not wrap: times beyond the keys give the last or the first one.
    clip.Sample(s, 5.f, pose);
    EXPECT_NEAR(pose[0].position.y, 2.f, 1e-5f);
    clip.Sample(s, -1.f, pose);
    EXPECT_NEAR(pose[0].position.y, 1.f, 1e-5f);
}

TEST(AnimationClipTest, ProceduralClipsWriteTheirPoseFromTime) {
    const Skeleton s = MakeLeg();
    AnimationClip bob("Bob", 2.f, true);
    // The function receives the time in seconds after clamping, so 1 gives 1.1, while 9 is cut to
    // the length of 2 and gives 1.2.
    bob.procedural = [](float t, const Skeleton& sk, Pose& out) {
        out[size_t(sk.FindBone("Hips"))].position.y = 1.f + 0.1f * t;
    };
    Pose pose = s.BindPose();
    bob.Sample(s, 1.f, pose);
    EXPECT_FLOAT_EQ(pose[0].position.y, 1.1f);
    bob.Sample(s, 9.f, pose);  // clamped to the length
    EXPECT_FLOAT_EQ(pose[0].position.y, 1.2f);
}

TEST(BonePoseTest, BlendInterpolatesEachPart) {
    const BonePose a{Vec3(0), math::Identity(), Vec3(1)};
    const BonePose b{Vec3(2, 0, 0), math::Euler(0, 90, 0), Vec3(3)};
    const BonePose m = Blend(a, b, 0.5f);
    EXPECT_EQ(m.position, Vec3(1, 0, 0));
    EXPECT_EQ(m.scale, Vec3(2));
    EXPECT_NEAR(math::Angle(m.rotation, math::Euler(0, 45, 0)), 0.f, 0.05f);
    // The weight is clamped to 0..1. Without that, -1 would give x = -2 and 2 would give x = 4.
    EXPECT_EQ(Blend(a, b, -1.f).position, a.position);
    EXPECT_EQ(Blend(a, b, 2.f).position, b.position);
}
