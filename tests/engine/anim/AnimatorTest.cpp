/*
 * Drives an Animator through a small state machine and checks both the state it reports and the
 * pose it writes to the bones. Each state holds the hips at a different height, so one number
 * tells which state is showing or how far a blend has come. The tests set parameters, step the
 * world through the fixture's frame helpers and then read state names, weights and transforms. The
 * fixture also records the state after each frame, which lets a test count how often a state was
 * entered.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;
using namespace animtest;

namespace {

// A clip that holds the hips at one height, so blends can be read off the bone.
std::shared_ptr<AnimationClip> Hold(const char* name, float length, bool loop, float hipsY) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    c->AddPositionKey("Hips", 0.f, Vec3(0, hipsY, 0));
    c->AddPositionKey("Hips", length, Vec3(0, hipsY, 0));
    return c;
}

// The hip heights are Idle 1, Run 2, Kick 3, Slide 0.5 and Flinch 0.2. Tests depend on these
// values and on the clip lengths, so changing one here changes expected numbers below.
std::shared_ptr<AnimatorController> FootballerController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Footballer";
    c->AddState("Idle", Hold("Idle", 1.f, true, 1.f));
    c->AddState("Run", Hold("Run", 0.5f, true, 2.f));
    auto kick = Hold("Kick", 1.f, false, 3.f);
    // The leg turns from 0 to 90 degrees over the clip, so it stands at 45 degrees halfway.
    kick->AddRotationKey("Leg", 0.f, math::Identity());
    kick->AddRotationKey("Leg", 1.f, math::Euler(90, 0, 0));
    kick->events.push_back({0.5f, "Strike"});
    c->AddState("Kick", kick);
    c->AddState("Slide", Hold("Slide", 0.5f, false, 0.5f));
    c->AddState("Flinch", Hold("Flinch", 1.f, false, 0.2f));
    c->AddBool("running");
    c->AddTrigger("slide");
    c->AddTrigger("flinch");
    c->AddTransition("Idle", "Run").When("running", true);
    c->AddTransition("Run", "Idle").When("running", false);
    // Kick has no condition and leaves when its clip has played once. Slide and Flinch return to
    // Idle in the same way.
    c->AddTransition("Kick", "Idle").ExitTime(1.f).Duration(0.1f);
    // An any-state transition needs no source state, so the trigger works from Idle and Run alike.
    c->AddAnyStateTransition("Slide").OnTrigger("slide");
    c->AddTransition("Slide", "Idle").ExitTime(1.f);
    c->AddAnyStateTransition("Flinch").OnTrigger("flinch");
    c->AddTransition("Flinch", "Idle").ExitTime(1.f);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // the animator sits on a child of the footballer, the bones below it
        auto& player = world.CreateGameObject("Player");
        model = &world.CreateGameObject("Model", &player.transform());
        hips = &world.CreateGameObject("Hips", &model->transform());
        leg = &world.CreateGameObject("Leg", &hips->transform());
        hips->transform().SetLocalPosition(Vec3(0, 1, 0));
        animator = &model->AddComponent<Animator>(controller);
        // Taken before the boot anchor is created, which keeps the anchor out of the skeleton and
        // leaves exactly two bones, Hips and Leg.
        animator->SetSkeleton(Skeleton::FromHierarchy(model->transform()));
        // dressing anchors are parented under bones but are not bones themselves
        anchor = &world.CreateGameObject("BootAnchor", &leg->transform());
        anchor->transform().SetLocalPosition(Vec3(0, 0, 1));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
            // Entries() reads this list, so only frames stepped through Frames() or Seconds() are
            // counted.
            states.push_back(animator->GetCurrentStateName());
        }
    }
    void Seconds(double s) { Frames(int(s * 64.0 + 0.5)); }
    // Counts unbroken stretches of a state, not frames: Idle, Slide, Slide, Idle gives one entry
    // for Slide.
    [[nodiscard]] int Entries(const std::string& state) const {
        int n = 0;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i] == state && (i == 0 || states[i - 1] != state)) ++n;
        return n;
    }
    [[nodiscard]] float HipsY() const { return hips->transform().localPosition().y; }

    World world;
    std::shared_ptr<AnimatorController> controller = FootballerController();
    GameObject* model = nullptr;
    GameObject* hips = nullptr;
    GameObject* leg = nullptr;
    GameObject* anchor = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> states;
};

TEST_F(AnimatorTest, BoolRunningSwitchesBetweenIdleAndRun) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    Frames(4);
    animator->SetBool("running", true);
    EXPECT_TRUE(animator->GetBool("running"));
    // Setting the parameter only records it; the transition begins when the next frame is
    // evaluated.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateName(), "Run");
    EXPECT_TRUE(animator->IsInState("Idle"));  // until the fade ends
    // These 8 frames are enough to finish the fade, after which the hips stand at Run's height
    // with nothing of Idle left.
    Seconds(0.125);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_FLOAT_EQ(HipsY(), 2.f);
    animator->SetBool("running", false);
    Seconds(0.25);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(HipsY(), 1.f);
}

TEST_F(AnimatorTest, ATriggerSetTwiceBeforeAFrameFiresOneTransition) {
    // A trigger is a flag and not a counter, so the second call adds nothing.
    animator->SetTrigger("slide");
    animator->SetTrigger("slide");
    Frames(1);
    EXPECT_FALSE(animator->IsTriggerSet("slide"));  // consumed by the transition
    EXPECT_EQ(animator->GetNextStateName(), "Slide");
    // The slide lasts half a second. A leftover trigger would have time to start a second one
    // within this second, and the entry count would show it.
    Seconds(1.0);
    EXPECT_EQ(Entries("Slide"), 1);
    EXPECT_TRUE(animator->IsInState("Idle"));  // the slide left by its exit time
}

TEST_F(AnimatorTest, ATriggerNoTransitionCanTakeYetWaitsUntilOneCan) {
    animator->SetBool("running", true);
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition());
    // The fade from Idle to Run is still going on, so even an any-state transition has to wait for
    // it to end.
    animator->SetTrigger("flinch");  // during the fade: kept
    Frames(1);
    EXPECT_TRUE(animator->IsTriggerSet("flinch"));
    Seconds(0.375);
    EXPECT_EQ(Entries("Flinch"), 1);
    animator->SetTrigger("slide");
    // Resetting before a frame has run withdraws the trigger, so the slide never starts.
    animator->ResetTrigger("slide");
    Seconds(0.5);
    EXPECT_EQ(Entries("Slide"), 0);
}

TEST_F(AnimatorTest, KickLeavesByItselfAtItsEndAtHalfSpeed) {
    Frames(2);
    // Half speed means that one second of world time advances the one-second clip to 0.5 and the
    // leg to 45 degrees.
    animator->speed = 0.5f;
    animator->Play("Kick");
    EXPECT_TRUE(animator->IsInState("Kick"));  // at once, before the next evaluation
    Seconds(1.0);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(math::Angle(leg->transform().localRotation(), math::Euler(45, 0, 0)), 0.f, 0.1f);
    // This makes 126 frames, or 1.96875 s, which at half speed puts the clip at about 0.984, just
    // short of its exit time. The next two frames bring it to exactly 1.
    Seconds(0.96875);
    EXPECT_TRUE(animator->IsInState("Kick"));
    EXPECT_FALSE(animator->IsInTransition());
    Frames(2);  // the clip ends at 2 s: the exit fades out over 0.1 s of animator time
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("Kick"));
    // The 0.1 s fade takes 0.2 s of world time at half speed, so 0.25 s is enough to complete it.
    Seconds(0.25);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsInTransition());
    animator->speed = 1.f;
}

TEST_F(AnimatorTest, CrossFadeBlendsByElapsedTimeOverDuration) {
    // The hips go from 1 to 2, so their height is 1 plus the weight: 1.5 after 0.25 s and 1.75
    // after 0.375 s.
    animator->CrossFade("Run", 0.5f);
    Seconds(0.25);
    EXPECT_NEAR(animator->TransitionWeight(), 0.5f, 1e-4f);
    EXPECT_NEAR(HipsY(), 1.5f, 1e-4f);
    Seconds(0.125);
    EXPECT_NEAR(animator->TransitionWeight(), 0.75f, 1e-4f);
    EXPECT_NEAR(HipsY(), 1.75f, 1e-4f);
    Seconds(0.125);
    EXPECT_TRUE(animator->IsInState("Run"));
    // Once the fade is over the weight drops back to 0 instead of staying at 1.
    EXPECT_EQ(animator->TransitionWeight(), 0.f);
    EXPECT_FLOAT_EQ(HipsY(), 2.f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndTheGameClockStopsIt) {
    animator->speed = 1.5f;
    Seconds(1.0);
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f);  // a looping state keeps counting
    animator->speed = 1.f;
    // With the game clock stopped, a second of steps leaves the state's time at 1.5.
    Time::SetTimeScale(0.f);
    Seconds(1.0);
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f);
    Time::SetTimeScale(1.f);
    // With unscaled updates the animator ignores the stopped clock, so half a second moves it from
    // 1.5 to 2.
    animator->updateUnscaled = true;
    Time::SetTimeScale(0.f);
    Seconds(0.5);
    EXPECT_NEAR(animator->normalizedTime(), 2.f, 1e-4f);
}

TEST_F(AnimatorTest, BonesCarryWhatIsParentedUnderThem) {
    // The last argument is the normalized start time; 1 starts at the clip's end, with the hips at
    // 3 and the leg fully turned.
    animator->Play("Kick", 0, 1.f);
    Frames(1);
    // Leg turned 90 degrees about x: the anchor's forward offset now points down
    const Vec3 p = anchor->transform().position();
    EXPECT_NEAR(p.y, 3.f - 1.f, 1e-4f);
    EXPECT_NEAR(p.z, 0.f, 1e-4f);
    ASSERT_EQ(animator->skinningMatrices().size(), 2u);
    // glm stores matrices by column, so [0][3] is the translation of the first bone, the hips.
    EXPECT_EQ(animator->boneMatrices()[0][3], glm::vec4(0, 3, 0, 1));
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
    std::vector<std::string> events;
    // The callback receives a view, and the list keeps its own string copy to compare later.
    animator->onEvent = [&](std::string_view e) { events.emplace_back(e); };
    animator->Play("Kick");
    // The kick ends within these two seconds and returns to Idle, so its event at 0.5 must appear
    // exactly once.
    Seconds(2.0);
    EXPECT_EQ(events, std::vector<std::string>{"Strike"});
}

TEST_F(AnimatorTest, UnknownNamesLogOnceAndChangeNothing) {
    Log::SetQuiet(true);
    LogCapture log;
    // Five calls with the same unknown name give one error. The wrong parameter type, the unknown
    // state and the second argument of 1 add one each, which makes four.
    for (int i = 0; i < 5; ++i) animator->SetBool("idle", true);
    EXPECT_FALSE(animator->GetBool("idle"));
    animator->SetTrigger("running");  // a bool, not a trigger
    animator->Play("Dance");
    animator->Play("Kick", 1);
    Log::SetQuiet(false);
    EXPECT_EQ(log.ErrorCount(), 4);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, BrokenTransitionsAreDroppedWhenTheControllerIsTaken) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", nullptr);
    c->AddState("B", nullptr);
    c->AddBool("go");
    // The target state does not exist. The next line names an undeclared parameter and the one
    // after has neither condition nor exit time, so three transitions are dropped with one error
    // each.
    c->AddTransition("A", "Nowhere").When("go", true);
    c->AddTransition("A", "B").When("gone", true);
    c->AddTransition("A", "B");  // would fire every frame
    // The only valid transition. With a duration of 0 there is no fade, so B is current after a
    // single frame.
    c->AddTransition("A", "B").When("go", true).Duration(0.f);
    Log::SetQuiet(true);
    LogCapture log;
    auto& go = world.CreateGameObject("Headless");
    auto& a = go.AddComponent<Animator>(c);
    Log::SetQuiet(false);
    EXPECT_EQ(log.ErrorCount(), 3);
    Frames(3);
    EXPECT_TRUE(a.IsInState("A"));  // no skeleton at all: the states still run
    a.SetBool("go", true);
    Frames(1);
    EXPECT_TRUE(a.IsInState("B"));
}

TEST_F(AnimatorTest, InstantiatedFiguresAnimateTheirOwnBones) {
    // Copies the whole player, because the Animator sits on the child and the bones hang below it.
    GameObject& copy = world.Instantiate(model->transform().parent()->gameObject());
    auto* copyAnimator = copy.GetComponentInChildren<Animator>();
    ASSERT_NE(copyAnimator, nullptr);
    ASSERT_NE(copyAnimator, animator);
    // Only the copy is told to run. The original staying in Idle with its hips at 1 shows that
    // parameters and bones belong to each instance.
    copyAnimator->SetBool("running", true);
    Seconds(0.25);
    EXPECT_TRUE(copyAnimator->IsInState("Run"));
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(HipsY(), 1.f);
    EXPECT_FLOAT_EQ(copy.transform().Find("Model/Hips")->localPosition().y, 2.f);
}

TEST_F(AnimatorTest, ASwitchedOffAnimatorHoldsItsPose) {
    animator->SetEnabled(false);
    // A parameter set while the animator is off is kept and takes effect once it is enabled again.
    animator->SetBool("running", true);
    Seconds(0.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetEnabled(true);
    Seconds(0.25);
    EXPECT_TRUE(animator->IsInState("Run"));
    // Switching the object off and on must leave the animator registered exactly once with the
    // world's animation system.
    model->SetActive(false);
    model->SetActive(true);
    Frames(1);
    EXPECT_EQ(AnimationSystem::Of(world).Count(), 1u);
}

}  // namespace
