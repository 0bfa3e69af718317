// The power-ups in a match, on the real "Playfield": each effect starts and ends on game time (also
// across the pause after a goal and the pause screen), two at once leave the right speeds, the giant
// goal keeps every shot inside the pitch, the picked power-ups' buttons, the rival's timing, and the
// data file's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/match/AIPowerUpController.h"
#include "game/match/PowerUpInGameManager.h"
#include "game/match/PowerUpKeys.h"
#include "game/match/PowerUpScriptable.h"
#include "game/match/ScriptedPlayer.h"

namespace game::test {
namespace {

using engine::Vec3;

// Base for the match tests. Each Play loads a match and looks up the power-up manager again, so pu
// is valid only after it, and a pointer from an earlier match must not be kept.
class PowerUps : public MatchTest {
protected:
    void Play(MatchType type = MatchType::quickMatch, AIPowerUpController* aiPu = nullptr, int seconds = 0,
              bool rivalPlays = false) {
        MatchSettings s;
        s.matchType = type;
        // High enough that the few goals of an ordinary test do not end the match.
        s.goalsToWin = 50;
        s.aiPowerUpController = aiPu;
        // Zero seconds leaves the match untimed.
        if (seconds > 0) {
            s.isTimed = true;
            s.durationInSeconds = seconds;
        }
        // Stored before loading, since the match takes its settings from there when it starts.
        StoreSettings(s);
        LoadAndPlay(rivalPlays);
        pu = manager->GetComponent<PowerUpInGameManager>();
        ASSERT_NE(pu, nullptr);
    }
    /// Steps frames until that much game time has passed.
    void RunGame(double seconds) {
        // The small deduction keeps rounding in the summed frame times from costing one more
        // frame. Game time must be running: at time scale 0 the loop would never end, so paused
        // stretches use RunReal. A length of zero or less steps nothing.
        const double end = engine::Time::time() + seconds - 1e-6;
        while (engine::Time::time() < end) world.Step(kFrame);
    }
    // 1 is the normal goal and 2 the giant one.
    float GoalScale(std::string_view goal) { return world.Find(goal)->transform().localScale().x; }
    /// Whether the effect type shows on the pitch (used by the player).
    bool IsOn(PowerUp type) {
        // Most cases ask for both the changed value and the object that shows it, so an effect
        // that is only half applied counts as off. The teleport has no lasting state and falls to
        // the default.
        switch (type) {
            case PowerUp::hyperSpeed:
                return PlayerCtl().GetSpeed() == pu->hyperSpeed && Player().transform().Find("SpeedAura");
            case PowerUp::freezeRival:
                return RivalCtl().GetMoveSpeed() == 0.f && gm->Rival()->Find("IceCube") != nullptr;
            case PowerUp::wallBlock:
                return pu->Wall(PlayerType::local) != nullptr && world.Find("WallBlock") != nullptr;
            case PowerUp::giantGoal:
                // Just under 2, so the goal counts as giant only when its growth is nearly done.
                return GoalScale("RightGoal") > 1.9f;
            default:
                return false;
        }
    }

    PowerUpInGameManager* pu = nullptr;
};

// 0: plain play; 1: a goal and its pause in the middle; 2: the pause screen in the middle.
class EffectClock : public PowerUps, public ::testing::WithParamInterface<std::pair<PowerUp, int>> {};

// With a duration of 3 s the effect is checked at 0.6 s, again at 2.9 s when it must still run,
// and at 3.7 s when it must be gone. Interruptions come between the first two checks.
TEST_P(EffectClock, StartsAndEndsOnGameTime) {
    const auto [type, interruption] = GetParam();
    Play();
    const float d = 3.f;
    const double began = engine::Time::time();
    // GetFunctionByType only hands back a callable; the second pair of brackets uses the power-up.
    // The arguments are the type, the side using it, whether it is announced, and its duration.
    pu->GetFunctionByType(type, PlayerType::local, true, d)();
    RunGame(0.6);  // the goal's tween is over
    EXPECT_TRUE(IsOn(type)) << ToName(type);
    if (interruption == 1) {
        GoalAndPause(GoalSide::right);  // two real seconds, game time running at scale 1
    } else if (interruption == 2) {
        engine::Time::SetTimeScale(0.f);
        RunReal(5.0);  // five real seconds of pause screen count for nothing
        EXPECT_TRUE(IsOn(type));
        engine::Time::SetTimeScale(1.f);
    }
    // Measured from the start, so time spent in the interruption is taken off. After a goal pause
    // of 2 s this is 3 - 0.1 - 2.6 = 0.3 s; without one, or after the pause screen, it is 2.3 s.
    RunGame(began + d - 0.1 - engine::Time::time());
    EXPECT_TRUE(IsOn(type)) << ToName(type) << " ended early";
    EXPECT_GT(pu->TimeLeft(type, PlayerType::local), 0.f);
    RunGame(0.2 + 0.6);  // past the end, and the goal's way back
    EXPECT_FALSE(IsOn(type)) << ToName(type) << " did not end";
    // Exactly zero: the time left must not run on below it.
    EXPECT_EQ(pu->TimeLeft(type, PlayerType::local), 0.f);
    if (type == PowerUp::hyperSpeed) {
        EXPECT_EQ(PlayerCtl().GetSpeed(), pu->initialSpeed) << "6 whatever it was before";
    }
    if (type == PowerUp::freezeRival) {
        EXPECT_EQ(RivalCtl().GetMoveSpeed(), pu->aiInitSpd);
        EXPECT_EQ(gm->Rival()->Find("IceCube"), nullptr);
    }
    if (type == PowerUp::giantGoal) {
        EXPECT_NEAR(GoalScale("RightGoal"), 1.f, 1e-4f);
    }
}

// Four lasting effects times three interruptions give twelve cases; the teleport is left out
// because it has no duration.
std::vector<std::pair<PowerUp, int>> ClockCases() {
    std::vector<std::pair<PowerUp, int>> out;
    for (PowerUp p : {PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::wallBlock, PowerUp::giantGoal})
        for (int i : {0, 1, 2}) out.emplace_back(p, i);
    return out;
}

std::string ClockCaseName(const ::testing::TestParamInfo<std::pair<PowerUp, int>>& c) {
    // Indexed by the interruption number, so the order must match 0, 1, 2. Test names may hold
    // only letters, digits and underscores, hence no spaces.
    static const char* kHow[] = {"Play", "AcrossAGoalPause", "AcrossThePauseScreen"};
    return std::string(ToName(c.param.first)) + kHow[c.param.second];
}

INSTANTIATE_TEST_SUITE_P(PowerUps, EffectClock, ::testing::ValuesIn(ClockCases()), ClockCaseName);

TEST_F(PowerUps, FreezingDropsTheBallAndTheFrozenOneStillTurnsAndKeepsItsIceTillTheEnd) {
    Play();
    // The rival needs the ball first, or letting it go could not be seen.
    Ball().AttachBall(*gm->Rival()->Find("Foot"));
    pu->GetFunctionByType(PowerUp::freezeRival, PlayerType::local, true, 2.f)();
    EXPECT_EQ(Ball().AttachedObject(), nullptr) << "the frozen rival lets the ball go";
    EXPECT_EQ(RivalCtl().speedWBall, 0.f);
    engine::Transform* ice = gm->Rival()->Find("IceCube");
    ASSERT_NE(ice, nullptr);
    auto* smoke = ice->Find("SmokeEffect")->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->isPlaying());
    // The smoke may not outlast the freeze of 2 s that it belongs to.
    EXPECT_LE(smoke->duration, 2.f);
}

TEST_F(PowerUps, TwoAtOnceOnOneFootballerLeaveItsSpeedRight) {
    Play();
    // The rival bursts for 2 s; the player freezes it for 4 s meanwhile: the burst's end must not
    // thaw it, and the thaw must not bring the burst back.
    pu->GetFunctionByType(PowerUp::hyperSpeed, PlayerType::rival, true, 2.f)();
    EXPECT_EQ(RivalCtl().GetMoveSpeed(), pu->hyperSpeed);
    RunGame(0.5);
    pu->GetFunctionByType(PowerUp::freezeRival, PlayerType::local, true, 4.f)();
    EXPECT_EQ(RivalCtl().GetMoveSpeed(), 0.f);
    // Now 2.5 s after the start: the burst ended at 2 s, while the freeze begun at 0.5 s lasts
    // until 4.5 s.
    RunGame(2.0);
    EXPECT_EQ(RivalCtl().GetMoveSpeed(), 0.f) << "still frozen after the burst ended";
    // At 5.1 s both are over, so the speed must be the rival's normal one, neither 0 nor the
    // burst's.
    RunGame(2.6);
    EXPECT_EQ(RivalCtl().GetMoveSpeed(), pu->rivalInitialSpeed);
    EXPECT_FALSE(pu->IsFrozen(PlayerType::rival));
}

TEST_F(PowerUps, BothSidesAtOnceAndTheSameOneAgainRenewsInsteadOfStacking) {
    Play();
    for (PlayerType side : {PlayerType::local, PlayerType::rival}) {
        pu->GetFunctionByType(PowerUp::wallBlock, side, true, 2.f)();
        pu->GetFunctionByType(PowerUp::giantGoal, side, true, 2.f)();
    }
    RunGame(1.0);
    EXPECT_NEAR(GoalScale("RightGoal"), 2.f, 1e-3f);
    EXPECT_NEAR(GoalScale("LeftGoal"), 2.f, 1e-3f);
    ASSERT_NE(pu->Wall(PlayerType::local), nullptr);
    ASSERT_NE(pu->Wall(PlayerType::rival), nullptr);
    // Each side's wall guards its own goal, the player's at negative x, while each side's giant
    // goal enlarges the opponent's.
    EXPECT_LT(pu->Wall(PlayerType::local)->transform().position().x, 0.f) << "before the player's own goal";
    EXPECT_GT(pu->Wall(PlayerType::rival)->transform().position().x, 0.f);
    // Again for the player: one wall, running 3 s from now.
    engine::GameObject* wall = pu->Wall(PlayerType::local);
    // Renewed at 1 s for 3 s, the player's wall now ends at 4 s and the rival's still at 2 s. The
    // checks at 3 s and 4.1 s tell the two clocks apart.
    pu->GetFunctionByType(PowerUp::wallBlock, PlayerType::local, true, 3.f)();
    // The same object proves that the running wall was extended, not replaced or doubled.
    EXPECT_EQ(pu->Wall(PlayerType::local), wall);
    RunGame(2.0);
    EXPECT_EQ(pu->Wall(PlayerType::rival), nullptr);
    EXPECT_NE(pu->Wall(PlayerType::local), nullptr);
    RunGame(1.1);
    EXPECT_EQ(pu->Wall(PlayerType::local), nullptr);
}

TEST_F(PowerUps, TheTeleportPutsTheBallBeforeTheUsersFeetAndFreesIt) {
    Play();
    Ball().AttachBall(*gm->Rival()->Find("Foot"));
    // All checks follow without a step, so the ball must be released and placed within the call
    // itself. Starting from the rival's foot shows that a held ball is freed too.
    pu->GetFunctionByType(PowerUp::ballTeleport, PlayerType::local)();
    EXPECT_EQ(Ball().AttachedObject(), nullptr);
    const engine::Transform& p = Player().transform();
    const Vec3 expected = p.position() + p.forward() * pu->distanceInFront;
    EXPECT_LT(glm::distance(Ball().transform().position(), expected), 1e-3f);
    EXPECT_NE(world.Find("TeleportFlash"), nullptr) << "a flash where it appears";
}

TEST_F(PowerUps, EveryUseIsNamedInCapitalsInTheColourOfItsSide) {
    Play();
    pu->GetFunctionByType(PowerUp::giantGoal, PlayerType::local)();
    pu->GetFunctionByType(PowerUp::hyperSpeed, PlayerType::rival)();
    pu->GetFunctionByType(PowerUp::wallBlock, PlayerType::rival, false, 0.f)();  // no text
    Frames(1);
    std::vector<engine::Text*> texts;
    for (engine::Transform* c : pu->effectsPanel->Children())
        texts.push_back(c->gameObject().GetComponent<engine::Text>());
    // Two texts for three uses: the unannounced wall adds none, and the texts stand in the order
    // of use.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "PORTERÍA GIGANTE");
    EXPECT_EQ(texts[0]->color, pu->localColor);
    EXPECT_EQ(texts[1]->text, "SUPERVELOCIDAD");
    EXPECT_EQ(texts[1]->color, pu->rivalColor);
    // The rival's speed and its wall both count, so an effect is listed here even when it was not
    // announced.
    EXPECT_EQ(pu->rivalEffectsHolder->Children().size(), 2u) << "the rival's running effects under the board";
    // The texts are timed in real seconds, not in game time.
    RunReal(pu->textSeconds + 0.1);
    EXPECT_TRUE(pu->effectsPanel->Children().empty());
}

// [SECTION] the giant goal keeps every ball inside

/// Whether a ball centre lies where nothing holds it in, given the scale of the goal on its side:
/// behind the goal line beside or above the mouth (through a fitted wall), past the goal's back, or
/// past the long sides.
bool Escaped(const Vec3& p, float goalScale) {
    // Both goals are judged alike through the absolute x; the margin gives the ball's centre some
    // slack.
    const float ax = std::abs(p.x), margin = 0.45f;
    if (std::abs(p.z) > 14.5f) return true;
    // The net's back moves out with the scale: the limit is 21.95 for a normal goal and 23.45 for
    // a giant one.
    if (ax > 20.f + 1.5f * goalScale + margin) return true;
    // The mouth is 3 to each side and 2.5 high at scale 1. A ball at x 21.5, z 4 is out at scale
    // 1, since 4 exceeds 3.45, but inside at scale 2, where the limit is 6.45.
    return ax > 21.3f && (std::abs(p.z) > 3.f * goalScale + margin || p.y > 2.5f * goalScale + margin);
}

TEST_F(PowerUps, ASweepOfShotsAtTheGiantGoalNeitherEscapesNorStops) {
    Play();
    Ball().arenaMin = Vec3(1.f), Ball().arenaMax = Vec3(-1.f);  // nothing puts an escaped ball back
    // The sweep can score more than the 50 goals that win the match, so the match is made endless
    // first.
    gm->InfiniteGame();
    // Parked far from the shots, which all start at x 12 and go towards the right goal.
    Player().transform().SetPosition(Vec3(-15.f, 1.5f, 12.f));
    // Long, so that the effect does not run out in the middle of the sweep.
    pu->GetFunctionByType(PowerUp::giantGoal, PlayerType::local, false, 1000.f)();
    RunGame(0.6);
    ASSERT_NEAR(GoalScale("RightGoal"), 2.f, 1e-3f);
    auto* body = world.FindWithTag("Ball")->GetComponent<engine::Rigidbody>();
    int shots = 0, goals = 0;
    for (float fromZ : {-10.f, 0.f, 11.f})
        for (float aimZ : {-11.f, -8.f, -6.5f, -5.5f, -3.f, 0.f, 3.f, 5.5f, 6.5f, 8.f, 11.f})
            for (float up : {0.f, 4.f, 8.f, 11.f}) {
                const int before = gm->playerGoals;
                // Reset before placing and shooting, so that nothing of the last shot carries over
                // into this one.
                Ball().ResetAll();
                Ball().transform().SetPosition(Vec3(12.f, 0.35f, fromZ));
                // The aim is flat and the lift is added separately, so the horizontal speed is 24
                // for every shot. From z 0 at z 6.5 that is about 18.6 along x and 15.1 along z.
                const Vec3 dir = engine::math::Normalized(Vec3(20.f, 0.f, aimZ) - Vec3(12.f, 0.f, fromZ));
                body->SetVelocity(dir * 24.f + Vec3(0.f, up, 0.f));
                ++shots;
                for (int f = 0; f < 150 && gm->playerGoals == before; ++f) {
                    world.Step(kFrame);
                    const Vec3 p = Ball().transform().position();
                    // Only the right goal is enlarged, so a ball on the other half is measured
                    // against scale 1.
                    ASSERT_FALSE(Escaped(p, p.x > 0.f ? GoalScale("RightGoal") : 1.f))
                        << "shot from z " << fromZ << " at z " << aimZ << " up " << up << " got out at ("
                        << p.x << ", " << p.y << ", " << p.z << ")";
                }
                goals += gm->playerGoals > before;
            }
    // 3 starts, 11 aims and 4 lifts make 132 shots, so more than 33 must score but not all.
    EXPECT_GT(goals, shots / 4) << "the mouth is twice as wide and high";
    EXPECT_LT(goals, shots) << "shots wide of the mouth meet the fitted walls";
}

TEST_F(PowerUps, WhileTheGiantGoalShrinksBackTheWallsFollowItSoNoGapOpens) {
    Play();
    Ball().arenaMin = Vec3(1.f), Ball().arenaMax = Vec3(-1.f);
    gm->InfiniteGame();
    pu->GetFunctionByType(PowerUp::giantGoal, PlayerType::local, false, 1.f)();
    RunGame(1.0);  // the shrink begins now
    auto* body = world.FindWithTag("Ball")->GetComponent<engine::Rigidbody>();
    // A ball outside the shrinking net, where the giant goal's mouth was.
    Ball().ResetAll();
    // z 5 lies inside the giant mouth, which reaches to 6, but outside the normal one, which ends
    // at 3. The ball therefore flies at the very place the shrinking goal gives up.
    Ball().transform().SetPosition(Vec3(17.f, 0.35f, 5.f));
    body->SetVelocity(Vec3(30.f, 0.f, 0.f));
    for (int f = 0; f < 90; ++f) {
        world.Step(kFrame);
        // The scale is read anew each frame, so the allowed space narrows together with the goal.
        ASSERT_FALSE(Escaped(Ball().transform().position(), GoalScale("RightGoal"))) << f;
    }
    EXPECT_NEAR(GoalScale("RightGoal"), 1.f, 1e-3f);
}

// [SECTION] the player's buttons

TEST_F(PowerUps, OnlyASeasonMapMatchShowsThePickedPowerUps) {
    // Saved before Play, because the buttons are made from these keys when the match starts.
    savedKeys::PowerUpUsable(PowerUp::hyperSpeed).Set(1);
    savedKeys::PowerUpUsable(PowerUp::giantGoal).Set(1);
    Play(MatchType::quickMatch);
    EXPECT_TRUE(pu->UsableButtons().empty());
    Play(MatchType::storyModeMatch);
    Frames(1);
    ASSERT_EQ(pu->UsableButtons().size(), 2u);
    EXPECT_EQ(pu->UsableButtons()[0]->gameObject().name, "PowerUp_hyperSpeed");
    EXPECT_TRUE(pu->UsableButtons()[0]->gameObject().transform().Find("Icon"));
}

TEST_F(PowerUps, UsingOneRemovesItsButtonAtOnceAndTheDurationPanelCountsDown) {
    savedKeys::PowerUpUsable(PowerUp::hyperSpeed).Set(1);
    savedKeys::PowerUpUsable(PowerUp::ballTeleport).Set(1);
    Play(MatchType::storyModeMatch);
    Frames(1);
    ASSERT_EQ(pu->UsableButtons().size(), 2u);
    // The click must clear the saved key, drop the button and start the effect at once; no frame
    // runs before the checks.
    pu->UsableButtons()[0]->Click();
    EXPECT_EQ(savedKeys::PowerUpUsable(PowerUp::hyperSpeed).Get(), 0);
    EXPECT_EQ(savedKeys::PowerUpUsable(PowerUp::ballTeleport).Get(), 1);
    ASSERT_EQ(pu->UsableButtons().size(), 1u);
    EXPECT_EQ(pu->UsableButtons()[0]->gameObject().name, "PowerUp_ballTeleport");
    EXPECT_EQ(PlayerCtl().GetSpeed(), pu->hyperSpeed);
    ASSERT_TRUE(pu->durationPanel->activeSelf());
    EXPECT_FALSE(pu->powerUpHolder->gameObject().activeSelf()) << "the buttons wait under the panel";
    // Kept as a pointer, because the text is read again after the panel has been hidden.
    auto* time = pu->durationPanel->transform().Find("TimeTxt")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(time->text, "6.0");
    // 6.0 - 2.5 leaves 3.5 s, and the fill shows that as a share of the whole: 3.5 / 6, about
    // 0.58.
    RunGame(2.5);
    EXPECT_EQ(time->text, "3.5");
    const engine::Transform* fill = pu->durationPanel->transform().Find("Fill");
    EXPECT_NEAR(fill->localScale().x, 3.5f / 6.f, 0.02f);
    EXPECT_EQ(fill->localScale().z, 0.f);
    // 6.1 s in all, just past the end, so the panel closes and the buttons return.
    RunGame(3.6);
    EXPECT_EQ(time->text, "0.0");
    EXPECT_FALSE(pu->durationPanel->activeSelf());
    EXPECT_TRUE(pu->powerUpHolder->gameObject().activeSelf());
    // The teleport opens no panel.
    pu->UsableButtons()[0]->Click();
    EXPECT_FALSE(pu->durationPanel->activeSelf());
    EXPECT_TRUE(pu->UsableButtons().empty());
}

// [SECTION] the rival's power-ups

TEST_F(PowerUps, TheRivalUsesItsPowerUpOnlyWhileTheBallIsInPlay) {
    // Every 5 s: past the 4 s after a shot that the rival's clock starts from.
    AIPowerUpController& aiPu =
        RivalPowerUpTemplate(world, PowerUp::wallBlock, SpecialPowerUp::none, false, true, 5.f);
    // Set up by hand instead of with Play, since the test has to see the introduction and needs a
    // match that two goals decide.
    MatchSettings s;
    s.goalsToWin = 2;
    s.aiPowerUpController = &aiPu;
    StoreSettings(s);
    Load();
    world.Step(kFrame);
    pu = manager->GetComponent<PowerUpInGameManager>();
    auto* rivalPu = gm->Rival()->gameObject().GetComponent<AIPowerUpController>();
    ASSERT_NE(rivalPu, nullptr);
    // Kept in place so that the rival does not run to the ball, as holding it would put off its
    // power-up.
    RivalCtl().SetStayStill(true);
    // The introduction: the game is frozen, the clock does not run.
    RunReal(4.0);
    EXPECT_EQ(rivalPu->Uses(), 0);
    Cams().StartMatch();
    // The interval of 5 s has passed once, counted from the start of play and not from loading.
    RunGame(5.1);
    EXPECT_EQ(rivalPu->Uses(), 1);
    // The pause after a goal runs on real time with the game at speed 1: no use in it.
    gm->OnGoal(GoalSide::right);
    const int before = rivalPu->Uses();
    // Stops just short of the end of the pause; the 0.2 s below carry it over.
    RunReal(gm->goalCelebDuration - 0.1);
    EXPECT_EQ(rivalPu->Uses(), before);
    EXPECT_FALSE(gm->isBallInPlay);
    RunReal(0.2);
    EXPECT_TRUE(gm->isBallInPlay);
    // Holding the ball holds it back, and the clock starts again either way.
    Ball().AttachBall(*gm->Rival()->Find("Foot"));
    // This run contains one end of the interval. The use is skipped and counted as held back, and
    // the next chance comes a full interval later.
    RunGame(5.0);
    EXPECT_EQ(rivalPu->HeldBack(), 1);
    Ball().ResetAll();
    Ball().transform().SetPosition(Vec3(0.f, 0.35f, 10.f));  // out of the rival's reach
    RunGame(5.0);
    EXPECT_EQ(rivalPu->HeldBack(), 1);
    EXPECT_EQ(rivalPu->Uses(), before + 1);
    // After the result nothing more.
    gm->OnGoal(GoalSide::right);
    RunReal(gm->goalCelebDuration + 0.1);
    ASSERT_TRUE(Ui().isPostMatchShown);
    const int atEnd = rivalPu->Uses();
    RunGame(5.0);
    EXPECT_EQ(rivalPu->Uses(), atEnd);
}

TEST_F(PowerUps, ARivalJustAfterBeginningAShotWaits) {
    AIPowerUpController& aiPu =
        RivalPowerUpTemplate(world, PowerUp::giantGoal, SpecialPowerUp::none, false, true, 15.f);
    Play(MatchType::quickMatch, &aiPu);
    auto* rivalPu = gm->Rival()->gameObject().GetComponent<AIPowerUpController>();
    RunGame(14.0);
    // When the timer reaches 15 s the shot is only 1 s old, so the use must be held back.
    RivalCtl().timeSinceLastShot = 0.f;  // it began a shot just now
    RunGame(1.1);
    EXPECT_EQ(rivalPu->Uses(), 0);
    EXPECT_EQ(rivalPu->HeldBack(), 1);
    // About 0.1 s after the restart: a use held back waits for a whole new interval and is not
    // tried again on the next frame.
    EXPECT_NEAR(rivalPu->timer, 0.1f, 0.05f) << "the timer restarted";
}

TEST_F(PowerUps, APermanentWallStandsForTheWholeTimedMatch) {
    AIPowerUpController& aiPu =
        RivalPowerUpTemplate(world, PowerUp::wallBlock, SpecialPowerUp::none, true, false);
    Play(MatchType::storyModeMatch, &aiPu, 90);
    Frames(1);
    EXPECT_NE(pu->Wall(PlayerType::rival), nullptr);
    // A permanent effect gets the length of the match, here 90 s, as its time left.
    EXPECT_NEAR(pu->TimeLeft(PowerUp::wallBlock, PlayerType::rival), 90.f, 0.1f);
    EXPECT_TRUE(pu->effectsPanel->Children().empty()) << "a permanent one is not announced";
    // Near the end of the 90 s but still within the match.
    RunGame(80.0);
    EXPECT_NE(pu->Wall(PlayerType::rival), nullptr);
}

TEST_F(PowerUps, TheSlipperyPitchMakesThePlayerSlideOnShownIce) {
    // The slippery pitch is a special power-up and works without an ordinary one beside it. The
    // rival owns it, yet the player is the one who slides.
    AIPowerUpController& aiPu =
        RivalPowerUpTemplate(world, PowerUp::none, SpecialPowerUp::slipperyMoveRival, false, false);
    Play(MatchType::quickMatch, &aiPu);
    Frames(1);
    EXPECT_TRUE(PlayerCtl().slipperyMoving);
    EXPECT_NEAR(Player().transform().position().y, 1.55f, 0.05f);
    engine::Transform* ice = world.Find("Field")->transform().Find("Ice");
    ASSERT_TRUE(ice->gameObject().activeSelf());
    EXPECT_NE(ice->Find("IceSheet"), nullptr);
}

// [SECTION] the scripted player

TEST_F(PowerUps, TheScriptedPlayerUsesEveryPickedPowerUp) {
    for (PowerUp p : {PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::giantGoal})
        savedKeys::PowerUpUsable(p).Set(1);
    Play(MatchType::storyModeMatch, nullptr, 0, true);
    // Added after Play, because the footballer exists only once the match is loaded.
    Player().AddComponent<ScriptedPlayer>();
    // An upper limit for all three uses, not a moment at which any of them must happen.
    RunGame(60.0);
    EXPECT_TRUE(pu->UsableButtons().empty());
    for (PowerUp p : {PowerUp::hyperSpeed, PowerUp::freezeRival, PowerUp::giantGoal})
        EXPECT_EQ(savedKeys::PowerUpUsable(p).Get(), 0) << ToName(p);
}

// [SECTION] the data file

TEST(PowerUpCatalogueTest, AFaultyEntryIsLeftOutWithOneLineNamingItsField) {
    // Each entry has a single fault, so the one reported line must name that field. An empty
    // description is allowed but a missing one is not, and a duration must be a number above zero;
    // the text "2" is not converted.
    const struct {
        const char* entry;
        const char* field;
    } cases[] = {
        {R"({"id": "superKick", "displayName": "X", "description": "", "duration": 3})", "\"id\""},
        {R"({"id": "hyperSpeed", "displayName": "", "description": "", "duration": 3})", "\"displayName\""},
        {R"({"id": "hyperSpeed", "displayName": "X", "description": "", "duration": 0})", "\"duration\""},
        {R"({"id": "hyperSpeed", "displayName": "X", "description": "", "duration": -2})", "\"duration\""},
        {R"({"id": "hyperSpeed", "displayName": "X", "duration": 2})", "\"description\""},
        {R"({"id": "hyperSpeed", "displayName": "X", "description": "", "duration": "2"})", "\"duration\""},
    };
    engine::Log::SetQuiet(true);
    for (const auto& c : cases) {
        // The sound entry comes first and must survive, which puts the faulty one at index 1, the
        // number the message has to give.
        const std::string text = std::string(R"({"powerUps": [{"id": "wallBlock", "displayName": "Muro",)") +
                                 R"("description": "d", "duration": 5}, )" + c.entry + "]}";
        const PowerUpCatalogue cat = PowerUpCatalogue::FromJson(text);
        EXPECT_EQ(cat.All().size(), 1u) << c.entry;
        // Stops here if there is no error, because the lines below read the first one.
        ASSERT_EQ(cat.Report().errors.size(), 1u) << c.entry;
        EXPECT_NE(cat.Report().errors[0].find(c.field), std::string::npos) << cat.Report().errors[0];
        EXPECT_NE(cat.Report().errors[0].find("entry 1"), std::string::npos) << cat.Report().errors[0];
    }
    const PowerUpCatalogue twice = PowerUpCatalogue::FromJson(
        R"({"powerUps": [{"id": "giantGoal", "displayName": "A", "description": "", "duration": 5},
                         {"id": "giantGoal", "displayName": "B", "description": "", "duration": 5}]})");
    // For a repeated id the first entry wins and the later one is dropped.
    EXPECT_EQ(twice.All().size(), 1u);
    EXPECT_EQ(twice.All()[0].displayName, "A");
    // Text that is not complete JSON gives an empty catalogue.
    EXPECT_TRUE(PowerUpCatalogue::FromJson("{\"powerUps\": 3").All().empty());
}

}  // namespace
}  // namespace game::test
