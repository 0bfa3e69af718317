// The interface animations: their shared lifecycle (the switch-on that comes with creation does
// nothing; every later one animates again) and each component's own behaviour.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/AppearAndVanish.h"
#include "game/animations/AppearAnimUI.h"
#include "game/animations/AutoAnim.h"
#include "game/animations/AutoMoveOnAxis.h"
#include "game/animations/BasicAnimationController.h"
#include "game/animations/ConstantGrowLoop.h"
#include "game/animations/ImageSlider.h"
#include "game/animations/InOutAnimUI.h"
#include "game/animations/InOutOpacityAnimUI.h"
#include "game/animations/MoveFromTo.h"
#include "game/animations/MoveYAndBackAnim.h"
#include "game/animations/ObjectAnimator.h"
#include "game/animations/OnOffAnimUI.h"
#include "game/animations/OpacityAnimUI.h"
#include "game/animations/RotateAnimUI.h"
#include "game/animations/UIElementAnimator.h"
#include "game/support/MenuTestWorld.h"

using namespace engine;
using namespace game;

namespace {
class InterfaceAnims : public game::testing::MenuWorldTest {
protected:
    RectTransform& Element(const std::string& name, Vec2 size = {200, 100}) {
        RectTransform& rt = CreateUiElement(world, name, Canvas().transform(), size);
        // Lays the canvas out at once, because some tests read the element's position as its rest
        // before any frame has run.
        ui->UpdateCanvases();
        return rt;
    }
    /// Switches the object off for a frame and on again.
    void Reappear(GameObject& go) {
        go.SetActive(false);
        Frames();
        go.SetActive(true);
    }
};

// The object itself must carry a CanvasGroup, since the pointer is dereferenced without a check.
float Alpha(const GameObject& go) { return go.GetComponent<CanvasGroup>()->alpha; }

// [SECTION] the shared lifecycle

TEST_F(InterfaceAnims, FirstSwitchOnBeforeStartDoesNothingAndEachLaterOneReplays) {
    RectTransform& rt = Element("Badge");
    auto& anim = rt.gameObject().AddComponent<InOutAnimUI>();
    // Long enough that the exit cannot begin during the half-second runs below, so a full scale
    // there means the entry has finished.
    anim.stayDuration = 10.f;
    // Created and switched on, not started yet: untouched.
    EXPECT_EQ(rt.localScale(), Vec3(1.f));
    // The flag turns true once the component has started, which takes a frame. Until then a
    // switch-on leaves the scale alone.
    EXPECT_FALSE(anim.firstStart);
    Frames();
    EXPECT_TRUE(anim.firstStart);
    EXPECT_EQ(rt.localScale(), Vec3(0.f));
    Run(0.5);
    EXPECT_NEAR(rt.localScale().x, 1.f, 1e-4f);
    Reappear(rt.gameObject());
    EXPECT_EQ(rt.localScale(), Vec3(0.f));  // PreAnimate again, at once
    Run(0.5);
    EXPECT_NEAR(rt.localScale().x, 1.f, 1e-4f);
}

// [SECTION] InOutOpacityAnimUI

TEST_F(InterfaceAnims, InOutOpacityTimelineWithAStartDelay) {
    RectTransform& rt = Element("Toast");
    rt.gameObject().AddComponent<CanvasGroup>();
    auto& anim = rt.gameObject().AddComponent<InOutOpacityAnimUI>();
    anim.startDelay = 0.5f;
    anim.animPostAction = AnimPostAction::disable;
    // The durations fit together as 0.5 s delay + 0.25 s entry = 0.75 s, and 0.25 s entry + 1.0 s
    // hold + 0.25 s exit = 1.5 s, or 2.0 s with the delay. Full opacity therefore lasts from 0.75
    // s to 1.75 s, and the samples below fall on either side of those limits.
    EXPECT_FLOAT_EQ(anim.GetRealEnterDuration(), 0.75f);
    EXPECT_FLOAT_EQ(anim.GetTotalDuration(), 1.5f);
    EXPECT_FLOAT_EQ(anim.GetRealTotalDuration(), 2.0f);
    EXPECT_FLOAT_EQ(anim.GetEnterDuration(), 0.25f);
    EXPECT_FLOAT_EQ(anim.GetExitDuratoin(), 0.25f);
    Frames();  // Start
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 0.f);
    // The delay has just run out, so at most the first frames of the fade have been applied. One
    // frame is about 0.017 s of 0.25 s, or some 7% of the alpha.
    Run(0.5);
    EXPECT_LT(Alpha(rt.gameObject()), 0.2f);
    Run(0.27);  // 0.77 s
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 1.f);
    Run(0.96);  // 1.73 s: still held
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 1.f);
    Run(0.15);  // 1.88 s: fading
    EXPECT_GT(Alpha(rt.gameObject()), 0.f);
    EXPECT_LT(Alpha(rt.gameObject()), 1.f);
    Run(0.15);  // 2.03 s
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 0.f);
    EXPECT_FALSE(rt.gameObject().activeSelf());
}

TEST_F(InterfaceAnims, InOutOpacityPostActions) {
    struct Case {
        AnimPostAction action;
        bool isActive;
        bool isDestroyed;
    };
    for (const Case& c :
         {Case{AnimPostAction::none, true, false}, Case{AnimPostAction::disable, false, false},
          Case{AnimPostAction::destroy, false, true}}) {
        RectTransform& rt = Element("Toast");
        auto& anim = rt.gameObject().AddComponent<InOutOpacityAnimUI>();  // adds its own group
        anim.animPostAction = c.action;
        anim.maxOpacity = 0.8f;
        // A Ref compares equal to null once its object is destroyed, which a plain reference could
        // not show. The destroy case depends on this.
        Ref<GameObject> go = &rt.gameObject();
        // No delay is set here, so 0.4 s lies in the hold, after the 0.25 s entry. The next run
        // brings the total to 1.8 s, past the 1.5 s timeline, when the post action has taken
        // place.
        Run(0.4);
        EXPECT_FLOAT_EQ(Alpha(*go), 0.8f);
        Run(1.4);
        EXPECT_EQ(go == nullptr, c.isDestroyed) << int(c.action);
        if (go) {
            EXPECT_EQ(go->activeSelf(), c.isActive) << int(c.action);
        }
        // The none and disable cases leave the object in the world, so it is removed by hand
        // before the next case creates another of the same name.
        if (go) world.Destroy(*go);
        Frames();
    }
}

TEST_F(InterfaceAnims, FadesRunOnRealTimeWaitsWhilePaused) {
    RectTransform& rt = Element("Toast");
    auto& anim = rt.gameObject().AddComponent<InOutOpacityAnimUI>();
    anim.animPostAction = AnimPostAction::disable;
    Time::SetTimeScale(0.f);
    // 2.0 s of real time outlasts the 1.5 s timeline. If the waits ran on game time, the object
    // would still be active.
    Run(2.0);
    // The waits went on; only the game-time fades stood still.
    EXPECT_FALSE(rt.gameObject().activeSelf());
    Time::SetTimeScale(1.f);
}

// [SECTION] InOutAnimUI

TEST_F(InterfaceAnims, InOutScalesInAndOutOnRealTimeThenDestroysItselfOrItsParent) {
    for (bool destroyParent : {false, true}) {
        RectTransform& parent = Element("Holder");
        RectTransform& rt = CreateUiElement(world, "Reward", parent, {100, 100});
        // A scale other than 1 shows that the entry grows to the element's own scale and not to a
        // fixed size.
        rt.SetLocalScale(Vec3(2.f));
        auto& anim = rt.gameObject().AddComponent<InOutAnimUI>();
        anim.stayDuration = 0.5f;
        anim.destroyParent = destroyParent;
        EXPECT_FLOAT_EQ(anim.GetInOutDuration(), 0.5f);
        // Both refs are taken before anything can be destroyed, so that the end of the test can
        // tell which of the two objects is gone.
        Ref<GameObject> self = &rt.gameObject(), holder = &parent.gameObject();
        Time::SetTimeScale(0.f);  // unscaled: paused or not
        Frames();
        Run(0.3);
        EXPECT_NEAR(rt.localScale().x, 2.f, 1e-4f);
        // The in and out time of 0.5 s and the stay of 0.5 s make 1.0 s. The two runs add up to
        // 1.1 s, all with the time scale at zero.
        Run(0.8);
        EXPECT_EQ(self, nullptr);
        EXPECT_EQ(holder == nullptr, destroyParent);
        Time::SetTimeScale(1.f);
        // With destroyParent false the holder outlives its child, so it is cleared away before the
        // second pass.
        if (holder) world.Destroy(*holder);
        Frames();
    }
}

// [SECTION] AppearAnimUI and OpacityAnimUI

TEST_F(InterfaceAnims, AppearGrowsToItsScaleAndReplaysOnlyWhenAsked) {
    for (bool animateNextTime : {true, false}) {
        RectTransform& rt = Element("Pop");
        // Set before the component is added, because adding it clears the scale at once. The 1.5
        // has to be in place by then to be the size the growth ends at.
        rt.SetLocalScale(Vec3(1.5f));
        auto& anim = rt.gameObject().AddComponent<AppearAnimUI>();
        anim.animateNextTime = animateNextTime;
        anim.duration = 0.5f;
        anim.startDelay = 0.2f;
        EXPECT_EQ(rt.localScale(), Vec3(0.f));  // cleared when created
        Run(0.15);
        EXPECT_EQ(rt.localScale(), Vec3(0.f));
        // Now 0.75 s in, past the 0.2 s delay plus 0.5 s of growth.
        Run(0.6);
        EXPECT_NEAR(rt.localScale().x, 1.5f, 1e-4f);
        Reappear(rt.gameObject());
        if (animateNextTime) {
            EXPECT_EQ(rt.localScale(), Vec3(0.f));
            // The replay is complete after 0.6 s, although delay and duration together come to 0.7
            // s: the start delay applies to the first appearance and is not waited for again.
            Run(0.6);
        }
        EXPECT_NEAR(rt.localScale().x, 1.5f, 1e-4f) << animateNextTime;
        world.Destroy(rt.gameObject());
        Frames();
    }
}

TEST_F(InterfaceAnims, OpacityFadesUpToTheAuthoredAlpha) {
    RectTransform& rt = Element("Glow");
    rt.gameObject().AddComponent<CanvasGroup>().alpha = 0.6f;
    auto& anim = rt.gameObject().AddComponent<OpacityAnimUI>();
    anim.startDelay = 0.3f;
    anim.duration = 0.4f;
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 0.6f);  // only remembered when created
    // The first frame is what clears the alpha here, whereas AppearAnimUI clears its scale as soon
    // as it is added.
    Frames();
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 0.f);
    Run(0.8);
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 0.6f);
    Reappear(rt.gameObject());
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 0.f);
    // As with AppearAnimUI, the replay leaves out the delay: 0.5 s covers the 0.4 s fade but not
    // 0.3 s + 0.4 s.
    Run(0.5);
    EXPECT_FLOAT_EQ(Alpha(rt.gameObject()), 0.6f);
}

// [SECTION] moves

TEST_F(InterfaceAnims, OnOffSlidesUpFromBelowTheScreen) {
    // The start height checked below is minus the screen height, so the size is fixed before the
    // element is laid out and its rest is read.
    ui->SetScreenSize({1280.f, 720.f});
    RectTransform& rt = Element("Sheet");
    const Vec3 rest = rt.position();
    auto& anim = rt.gameObject().AddComponent<OnOffAnimUI>();
    Frames();
    EXPECT_FLOAT_EQ(rt.position().y, -720.f);
    EXPECT_FLOAT_EQ(rt.position().x, rest.x);
    Run(0.55);
    EXPECT_NEAR(rt.position().y, rest.y, 1e-3f);
    EXPECT_EQ(anim.startPos, rest);
}

TEST_F(InterfaceAnims, MoveYAndBackSwingsAboutItsRestAndStopsWhenSwitchedOff) {
    RectTransform& rt = Element("Arrow");
    rt.SetAnchoredPosition({40.f, 10.f});
    auto& anim = rt.gameObject().AddComponent<MoveYAndBackAnim>();
    anim.moveDuration = 1.f;
    anim.moveBy = {0.f, 30.f, 0.f};
    Frames();
    EXPECT_EQ(anim.startPos, Vec3(40.f, 10.f, 0.f));
    float low = 1e9f, high = -1e9f;
    // 150 frames at 60 a second are 2.5 s, time enough to reach both ends of the swing. With a
    // rest of 10 and a move of 30 the range must be 10 to 40, and x must not drift from 40.
    for (int i = 0; i < 150; ++i) {
        Frames();
        low = std::min(low, rt.anchoredPosition().y);
        high = std::max(high, rt.anchoredPosition().y);
        EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 40.f);
    }
    EXPECT_NEAR(low, 10.f, 0.01f);
    EXPECT_NEAR(high, 40.f, 0.01f);
    rt.gameObject().SetActive(false);
    // No frame runs between the switch-off and this check, so the tween has to be stopped by the
    // switch-off itself.
    EXPECT_FALSE(Tween::IsTweening(rt.gameObject()));
    rt.gameObject().SetActive(true);  // back to rest, swinging again
    EXPECT_NEAR(rt.anchoredPosition().y, 10.f, 1e-3f);
    EXPECT_TRUE(Tween::IsTweening(rt.gameObject()));
}

TEST_F(InterfaceAnims, MoveFromToStartsFromItsRestOnEverySwitchOnTheFirstIncluded) {
    GameObject& go = world.CreateGameObject("AwakeFootballer");
    // Placed before the component is added, since initPos is already filled in when AddComponent
    // returns.
    go.transform().SetPosition({5.f, 0.f, 0.f});
    auto& anim = go.AddComponent<MoveFromTo>();
    anim.fromPosIsStartPos = true;
    anim.toPos = {0.f, 0.f, 0.f};
    anim.duration = 0.5f;
    EXPECT_FLOAT_EQ(anim.GetTotalDuration(), 0.5f);
    EXPECT_EQ(anim.initPos, Vec3(5.f, 0.f, 0.f));
    Run(0.6);
    EXPECT_NEAR(go.transform().position().x, 0.f, 1e-4f);
    Reappear(go);
    // Checked before a frame has passed: the switch-on itself puts the object back at its start,
    // ready to travel again.
    EXPECT_FLOAT_EQ(go.transform().position().x, 5.f);
    Run(0.6);
    EXPECT_NEAR(go.transform().position().x, 0.f, 1e-4f);

    // With the flag off, the next switch-on takes fromPos as its start and ignores the remembered
    // initPos.
    anim.fromPosIsStartPos = false;
    anim.fromPos = {-3.f, 1.f, 0.f};
    Reappear(go);
    EXPECT_EQ(go.transform().position(), Vec3(-3.f, 1.f, 0.f));
}

TEST_F(InterfaceAnims, UIElementAnimatorSlidesInFromBeyondTheRightEdge) {
    RectTransform& rt = Element("Card", {400, 100});
    const Vec3 rest = rt.position();
    auto& anim = rt.gameObject().AddComponent<UIElementAnimator>();
    anim.fromOutsideToInside = true;
    anim.startDelay = 0.2f;
    anim.animDuration = 0.5f;
    Frames();
    // The jump to the outside start comes when the delay is over, so until then the card stays
    // visible at its rest.
    EXPECT_EQ(rt.position(), rest);  // waiting
    // 0.23 s is just past the 0.2 s delay, so the slide is a few frames old at most. The upper
    // bound is the 1920 edge plus half of the card's 400 width, and the lower one leaves room for
    // the distance already covered.
    Run(0.23);
    EXPECT_GT(rt.position().x, 1920.f + 50.f);  // off the screen, on its way in
    EXPECT_LT(rt.position().x, 1920.f + 200.f);
    Run(0.6);
    EXPECT_NEAR(rt.position().x, rest.x, 1e-3f);
    Reappear(rt.gameObject());
    EXPECT_EQ(rt.position(), rest);  // nothing on re-enable
}

TEST_F(InterfaceAnims, AutoAnimPlacesTravelsTurnsAndFlagsItsAnimator) {
    auto graph = std::make_shared<AnimatorController>();
    graph->AddBool("walk");
    GameObject& go = world.CreateGameObject("Trophy");
    GameObject& body = world.CreateGameObject("Body", &go.transform());
    auto& animator = body.AddComponent<Animator>(graph);
    // Adding a component normally wakes it straight away, before its fields can be set. The batch
    // holds that back until EndAwakeBatch, so AutoAnim wakes with the values below, as it would
    // when loaded with a scene.
    world.BeginAwakeBatch();
    auto& anim = go.AddComponent<AutoAnim>();
    anim.initialPosition = {0.f, 5.f, 0.f};
    anim.toPos = {0.f, 0.f, 0.f};
    anim.duration = 0.5f;
    anim.startDelay = 0.2f;
    anim.animateOnEnable = true;
    anim.rotate = true;
    anim.initRot = {0.f, 90.f, 0.f};
    anim.afterAnimRot = {0.f, 180.f, 0.f};
    anim.startAndEndAnims = true;
    anim.startAnim = "walk";
    world.EndAwakeBatch();
    EXPECT_EQ(anim.anim.get(), &animator);  // found on the child
    // No frame has run since the batch ended: placing, turning and raising the walk flag all
    // happen on waking, ahead of the start delay.
    EXPECT_EQ(go.transform().position(), Vec3(0.f, 5.f, 0.f));
    EXPECT_NEAR(go.transform().eulerAngles().y, 90.f, 1e-3f);
    EXPECT_TRUE(animator.GetBool("walk"));
    Run(0.15);
    EXPECT_FLOAT_EQ(go.transform().position().y, 5.f);  // the delay
    // 0.75 s in total, past the 0.2 s delay and the 0.5 s of travel. The flag has to be down again
    // on arrival.
    Run(0.6);
    EXPECT_NEAR(go.transform().position().y, 0.f, 1e-4f);
    EXPECT_FALSE(animator.GetBool("walk"));
    // The turn to afterAnimRot is given another 0.3 s, since only the travel and the flag are
    // expected to be done by 0.75 s.
    Run(0.3);
    EXPECT_NEAR(go.transform().eulerAngles().y, 180.f, 1e-2f);
}

TEST_F(InterfaceAnims, AutoAnimWithoutAnimateOnEnableOnlyPlaces) {
    GameObject& go = world.CreateGameObject("Backdrop");
    // Deliberately unlike initialPosition, so that the check below proves the component moved the
    // object there.
    go.transform().SetPosition({9.f, 9.f, 9.f});
    world.BeginAwakeBatch();
    auto& anim = go.AddComponent<AutoAnim>();
    anim.initialPosition = {1.f, 2.f, 3.f};
    anim.toPos = {0.f, 0.f, 0.f};
    anim.duration = 0.2f;
    world.EndAwakeBatch();
    // More than twice the duration, so a travel started by mistake would have carried the object
    // to toPos.
    Run(0.5);
    EXPECT_EQ(go.transform().position(), Vec3(1.f, 2.f, 3.f));
    anim.Animate();  // the dialog player starts it
    Run(0.3);
    EXPECT_NEAR(go.transform().position().x, 0.f, 1e-4f);
}

TEST_F(InterfaceAnims, AutoMoveOnAxisPatrolsAndStopsForThePlayer) {
    GameObject& cone = world.CreateGameObject("Defender");
    // The start lies outside the patrol range on z. The first frame must bring z to minPoint while
    // x and y keep their values of 3 and 1.
    cone.transform().SetPosition({3.f, 1.f, 7.f});
    world.BeginAwakeBatch();
    auto& patrol = cone.AddComponent<AutoMoveOnAxis>();
    patrol.moveOnStart = true;
    patrol.zAxis = true;
    patrol.minPoint = -4.f;
    patrol.maxPoint = 4.f;
    patrol.sideToSideDuration = 1.f;
    patrol.stopMovingOnPlayerTrigger = true;
    world.EndAwakeBatch();
    Frames();
    EXPECT_EQ(cone.transform().position(), Vec3(3.f, 1.f, -4.f));
    // Up to maxPoint in one leg, back to minPoint in the next.
    float high = -1e9f, low = 1e9f, turnedAt = 0.f, backAt = 0.f;
    // 150 frames make 2.5 s, with the turn due at about 1 s and the return at about 2 s. The split
    // at 1.5 s keeps the two legs apart; without it the starting point at -4 would already count
    // as the low.
    for (int i = 1; i <= 150; ++i) {
        Frames();
        const float z = cone.transform().position().z;
        const float t = float(i) / 60.f;
        // The strict comparison keeps the time at which the extreme is first reached, so resting
        // on it for further frames does not shift turnedAt.
        if (t < 1.5f && z > high) {
            high = z;
            turnedAt = t;
        }
        if (t >= 1.5f && z < low) {
            low = z;
            backAt = t;
        }
    }
    EXPECT_FLOAT_EQ(high, 4.f);
    EXPECT_NEAR(turnedAt, 1.f, 0.05f);
    EXPECT_FLOAT_EQ(low, -4.f);
    EXPECT_NEAR(backAt, 2.f, 0.08f);
    GameObject& player = world.CreateGameObject("Player");
    player.tag = "Player";
    auto& body = player.AddComponent<SphereCollider>();
    GameObject& watcher = world.CreateGameObject("Watcher");
    auto& other = watcher.AddComponent<SphereCollider>();
    // This brings the patrol to about 3 s, the end of its third leg, close to maxPoint. Stopping
    // there keeps stoppedAt well away from -4, so the later jump back by Restart can be told from
    // standing still.
    Run(0.5);
    // The handler is called directly, so no bodies have to touch. What counts is the tag on the
    // object that owns the collider.
    patrol.OnTriggerEnter(other);  // untagged: no effect
    EXPECT_TRUE(patrol.doMove);
    patrol.OnTriggerEnter(body);
    EXPECT_FALSE(patrol.doMove);
    const float stoppedAt = cone.transform().position().z;
    Run(1.0);
    EXPECT_FLOAT_EQ(cone.transform().position().z, stoppedAt);
    patrol.Restart();
    // Restart takes effect at once: the position is back at minPoint and doMove is set without a
    // frame in between.
    EXPECT_FLOAT_EQ(cone.transform().position().z, -4.f);
    EXPECT_TRUE(patrol.doMove);
}

// [SECTION] turns, pulses and pops

TEST_F(InterfaceAnims, RotateTurnsOnlyWhileLooping) {
    for (bool loop : {false, true}) {
        GameObject& go = world.CreateGameObject("Spinner");
        auto& spin = go.AddComponent<RotateAnimUI>();
        // Set after the component is added but before its first frame, which is early enough for
        // it to decide whether to turn.
        spin.loop = loop;
        spin.rotateDuration = 1.f;
        spin.rotateAxis = {0.f, 0.f, 1.f};
        Frames();
        Run(0.5);
        // The angle of the whole rotation, whatever its axis or direction, so the threshold needs
        // no sign.
        const float angle = glm::degrees(glm::angle(go.transform().localRotation()));
        if (loop)
            EXPECT_GT(angle, 30.f);
        else
            EXPECT_FLOAT_EQ(angle, 0.f);
        EXPECT_EQ(Tween::IsTweening(go), loop);
        world.Destroy(go);
        Frames();
    }
}

TEST_F(InterfaceAnims, RotateDoesNotStackTurnsWhileThePauseHoldsThem) {
    GameObject& go = world.CreateGameObject("Spinner");
    auto& spin = go.AddComponent<RotateAnimUI>();
    spin.rotateDuration = 0.5f;
    Frames();
    Time::SetTimeScale(0.f);
    // Six times rotateDuration in real time. If the next turn were started by a real-time wait, a
    // new tween would join the frozen one every half second; the count must stay at one.
    Run(3.0);
    EXPECT_EQ(TweenSystem::Of(world).ActiveCount(), 1);
    Time::SetTimeScale(1.f);
}

TEST_F(InterfaceAnims, AppearAndVanishPopsOnGameTimeThenDestroysItself) {
    GameObject& go = world.CreateGameObject("Coin");
    auto& pop = go.AddComponent<AppearAndVanish>();
    pop.SetDuration(1.f);
    pop.maxScale = 2.f;
    // Zeroed after the component is added, so the peak checked below has to come from its own
    // animation towards maxScale.
    go.transform().SetLocalScale(Vec3(0.f));
    // The object destroys itself, after which go must not be touched. The ref can still be asked
    // and then tests as false.
    Ref<GameObject> coin = &go;
    // Just past the middle of the 1 s duration, where the scale peaks at maxScale.
    Run(0.52);
    EXPECT_NEAR(go.transform().localScale().x, 2.f, 0.01f);
    Time::SetTimeScale(0.f);
    // A pause longer than the half second left to live: the coin has to survive it, and is gone
    // once 0.52 s + 0.55 s = 1.07 s of game time have passed.
    Run(1.0);
    EXPECT_TRUE(coin);
    Time::SetTimeScale(1.f);
    Run(0.55);
    EXPECT_FALSE(coin);
}

TEST_F(InterfaceAnims, ConstantGrowLoopPulsesAndCarriesOnAfterASwitchOff) {
    RectTransform& rt = Element("Badge");
    rt.SetLocalScale({2.f, 2.f, 1.f});
    auto& pulse = rt.gameObject().AddComponent<ConstantGrowLoop>();
    pulse.waitTimeToGrow = 1.f;
    pulse.growAnimDur = 0.5f;
    Frames();
    // The remembered size has two components, so a pulse restores x and y but leaves z at zero, as
    // checked further down.
    EXPECT_EQ(pulse.startSize, Vec2(2.f));
    Run(0.9);
    EXPECT_FLOAT_EQ(rt.localScale().x, 2.f);
    // After the 1 s wait the 0.5 s pulse spends half its time growing and half shrinking, so it
    // peaks at 1.25 s and is over at 1.5 s.
    Run(0.35);  // 1.27 s: grown
    EXPECT_NEAR(rt.localScale().x, 2.5f, 0.01f);
    Run(0.3);  // 1.57 s: back, flat in z
    EXPECT_NEAR(rt.localScale().x, 2.f, 0.01f);
    EXPECT_FLOAT_EQ(rt.localScale().z, 0.f);
    Run(0.5);  // waiting again
    Reappear(rt.gameObject());
    // The wait begins afresh at the switch-on, so the peak is again 1.25 s away and 1.3 s falls
    // just after it. Had the wait carried on from before, the pulse would be over by now and the
    // scale back at 2.
    Run(1.3);
    EXPECT_GT(rt.localScale().x, 2.1f);  // grows again after the restarted wait, never compounding
    EXPECT_LT(rt.localScale().x, 2.51f);
}

TEST_F(InterfaceAnims, ObjectAnimatorScalesInOrGrowsAlongItsCurve) {
    GameObject& pack = world.CreateGameObject("Pack");
    pack.transform().SetLocalScale(Vec3(0.f));
    auto& popIn = pack.AddComponent<ObjectAnimator>();
    popIn.animation = "ScaleIn";
    // The start delay is left at its default, which is still running at 0.45 s; the growth is over
    // by 1.55 s.
    Run(0.45);
    EXPECT_FLOAT_EQ(pack.transform().localScale().x, 0.f);
    Run(1.1);
    EXPECT_NEAR(pack.transform().localScale().x, 1.f, 1e-3f);

    GameObject& card = world.CreateGameObject("Card");
    auto& grow = card.AddComponent<ObjectAnimator>();
    grow.tweenTime = 0.5f;
    grow.startDelay = 0.1f;
    grow.curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    // 0.4 s less the 0.1 s delay is 0.3 s of the 0.5 s tween, or 60%. On the linear curve a card
    // growing from 1 to 2 is then near 1.6, and the bounds allow for a few frames either way.
    Run(0.4);
    EXPECT_GT(card.transform().localScale().x, 1.2f);
    EXPECT_LT(card.transform().localScale().x, 1.8f);
    Run(0.3);
    EXPECT_NEAR(card.transform().localScale().x, 2.f, 1e-3f);
}

TEST_F(InterfaceAnims, ImageSliderShowsPictureZeroThenTwoThenCycles) {
    Image& img = CreateUiImage(world, "Slides", Canvas().transform(), {300, 300});
    auto& slider = img.gameObject().AddComponent<ImageSlider>();
    for (const char* name : {"p0", "p1", "p2"}) {
        Sprite s;
        s.name = name;
        slider.images.push_back(s);
    }
    slider.timePerImage = 1.f;
    Frames();
    std::vector<std::string> shown{img.sprite.name};
    Run(1.1);  // the picture changes once the element has shrunk, just after each whole second
    // Each pass takes 0.4 s + 0.6 s, exactly timePerImage, so the names are sampled at about 1.1,
    // 2.1, 3.1 and 4.1 s. The scale is read between two changes, when the element has grown back.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(img.sprite.name);
        Run(0.4);
        EXPECT_NEAR(img.transform().localScale().x, 1.f, 1e-3f);
        Run(0.6);
    }
    // The first entry was recorded before the loop. The first change goes from p0 straight to p2;
    // from there the index wraps to p0 and moves up one at a time.
    EXPECT_EQ(shown, (std::vector<std::string>{"p0", "p2", "p0", "p1", "p2"}));
}

TEST_F(InterfaceAnims, BasicAnimationControllerHoldsIdleOrRun) {
    auto graph = std::make_shared<AnimatorController>();
    graph->AddBool("idle");
    graph->AddBool("run");
    GameObject& go = world.CreateGameObject("MenuFootballer");
    auto& animator = go.AddComponent<Animator>(graph);
    auto& ctrl = go.AddComponent<BasicAnimationController>();
    struct Step {
        void (*choose)(BasicAnimationController&);
        bool idle, run;
    };
    // The steps share one controller, so each starts from what the last one left: SetRun must also
    // clear the idle set before it. When both flags are true, idle wins.
    const Step steps[] = {
        {[](BasicAnimationController&) {}, false, false},
        {[](BasicAnimationController& c) { c.SetIdle(); }, true, false},
        {[](BasicAnimationController& c) { c.SetRun(); }, false, true},
        {[](BasicAnimationController& c) { c.idle = c.run = true; }, true, false},
        {[](BasicAnimationController& c) { c.idle = c.run = false; }, false, false},
    };
    for (const Step& s : steps) {
        s.choose(ctrl);
        // The flags are plain fields that the lambdas may write directly, so the animator learns
        // of them when the controller next updates.
        Frames();
        EXPECT_EQ(animator.GetBool("idle"), s.idle);
        EXPECT_EQ(animator.GetBool("run"), s.run);
    }
}

}  // namespace
