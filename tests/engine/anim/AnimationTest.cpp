/*
 * Plays short clips through the Animation component and reads the result off a single bone, the
 * arm. The fixture builds a figure with an arm below it, and the tests start clips, step the world
 * in fixed frames and compare the arm's height with the height expected at that moment. Together
 * they cover the wrap modes, playing by name, automatic start and handing the bones over from an
 * Animator on the same object.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestUtil.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;
using namespace animtest;

namespace {

// The arm rises from 0 to 4 in one second, so its height is four times the clip time: 2 at 0.5 s,
// 1 at 0.25 s.
std::shared_ptr<AnimationClip> Raise(const char* name, bool loop) {
    auto c = std::make_shared<AnimationClip>(name, 1.f, loop);
    c->AddPositionKey("Arm", 0.f, Vec3(0, 0, 0));
    c->AddPositionKey("Arm", 1.f, Vec3(0, 4, 0));
    return c;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        figure = &world.CreateGameObject("Figure");
        arm = &world.CreateGameObject("Arm", &figure->transform());
        player = &figure->AddComponent<Animation>();
        // The skeleton is built from the hierarchy as it stands, so the arm has to exist before
        // this call.
        player->SetSkeleton(Skeleton::FromHierarchy(figure->transform()));
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 1.25 s gives 80 steps and 1.75 s gives 112.
        for (int i = 0, n = int(s * 64.0 + 0.5); i < n; ++i) world.Step(kFrame);
    }
    [[nodiscard]] float ArmY() const { return arm->transform().localPosition().y; }
    World world;
    GameObject* figure = nullptr;
    GameObject* arm = nullptr;
    Animation* player = nullptr;
};

TEST_F(AnimationTest, OnceStopsAtTheEndHoldingTheLastFrame) {
    player->clip = Raise("Emote", false);
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying("Emote"));
    Seconds(0.5);
    EXPECT_NEAR(ArmY(), 2.f, 1e-4f);
    Seconds(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(ArmY(), 4.f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ArmY(), 4.f);
}

TEST_F(AnimationTest, WrapModesLoopPingPongAndClamp) {
    struct Case {
        WrapMode mode;
        bool clipLoops;
        float armAt1_25;
        bool playingAt3;
    };
    // At 1.25 s a loop has wrapped to 0.25 s (height 1), ping-pong is on its way back at 0.75 s
    // (height 3), and the other two hold the end (height 4). At 3 s only once has stopped. The
    // second and last rows also show that an explicit mode overrides the clip's own loop flag.
    const Case cases[] = {
        {WrapMode::fromClip, true, 1.f, true},  {WrapMode::loop, false, 1.f, true},
        {WrapMode::pingPong, false, 3.f, true}, {WrapMode::clampForever, false, 4.f, true},
        {WrapMode::once, true, 4.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        player->wrapMode = c.mode;
        player->Play(Raise("Wave", c.clipLoops));
        Seconds(1.25);
        EXPECT_NEAR(ArmY(), c.armAt1_25, 1e-4f);
        Seconds(1.75);
        EXPECT_EQ(player->isPlaying(), c.playingAt3);
        player->Stop();
    }
}

TEST_F(AnimationTest, PlaysClipsByNameAndRefusesUnknownOnes) {
    player->AddClip(Raise("Dance", true));
    // The second argument replaces the clip's own name as the one it is played by.
    player->AddClip(Raise("Bow", false), "Greet");
    EXPECT_EQ(player->clipCount(), 2);
    EXPECT_TRUE(player->Play("Greet"));
    EXPECT_TRUE(player->IsPlaying("Greet"));
    Log::SetQuiet(true);
    LogCapture log;
    // A refused name logs one error and leaves the running clip alone.
    EXPECT_FALSE(player->Play("Moonwalk"));
    Log::SetQuiet(false);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(player->IsPlaying("Greet"));
    EXPECT_FALSE(player->Play());  // no default clip
}

TEST_F(AnimationTest, TheEmoteTakesOverFromASwitchedOffAnimator) {
    auto controller = std::make_shared<AnimatorController>();
    auto still = std::make_shared<AnimationClip>("Stand", 1.f, true);
    still->AddPositionKey("Arm", 0.f, Vec3(0, -1, 0));
    controller->AddState("Idle", still);
    auto& animator = figure->AddComponent<Animator>(controller);
    // Both components drive the same bones, so only one of them is enabled at a time.
    animator.SetSkeleton(player->sharedSkeleton());
    player->SetEnabled(false);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(ArmY(), -1.f);

    // The arm must leave the Animator's -1 and follow the emote, which reaches 2 after half a
    // second.
    animator.SetEnabled(false);
    player->SetEnabled(true);
    player->Play(Raise("Emote", false));
    Seconds(0.5);
    EXPECT_NEAR(ArmY(), 2.f, 1e-4f);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsWhenSwitchedOn) {
    player->SetEnabled(false);
    player->clip = Raise("Loop", true);
    player->playAutomatically = true;
    // Enabling is what starts the clip here, as Play is not called; the clip and the flag are
    // therefore set while the component is off.
    player->SetEnabled(true);
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace
