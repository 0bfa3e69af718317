// The overlay over the real scenes: F3 in every scene, nothing built or drawn while hidden, each hide
// switch taking its group out of the draw list, the rival stopped while the clock runs, the game's
// speed, the outlines and the rival's thoughts. Widgets are pressed by name, as a script would.
#include <algorithm>

#include "DiagnosticsFixture.h"
#include "engine/core/FrameStats.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/DebugLines.h"
#include "engine/ui/Canvas.h"
#include "game/match/AIController.h"
#include "game/match/BallController.h"
#include "game/match/TimerController.h"

namespace game::test {
namespace {

namespace diagNames = diagnostics;
using engine::Key;
using engine::Vec3;

// Each pass ends with the overlay hidden again, which is what the first checks of the next scene
// rely on.
TEST_F(DiagnosticsTest, F3ShowsAndHidesTheOverlayInEveryScene) {
    // Filled on the first pass, once the first show has built the root. Later scenes compare
    // against this same object, so a root destroyed and rebuilt under the same name would fail.
    engine::Ref<engine::GameObject> root;
    for (const char* scene : {"Main", "Playfield", "Gallery", "EngineDemo"}) {
        world.LoadSceneNow(scene);
        Frames(2);
        EXPECT_FALSE(overlay->IsShown()) << scene;
        EXPECT_EQ(world.Find(diagNames::kPanel), nullptr) << scene;
        Press(Key::F3);
        ASSERT_NE(world.Find(diagNames::kPanel), nullptr) << scene;
        // The figures must name the scene just loaded; text left from the scene before would not
        // match.
        EXPECT_NE(overlay->figuresText().find(std::string("escena ") + scene), std::string::npos)
            << overlay->figuresText();
        EXPECT_NE(overlay->figuresText().find("fps"), std::string::npos);
        // One canvas for the whole run, kept across loads rather than built again.
        if (!root) root = world.Find(diagNames::kOverlayRoot);
        EXPECT_EQ(world.Find(diagNames::kOverlayRoot), root.get()) << scene;
        Press(Key::F3);
        EXPECT_EQ(world.Find(diagNames::kPanel), nullptr) << scene;
    }
}

TEST_F(DiagnosticsTest, HiddenItBuildsNothingAndDrawsNothing) {
    world.LoadSceneNow("Playfield");
    Frames(3);
    EXPECT_FALSE(overlay->IsBuilt()) << "built on first show only";
    // The baselines are taken before the first show, while the overlay has no objects at all, so
    // the later comparisons measure what showing adds and what hiding takes away.
    const std::size_t objects = world.ObjectCount();
    const std::size_t canvases = DrawList().canvases().size();
    const std::size_t quads = [&] {
        std::size_t n = 0;
        for (auto* c : DrawList().canvases()) n += c->batch.QuadCount();
        return n;
    }();

    Press(Key::F3);
    EXPECT_GT(world.ObjectCount(), objects);
    EXPECT_GT(DrawList().canvases().size(), canvases);
    Press(Key::F3);
    // Hidden again: still there, but switched off, so neither laid out, drawn nor hit by pointers.
    EXPECT_TRUE(overlay->IsBuilt());
    for (engine::Canvas* c : engine::Canvas::Active())
        EXPECT_NE(c->gameObject().name, diagNames::kOverlayRoot);
    EXPECT_EQ(DrawList().canvases().size(), canvases);
    // An equal number of canvases could still carry more to draw, so the quads are added up and
    // compared as well.
    std::size_t after = 0;
    for (auto* c : DrawList().canvases()) after += c->batch.QuadCount();
    EXPECT_EQ(after, quads);
}

// One switch with its two controls, the widget and the number key, and the object paths it hides.
// Shadows have a test of their own because they are a setting of the light, not a group of meshes.
struct HideCase {
    std::string_view button;
    std::span<const std::string_view> groups;
    Key key;
};

// Every switch is worked twice, first by its widget and then by its key. Each round turns it on
// and off again, so the next round and the next case start with everything visible.
TEST_F(DiagnosticsTest, EachHideSwitchTakesItsGroupOutOfTheDrawList) {
    const HideCase cases[] = {{diagNames::kHideCrowd, diagNames::kCrowdGroups, Key::Num1},
                              {diagNames::kHideStands, diagNames::kStandsGroups, Key::Num2},
                              {diagNames::kHideBoards, diagNames::kBoardsGroups, Key::Num3},
                              {diagNames::kHidePitchLines, diagNames::kPitchLinesGroups, Key::Num5}};
    LoadMatch(TimedMatch());
    ShowOverlay();
    engine::NullRenderer renderer;
    // The triangle count needs two steps: Render makes the frame's figures, and only the following
    // world step moves them to where Last reads them.
    auto triangles = [&] {
        engine::RenderScene::For(world).Render(renderer);
        Frames();  // publishes the frame just drawn
        return engine::FrameStats::Last().triangles;
    };
    for (const HideCase& c : cases) {
        for (bool byKey : {false, true}) {
            // Collected while the group is still shown. A hidden group can't be found by path, so
            // collecting after the switch would give an empty set, and the check for zero draws
            // would pass without proving anything.
            const auto meshes = MeshesUnder(c.groups);
            ASSERT_FALSE(meshes.empty()) << c.button << ": the stadium no longer has that group";
            const int groupDraws = Draws(DrawList(), meshes);
            const std::size_t allDraws = DrawList().items().size();
            const auto before = triangles();
            ASSERT_GT(groupDraws, 0) << c.button;

            if (byKey)
                Press(c.key);
            else
                ASSERT_TRUE(Click(c.button));
            EXPECT_EQ(Draws(DrawList(), meshes), 0) << c.button;
            // Only the group may go: with 50 items of which 8 belong to it, exactly 42 must be
            // left. A switch that also hid a neighbour would fail here.
            EXPECT_EQ(DrawList().items().size(), allDraws - static_cast<std::size_t>(groupDraws)) << c.button;
            EXPECT_LT(triangles(), before) << c.button << ": the counter shows what the group costs";

            if (byKey)
                Press(c.key);
            else
                ASSERT_TRUE(Click(c.button));
            EXPECT_EQ(Draws(DrawList(), meshes), groupDraws) << c.button << " shown again";
        }
    }
}

TEST_F(DiagnosticsTest, HidingShadowsLeavesTheShadowPassOutAndBringsItBack) {
    LoadMatch(TimedMatch());
    ShowOverlay();
    // Checked first, since a light that cast no shadows to begin with would make the next check
    // meaningless.
    ASSERT_TRUE(DrawList().environment.light.castsShadows);
    ASSERT_TRUE(Click(diagNames::kHideShadows));
    EXPECT_FALSE(DrawList().environment.light.castsShadows);
    ASSERT_TRUE(Click(diagNames::kHideShadows));
    EXPECT_TRUE(DrawList().environment.light.castsShadows);
}

// The switches belong to the overlay, not to the scene. A restart builds a new stadium with
// everything visible, and the switches that are on have to be applied to it again.
TEST_F(DiagnosticsTest, ASwitchOnAppliesToTheSceneLoadedAfter) {
    LoadMatch(TimedMatch());
    ShowOverlay();
    ASSERT_TRUE(Click(diagNames::kHideCrowd));
    ASSERT_TRUE(Click(diagNames::kHideShadows));
    ASSERT_TRUE(Click(diagNames::kRestart));
    Frames(2);
    EXPECT_EQ(world.Find(diagNames::kCrowdGroups[0]), nullptr);
    EXPECT_FALSE(DrawList().environment.light.castsShadows);
    // Switching off must bring back the crowd of the new scene, not refer to objects that went
    // away with the old one.
    ASSERT_TRUE(Click(diagNames::kHideCrowd));
    EXPECT_NE(world.Find(diagNames::kCrowdGroups[0]), nullptr);
}

// The same situation is played twice with only the switch different. The first run is the control:
// if the rival didn't shoot there, its not shooting in the second run would prove nothing.
TEST_F(DiagnosticsTest, StoppingTheRivalStopsItsMovementAndShotsWhileTheClockRuns) {
    struct Outcome {
        float moved;
        bool shot;
        float clockRan;
    };
    auto play = [&](bool stopped) {
        LoadMatch(TimedMatch());
        ShowOverlay();
        // The switch keeps its state across loads and a click toggles it, so it is clicked only
        // when it differs from what this run needs.
        if (stopped != overlay->switches().IsOn(DiagSwitch::stopRival)) {
            EXPECT_TRUE(Click(diagNames::kStopRival));
        }
        GameManager& gm = *Match();
        AIController& ai = *gm.RivalController();
        auto& body = *ai.gameObject().GetComponent<engine::Rigidbody>();
        // The rival on the ball, facing the open goal from close: it would shoot at once.
        body.SetPosition({-10.f, 1.5f, 0.f});
        ai.transform().SetRotation(engine::math::Euler(0.f, 270.f, 0.f));
        // The player is put about 23 units from the rival (20 along x, 12 along z), too far to
        // interfere with the ball.
        world.FindWithTag("Player")->GetComponent<engine::Rigidbody>()->SetPosition({10.f, 1.5f, 12.f});
        auto& ball = *world.FindWithTag("Ball")->GetComponent<BallController>();
        ball.AttachBall(*ai.transform().Find("Foot"));
        Frames(2);
        // Measured after two frames, so that settling from the placement above doesn't count as
        // movement.
        const Vec3 start = ai.transform().position();
        const float clock = world.FindObjectOfType<TimerController>()->currentTime;
        bool shot = false;
        // At most 180 frames, which is 3 seconds of play, cut short as soon as the ball leaves the
        // foot. A stopped rival uses them all, hence the 2.5 seconds of clock expected below.
        for (int i = 0; i < 180 && !shot; ++i) {
            Frames();
            shot = ball.AttachedObject() == nullptr;
        }
        return Outcome{glm::distance(ai.transform().position(), start), shot,
                       world.FindObjectOfType<TimerController>()->currentTime - clock};
    };
    const Outcome playing = play(false);
    EXPECT_TRUE(playing.shot) << "the set-up must make a playing rival shoot";
    const Outcome stopped = play(true);
    EXPECT_FALSE(stopped.shot);
    EXPECT_LT(stopped.moved, 0.01f);
    EXPECT_GT(stopped.clockRan, 2.5f) << "the match goes on";

    // Resumed, it plays on.
    ASSERT_TRUE(Click(diagNames::kStopRival));
    // The ball is still on the rival's foot from the stopped run, so nothing is set up again. It
    // gets 240 frames, 4 seconds, to shoot.
    bool shot = false;
    auto& ball = *world.FindWithTag("Ball")->GetComponent<BallController>();
    for (int i = 0; i < 240 && !shot; ++i) {
        Frames();
        shot = ball.AttachedObject() == nullptr;
    }
    EXPECT_TRUE(shot);
}

TEST_F(DiagnosticsTest, AStoppedRivalStaysStoppedWhenTheOverlayIsHidden) {
    LoadMatch(TimedMatch());
    ShowOverlay();
    ASSERT_TRUE(Click(diagNames::kStopRival));
    Press(Key::F3);
    EXPECT_TRUE(Match()->RivalController()->IsPaused());
    // Keys reach the switches only while the overlay shows.
    Press(Key::Num6);
    EXPECT_TRUE(Match()->RivalController()->IsPaused());
    Press(Key::F3);
    Press(Key::Num6);
    EXPECT_FALSE(Match()->RivalController()->IsPaused());
}

// The speeds form a ladder of 0.25, 0.5, 1, 2 and 4. Pressing faster at 4 or slower at 0.25 stays
// there, which is why both ends appear twice, and the normal button goes from 4 straight to 1.
TEST_F(DiagnosticsTest, GameSpeedStepsFromAQuarterToFourTimes) {
    LoadMatch(TimedMatch());
    ShowOverlay();
    struct Step {
        std::string_view button;
        float speed;
    };
    for (const Step& s :
         {Step{diagNames::kFaster, 2.f}, Step{diagNames::kFaster, 4.f}, Step{diagNames::kFaster, 4.f},
          Step{diagNames::kNormalSpeed, 1.f}, Step{diagNames::kSlower, 0.5f}, Step{diagNames::kSlower, 0.25f},
          Step{diagNames::kSlower, 0.25f}}) {
        ASSERT_TRUE(Click(s.button));
        EXPECT_FLOAT_EQ(engine::Time::speedFactor(), s.speed) << s.button;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the game's own scale is untouched";
        const double before = engine::Time::time();
        Frames(60);
        // Sixty frames are one second of real time, so the game's time must advance by the factor
        // itself: 4 seconds at the top, 0.25 at the bottom.
        EXPECT_NEAR(engine::Time::time() - before, s.speed, 1e-3) << s.button;
    }
}

TEST_F(DiagnosticsTest, OutlinesAndTheRivalsThoughtsFollowTheirSwitches) {
    LoadMatch(TimedMatch());
    ShowOverlay();
    (void)DrawList();
    // The count belongs to the latest collected frame, so each reading here comes after a DrawList
    // call made only for that effect.
    EXPECT_EQ(overlay->lines()->DrawnCount(), 0u);
    ASSERT_TRUE(Click(diagNames::kPhysicsOutlines));
    (void)DrawList();
    // The pitch, walls, goals, triggers, ball and both footballers: well over a hundred edges.
    EXPECT_GT(overlay->lines()->DrawnCount(), 100u);
    ASSERT_TRUE(Click(diagNames::kPhysicsOutlines));
    (void)DrawList();
    EXPECT_EQ(overlay->lines()->DrawnCount(), 0u);

    // Empty while its switch is off, so the text found below can only come from turning it on.
    EXPECT_EQ(overlay->rivalText(), "");
    ASSERT_TRUE(Click(diagNames::kRivalInfo));
    Frames(10);
    const std::string thoughts = overlay->rivalText();
    EXPECT_NE(thoughts.find("RIVAL"), std::string::npos) << thoughts;
    EXPECT_NE(thoughts.find("modo "), std::string::npos) << thoughts;
    ASSERT_TRUE(Click(diagNames::kStopRival));
    Frames(10);
    EXPECT_NE(overlay->rivalText().find("PARADO"), std::string::npos) << overlay->rivalText();
}

}  // namespace
}  // namespace game::test
